/*
 * Unpacks a cabinet in stages, so that the target folder receives files only after the whole
 * package has been checked. The layout is read first, then the entries' names and byte ranges are
 * checked, the caller's limit picks the wanted ones, and libgcab unpacks those into a work folder
 * under numbers. Sizes, times and modes are settled there before the files are renamed into place.
 * The stages share one list of items in package order, whose index serves as limit argument, work
 * file name and position in the result. Each stage relies on the checks of those before it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <libgcab.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/Cabinet.h"
#include "platform/CabinetLayout.h"
#include "platform/CabinetNames.h"
#include "platform/GObjectPtr.h"
#include "platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// pEntry points into the layout's m_files, so the layout must outlive the items and its file list
// must not change meanwhile.
struct EXTRACT_ITEM {
  const CAB_FILE_ENTRY* pEntry;
  std::string name;  // decoded, bare
  bool bWanted = true;
};

// The files of a folder follow one another: entries that share bytes would let a small
// package unpack to many times its data.
BOOL EntriesAreDisjoint(const CCabinetLayout& layout) {
  // Sorting by folder and then offset makes it enough to compare neighbours. With entries at
  // offset 0 size 100 and offset 80 size 10 in one folder, 80 < 0 + 100 and the package is
  // refused; a second offset of exactly 100 passes. The sum is taken in 64 bits because offset
  // plus size can exceed 32.
  std::vector<const CAB_FILE_ENTRY*> entries;
  for (const CAB_FILE_ENTRY& entry : layout.m_files) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](const CAB_FILE_ENTRY* a, const CAB_FILE_ENTRY* b) {
    return a->nFolder != b->nFolder ? a->nFolder < b->nFolder : a->nOffset < b->nOffset;
  });
  for (size_t i = 1; i < entries.size(); ++i)
    if (entries[i]->nFolder == entries[i - 1]->nFolder &&
        entries[i]->nOffset < uint64_t(entries[i - 1]->nOffset) + entries[i - 1]->nSize)
      return FALSE;
  return TRUE;
}

// Returns FALSE in every case, so that a check can record its fault and fail in one return
// statement. An nErrno set earlier stays unless the fault is NoRoom.
BOOL Refuse(CAB_EXTRACT_FAULT* pFault, CabinetFault nFault, const std::string& entry = std::string(), size_t index = 0) {
  pFault->nFault = nFault;
  pFault->strEntry = entry;
  pFault->nEntry = index;
  pFault->bTooLarge = nFault == CabinetFault::EntryTooLarge || nFault == CabinetFault::TooLarge;
  if (nFault == CabinetFault::NoRoom) pFault->nErrno = ENOSPC;
  return FALSE;
}

// Every entry must have a bare name of its own.
BOOL CheckEntries(const CCabinetLayout& layout, std::vector<EXTRACT_ITEM>* pItems, CAB_EXTRACT_FAULT* pFault) {
  if (!EntriesAreDisjoint(layout)) return Refuse(pFault, CabinetFault::SharedBytes);
  std::set<std::string> names;
  for (const CAB_FILE_ENTRY& entry : layout.m_files) {
    EXTRACT_ITEM item{&entry, {}};
    // One item is appended for each entry accepted, so the list's size is the place of the current
    // entry in the package.
    const size_t index = pItems->size();
    // A name that does not decode leaves item.name empty, and the fault then reports the stored
    // bytes instead.
    if (!DecodeCabinetName(entry.name, entry.nAttributes, &item.name) || !IsBareFileName(item.name))
      return Refuse(pFault, CabinetFault::BadName, item.name.empty() ? entry.name : item.name, index);
    if (!names.insert(item.name).second) return Refuse(pFault, CabinetFault::SameName, item.name, index);
    pItems->push_back(std::move(item));
  }
  return TRUE;
}

// The name depends on the index alone, which is how the extracting, finishing and moving steps
// find the same file without passing paths along.
std::string WorkName(size_t index) { return std::to_string(index); }

// Called by libgcab for each file; the pointer is the set of chosen files that ExtractToWork hands
// over.
gboolean IsWanted(GCabFile* file, gpointer wanted) {
  return static_cast<const std::set<GCabFile*>*>(wanted)->count(file) != 0;
}

// A write that failed for want of space is told apart from any other failure.
int WriteErrno(const GError* error) {
  if (error && error->domain == G_IO_ERROR && error->code == G_IO_ERROR_NO_SPACE) return ENOSPC;
  return 0;
}

// The files go to numbered names in the work folder; the names of the package are used only
// when they are moved out of it.
BOOL ExtractToWork(const std::string& package, const std::vector<EXTRACT_ITEM>& items, const std::string& work,
                   int* pErrno) {
  GObjectPtr<GFile> source(g_file_new_for_path(package.c_str()));
  CGError error;
  GObjectPtr<GFileInputStream> in(g_file_read(source.get(), nullptr, error.Out()));
  if (!in) return FALSE;
  GObjectPtr<GCabCabinet> cabinet(gcab_cabinet_new());
  if (!gcab_cabinet_load(cabinet.get(), G_INPUT_STREAM(in.get()), nullptr, error.Out())) return FALSE;
  GPtrArray* folders = gcab_cabinet_get_folders(cabinet.get());
  // Counts on across folders, because the items form one list for the whole package. The library's
  // walk has to meet the same entries in the same order as the layout did; otherwise a limit or a
  // size would be applied to the wrong file.
  size_t index = 0;
  std::set<GCabFile*> wanted;
  for (guint f = 0; folders && f < folders->len; ++f) {
    GSList* files = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, f)));
    for (GSList* l = files; l; l = l->next, ++index) {
      GCabFile* file = GCAB_FILE(l->data);
      const BOOL matches = index < items.size() && items[index].pEntry->name == gcab_file_get_name(file);
      // The list from the library is a copy whose cells belong to the caller, so it is freed on
      // this early return too; the files in it are not.
      if (!matches) {
        g_slist_free(files);
        return FALSE;
      }
      gcab_file_set_extract_name(file, WorkName(index).c_str());
      if (items[index].bWanted) wanted.insert(file);
    }
    g_slist_free(files);
  }
  // The library may also have found fewer entries than the layout; more of them already fail the
  // index test in the loop.
  if (index != items.size()) return FALSE;
  GObjectPtr<GFile> target(g_file_new_for_path(work.c_str()));
  if (gcab_cabinet_extract_simple(cabinet.get(), target.get(), &IsWanted, &wanted, nullptr, error.Out())) return TRUE;
  *pErrno = WriteErrno(error.Get());
  return FALSE;
}

// Sizes as stored, then the stored local time and the read-only attribute.
BOOL FinishWorkFiles(const std::vector<EXTRACT_ITEM>& items, const std::string& work) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].bWanted) continue;
    const std::string path = (fs::path(work) / WorkName(i)).string();
    const CAB_FILE_ENTRY& entry = *items[i].pEntry;
    // The size found on disk must equal the stored one, so a file that came out short fails the
    // package before anything is moved.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || uint64_t(info.st_size) != entry.nSize) return FALSE;
    std::time_t modified;
    // Fields that name no time are no failure: the file keeps the time it got when it was
    // extracted.
    if (FromDosDateTime(entry.nDate, entry.nTime, &modified)) {
      const struct timespec times[2] = {{modified, 0}, {modified, 0}};
      ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    // Clears the write bits for owner, group and others and leaves the rest, so mode 0644 becomes
    // 0444. Renaming a file needs write permission on the folders, not on the file, so MoveOut
    // still works afterwards.
    if (entry.nAttributes & kCabKeptAttributes & kCabReadOnly)
      ::chmod(path.c_str(), info.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
  }
  return TRUE;
}

// A file moved before a failure is removed again, so that nothing of the package stays.
BOOL MoveOut(const std::vector<EXTRACT_ITEM>& items, const std::string& work, const fs::path& folder, int* pErrno) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].bWanted) continue;
    std::error_code error;
    // A rename replaces an existing file of that name in one step, but it works only within one
    // file system.
    fs::rename(fs::path(work) / WorkName(i), folder / items[i].name, error);
    if (!error) continue;
    *pErrno = error.value();
    // The cause was stored first because the removals reuse the same error variable. Entries left
    // out are skipped: a file of that name in the folder is not from this package.
    for (size_t k = 0; k < i; ++k)
      if (items[k].bWanted) fs::remove(folder / items[k].name, error);
    return FALSE;
  }
  return TRUE;
}

uint64_t FreeBytes(const std::string& folder) {
  struct statvfs info;
  // When the file system gives no count, the largest value lets the check in ChooseEntries pass; a
  // real lack of space can then still show as ENOSPC while writing.
  if (::statvfs(folder.c_str(), &info) != 0) return UINT64_MAX;
  // Counts the blocks open to unprivileged users, in units of the fragment size, which is the unit
  // statvfs counts in.
  return uint64_t(info.f_bavail) * info.f_frsize;
}

// Chooses the entries by their limits, before anything is written: one larger than its limit
// refuses the package; what is chosen must fit one cabinet and the free space of the folder.
// Entries left out count for nothing.
BOOL ChooseEntries(std::vector<EXTRACT_ITEM>& items, const CabinetEntryLimit& limit, const std::string& folder,
                   CAB_EXTRACT_FAULT* pFault) {
  uint64_t wanted = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    // An empty limit function, as ExtractCabinet passes, chooses every entry. A limit of 0 leaves
    // the entry out, even one of size 0.
    const uint64_t most = limit ? limit(items[i].name, i) : UINT64_MAX;
    items[i].bWanted = most > 0;
    if (!items[i].bWanted) continue;
    if (items[i].pEntry->nSize > most) return Refuse(pFault, CabinetFault::EntryTooLarge, items[i].name, i);
    // The sum cannot overflow: it is at most kCabinetMaxSize before each addition, and a stored
    // size has 32 bits.
    wanted += items[i].pEntry->nSize;
    if (wanted > kCabinetMaxSize) return Refuse(pFault, CabinetFault::TooLarge);
  }
  if (wanted > CabinetFreeSpaceProbe()(folder)) return Refuse(pFault, CabinetFault::NoRoom);
  return TRUE;
}

}  // namespace

CabinetFreeSpace& CabinetFreeSpaceProbe() {
  // The function returns a reference to this variable, so assigning to the result swaps the probe
  // for all later extractions.
  static CabinetFreeSpace probe = &FreeBytes;
  return probe;
}

BOOL ExtractCabinetEntries(const std::string& package, const std::string& folder, const CabinetEntryLimit& limit,
                           std::vector<std::string>* pWritten, CAB_EXTRACT_FAULT* pFault) {
  // Collected locally, because the caller may pass no pFault while the steps below write to it
  // unconditionally.
  CAB_EXTRACT_FAULT fault;
  if (pWritten) pWritten->clear();
  BOOL ok = FALSE;
  try {
    std::error_code error;
    CCabinetLayout layout;
    std::vector<EXTRACT_ITEM> items;
    if (!fs::is_directory(folder, error)) {
      fault.nErrno = error ? error.value() : ENOTDIR;
    } else if (!layout.Read(package)) {
      Refuse(&fault, CabinetFault::Damaged);
    } else if (CheckEntries(layout, &items, &fault) && ChooseEntries(items, limit, folder, &fault)) {
      // Created only after all checks have passed, so a refused package does not touch the folder.
      CTempFolder work(folder);
      ok = work.IsValid() && ExtractToWork(package, items, work.GetPath(), &fault.nErrno) &&
           FinishWorkFiles(items, work.GetPath()) && MoveOut(items, work.GetPath(), fs::path(folder), &fault.nErrno);
      // Past the checks, a failure with no cause of the folder's is in the package's data.
      if (!ok && fault.nErrno == ENOSPC) Refuse(&fault, CabinetFault::NoRoom);
      else if (!ok && !fault.nErrno && work.IsValid()) Refuse(&fault, CabinetFault::Damaged);
      // Filled only on success, with one element per entry, so that an index into the package is
      // also an index into this list.
      for (size_t i = 0; ok && pWritten && i < items.size(); ++i)
        pWritten->push_back(items[i].bWanted ? (fs::path(folder) / items[i].name).string() : std::string());
    }
  } catch (...) {
    ok = FALSE;
  }
  if (pFault) *pFault = ok ? CAB_EXTRACT_FAULT() : fault;
  return ok;
}

BOOL ExtractCabinet(const std::string& package, const std::string& folder, std::string* pFirst) {
  if (pFirst) pFirst->clear();
  std::vector<std::string> written;
  if (!ExtractCabinetEntries(package, folder, nullptr, &written, nullptr)) return FALSE;
  // With no limit every entry is wanted, so the front element is a real path and not the empty
  // mark of an entry left out.
  if (pFirst && !written.empty()) *pFirst = written.front();
  return TRUE;
}

BOOL IsCabinetFile(const std::string& path) {
  char signature[4] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return FALSE;
  const size_t read = std::fread(signature, 1, sizeof signature, file);
  std::fclose(file);
  return read == sizeof signature && std::string(signature, 4) == "MSCF";
}
