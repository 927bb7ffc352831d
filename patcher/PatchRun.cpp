/*
 * Decides which programs to replace and does so in three passes: check all entries, write all new
 * files, rename them. An error in the first two passes leaves the installed programs unchanged,
 * which is why no rename may move into the writing loop.
 */
#include "patcher/PatchRun.h"

#include <memory>
#include <vector>

#include "patcher/FileVersionReader.h"
#include "patcher/PatchError.h"
#include "patcher/PatchTarget.h"
#include "patcher/ProductRegistry.h"

namespace {

constexpr char kProductCode[] = "QX70";

struct QueuedEntry {
  const PATCH_ENTRY* pEntry;
  std::string path;
};

}  // namespace

int CheckPatchEntry(const PATCH_ENTRY& entry, std::string& path) {
  const std::string folder = CProductRegistry::ReadPathValue(kProductCode, entry.pszValueName);
  if (folder.empty() || folder.front() != '/') throw PatchError(PatchError::NOT_INSTALLED);
  path = folder;
  // The declared folder may end in a slash or not; both forms give the same path.
  if (path.back() != '/') path += '/';
  path += entry.file.pszFileName;
  return CFileVersionReader(path).CompareVersion(entry.nMinimumVersion, entry.nNewVersion);
}

int RunPatch(const CPatchFiles& files, CPatchFileOps& ops) {
  std::vector<QueuedEntry> queued;
  for (const PATCH_ENTRY& entry : g_PatchTable) {
    std::string path;
    const int check = CheckPatchEntry(entry, path);
    // Done before the result is judged, so leftovers also go when the program is too old or
    // already new.
    ops.RemoveLeftovers(path);
    if (check == 1) throw PatchError(PatchError::VERSION_TOO_OLD, entry.nMinimumVersion);
    if (check == 0) queued.push_back({&entry, path});
  }
  // One outdated program is enough to go on; those already new are simply not queued.
  if (queued.empty()) return 1;
  // Targets not yet renamed remove their new files when an error leaves this function.
  std::vector<std::unique_ptr<CPatchTarget>> targets;
  for (const QueuedEntry& item : queued) {
    targets.push_back(std::make_unique<CPatchTarget>(item.path, ops));
    targets.back()->WriteResourceFile(item.pEntry->file, files);
  }
  for (auto& target : targets) target->Replace();
  return 0;
}
