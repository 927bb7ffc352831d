/*
 * Carries out the file system steps of a replacement, from a hidden file beside the target to the
 * rename over it. Staying in the target's folder keeps both names on one file system, where a
 * rename swaps the file in one step. CreateBeside and RemoveLeftovers share one naming rule, so a
 * later run can recognise what an interrupted one left.
 */
#include "patcher/PatchFileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/WholeFile.h"

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "/a" must give "/": cutting at position 0 would leave an empty folder name.
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The start of the hidden files' names beside the target; mkostemp adds six letters or digits.
std::string HiddenPrefix(const std::string& target) {
  const size_t slash = target.rfind('/');
  return "." + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
}

// Serves both to build the mkostemp pattern and to recognise its names, so the two cannot drift
// apart.
constexpr size_t kUniqueLength = 6;

bool IsHiddenCopyName(const std::string& name, const std::string& prefix) {
  // For the target "QR70" the prefix is ".QR70.": ".QR70.aB3xY9" matches, ".QR70.old" is too
  // short.
  return name.size() == prefix.size() + kUniqueLength && name.starts_with(prefix) &&
         std::all_of(name.begin() + prefix.size(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool IsRegularFile(int folder, const char* name) {
  struct stat status {};
  return fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

int CPatchFileOps::CreateBeside(const std::string& target, std::string& created) {
  std::string pattern = FolderOf(target) + "/" + HiddenPrefix(target) + std::string(kUniqueLength, 'X');
  // mkostemp writes the final name into its argument, hence a writable, NUL-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) created = name.data();
  return fd;
}

bool CPatchFileOps::WriteAll(int fd, const unsigned char* data, size_t size) {
  return WriteAllToFd(fd, std::string_view(reinterpret_cast<const char*>(data), size)) == 0;
}

bool CPatchFileOps::TakeAttributes(int fd, const struct stat& old, std::time_t stamp) {
  // The owner first: changing it clears the set-user and set-group bits.
  if (geteuid() == 0 && fchown(fd, old.st_uid, old.st_gid) != 0) return false;
  // mkostemp creates the file for its owner alone; the mask drops the file type bits from st_mode.
  if (fchmod(fd, old.st_mode & 07777) != 0) return false;
  const timespec times[2] = {{stamp, 0}, {stamp, 0}};
  return futimens(fd, times) == 0;
}

bool CPatchFileOps::Sync(int fd) { return fsync(fd) == 0; }

bool CPatchFileOps::Close(int fd) { return close(fd) == 0; }

bool CPatchFileOps::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void CPatchFileOps::Remove(const std::string& path) { unlink(path.c_str()); }

void CPatchFileOps::SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Syncing the file covers its contents; the new directory entry needs the folder's own sync.
  fsync(fd);
  close(fd);
}

void CPatchFileOps::RemoveLeftovers(const std::string& target) {
  char resolved[PATH_MAX];
  // The link is resolved as CPatchTarget does it, so folder and prefix agree with the names used
  // when writing.
  if (!realpath(target.c_str(), resolved)) return;
  const std::string prefix = HiddenPrefix(resolved);
  DIR* folder = opendir(FolderOf(resolved).c_str());
  if (!folder) return;
  while (const dirent* entry = readdir(folder))
    if (IsHiddenCopyName(entry->d_name, prefix) && IsRegularFile(dirfd(folder), entry->d_name))
      unlinkat(dirfd(folder), entry->d_name, 0);
  closedir(folder);
}
