/*
 * Builds a package in two passes: libgcab compresses each group of files into a cabinet of its own
 * in a work folder, and the finished blocks are then copied behind a header, folder table and
 * entry table written here. ListItems settles order, names and folder breaks; WritePackage turns
 * them into groups, and groups and parts share their index from then on. All offsets are computed
 * from the parts before the first byte goes out. PackCabinet renames the result into place only
 * when it is complete and synced.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libgcab.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/Cabinet.h"
#include "platform/CabinetLayout.h"
#include "platform/CabinetNames.h"
#include "platform/GObjectPtr.h"
#include "platform/TempFolder.h"
#include "platform/WholeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kSetId = 12345;

struct PACK_ITEM {
  std::string path;
  CAB_NAME name;
  WORD date;
  WORD time;
  WORD attributes;
  BOOL bNewFolder;
};

BOOL DescribeFile(const std::string& path, PACK_ITEM* pItem, uint64_t* pSize) {
  struct stat info;
  // Only regular files are taken; stat follows a symbolic link, so a link to one is packed as the
  // file it points to.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return FALSE;
  const std::string bare = fs::path(path).filename().string();
  if (!IsBareFileName(bare)) return FALSE;
  pItem->path = path;
  pItem->name = EncodeCabinetName(bare);
  ToDosDateTime(info.st_mtime, &pItem->date, &pItem->time);
  // Only the owner's write bit counts: a file of mode 0444 gets the read-only attribute, one of
  // mode 0644 does not.
  pItem->attributes = WORD(kCabArchive | ((info.st_mode & S_IWUSR) ? 0 : kCabReadOnly));
  *pSize = uint64_t(info.st_size);
  return TRUE;
}

// The files in order, each marked where a new folder starts; FALSE for a file that cannot be
// packed, two files of one name, or more than one cabinet holds.
BOOL ListItems(const std::vector<std::string>& files, std::vector<PACK_ITEM>* pItems) {
  std::set<std::string> names;
  uint64_t total = 0;
  uint64_t inFolder = 0;
  // Set at the start so that the first file opens a folder, which WritePackage depends on. Several
  // breaks in a row, or one at the end, leave no empty folder, because a break only sets this
  // flag.
  BOOL breakPending = TRUE;
  for (const std::string& entry : files) {
    if (entry == kCabinetFolderBreak) {
      breakPending = TRUE;
      continue;
    }
    PACK_ITEM item{};
    uint64_t size = 0;
    // Names are compared as stored and without their directories, so a/x.txt and b/x.txt cannot go
    // into one package.
    if (!DescribeFile(entry, &item, &size) || !names.insert(item.name.bytes).second) return FALSE;
    total += size;
    if (total > kCabinetMaxSize) return FALSE;
    // The size is tested before the file is added, so a folder may grow past the threshold. Of
    // files with 500000, 500000 and 10 bytes, the second joins the first (500000 is below 900000)
    // and the third starts a new folder at 1000000.
    item.bNewFolder = breakPending || inFolder >= kCabinetFolderThreshold;
    inFolder = item.bNewFolder ? size : inFolder + size;
    breakPending = FALSE;
    pItems->push_back(std::move(item));
  }
  return !pItems->empty();
}

// The library writes one folder per cabinet: each folder is compressed into a cabinet of its
// own, and the package is put together from their data blocks with entries of its own.
BOOL CompressFolder(const std::vector<const PACK_ITEM*>& items, const std::string& path) {
  GObjectPtr<GCabCabinet> cabinet(gcab_cabinet_new());
  GObjectPtr<GCabFolder> folder(gcab_folder_new(GCAB_COMPRESSION_MSZIP));
  CGError error;
  if (!gcab_cabinet_add_folder(cabinet.get(), folder.get(), error.Out())) return FALSE;
  for (size_t i = 0; i < items.size(); ++i) {
    GObjectPtr<GFile> source(g_file_new_for_path(items[i]->path.c_str()));
    // The numbers are placeholders: the names in this cabinet are dropped and WriteEntries stores
    // the real ones. The order of adding is what ties its entries to the items.
    GObjectPtr<GCabFile> file(gcab_file_new_with_file(std::to_string(i).c_str(), source.get()));
    if (!file || !gcab_folder_add_file(folder.get(), file.get(), FALSE, nullptr, error.Out())) return FALSE;
  }
  GObjectPtr<GFile> target(g_file_new_for_path(path.c_str()));
  GObjectPtr<GFileOutputStream> out(
      g_file_replace(target.get(), nullptr, FALSE, G_FILE_CREATE_PRIVATE, nullptr, error.Out()));
  if (!out) return FALSE;
  const BOOL written =
      gcab_cabinet_write_simple(cabinet.get(), G_OUTPUT_STREAM(out.get()), nullptr, nullptr, nullptr, error.Out());
  CGError closeError;
  // The stream is closed first, so that this happens even after a failed write. The close gets an
  // error holder of its own because the first may already be filled.
  return g_output_stream_close(G_OUTPUT_STREAM(out.get()), nullptr, closeError.Out()) && written;
}

struct PART {
  std::string path;
  CCabinetLayout layout;
  uint64_t nDataSize;  // of the blocks that hold data
};

// Reads a compressed part back with the same checks as any package. The count must match exactly,
// since WriteEntries pairs the entries with the group's items by index.
BOOL ReadPart(const std::string& path, size_t fileCount, PART* pPart) {
  pPart->path = path;
  if (!pPart->layout.Read(path) || pPart->layout.m_folders.size() != 1 || pPart->layout.m_files.size() != fileCount)
    return FALSE;
  const CAB_FOLDER_ENTRY& folder = pPart->layout.m_folders[0];
  // Ends at the last block with data, so an empty closing block is not copied; WriteFolders
  // accordingly gives nUsedBlocks and not nBlocks.
  pPart->nDataSize = folder.nUsedEnd - folder.nDataOffset;
  return TRUE;
}

void Put16(std::ostream& out, uint16_t value) {
  const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
  out.write(bytes, 2);
}

void Put32(std::ostream& out, uint32_t value) {
  Put16(out, uint16_t(value & 0xFFFF));
  Put16(out, uint16_t(value >> 16));
}

// Copies the blocks byte for byte, headers and checksums included, so nothing is compressed again.
BOOL CopyData(const PART& part, std::ostream& out) {
  std::ifstream in(part.path, std::ios::binary);
  in.seekg(std::streamoff(part.layout.m_folders[0].nDataOffset));
  std::vector<char> buffer(65536);
  // A part without data copies nothing and succeeds. A part that ends early makes the read fail
  // instead of leaving a gap in the package.
  for (uint64_t left = part.nDataSize; left > 0;) {
    const size_t count = size_t(std::min<uint64_t>(left, buffer.size()));
    if (!in.read(buffer.data(), std::streamsize(count))) return FALSE;
    out.write(buffer.data(), std::streamsize(count));
    left -= count;
  }
  return bool(out);
}

using GROUPS = std::vector<std::vector<const PACK_ITEM*>>;

struct PACKAGE_SIZES {
  uint64_t nFiles = 0;
  uint64_t nEntries = 0;      // bytes of the file entries
  uint64_t nFilesOffset = 0;  // where the file entries start
  uint64_t nTotal = 0;
};

PACKAGE_SIZES MeasurePackage(const GROUPS& groups, const std::vector<PART>& parts) {
  PACKAGE_SIZES sizes;
  for (const auto& group : groups)
    for (const PACK_ITEM* item : group) {
      ++sizes.nFiles;
      // An entry takes 16 bytes of fixed fields, then the name and its terminating zero: 22 bytes
      // for "a.txt".
      sizes.nEntries += 16 + item->name.bytes.size() + 1;
    }
  // The header takes 36 bytes and each folder 8, matching what WriteHeader and WriteFolders put
  // out. With one folder and the single file "a.txt" the entries start at 44 and the data at 66; a
  // field added to either writer has to be counted here too.
  sizes.nFilesOffset = 36 + 8 * uint64_t(parts.size());
  sizes.nTotal = sizes.nFilesOffset + sizes.nEntries;
  for (const PART& part : parts) sizes.nTotal += part.nDataSize;
  return sizes;
}

void WriteHeader(std::ostream& out, const PACKAGE_SIZES& sizes, size_t folders) {
  out.write("MSCF", 4);
  // In order: checksum, left at 0, total size, reserved, offset of the file entries, reserved.
  for (uint64_t value : {uint64_t(0), sizes.nTotal, uint64_t(0), sizes.nFilesOffset, uint64_t(0)})
    Put32(out, uint32_t(value));
  out.put(3);  // format 1.3
  out.put(1);
  // In order: folder count, file count, flags, set id and the index within the set. Flags of 0
  // mean no reserve fields and no neighbouring cabinets.
  for (uint64_t value : {uint64_t(folders), sizes.nFiles, uint64_t(0), uint64_t(kSetId), uint64_t(0)})
    Put16(out, uint16_t(value));
}

void WriteFolders(std::ostream& out, const PACKAGE_SIZES& sizes, const std::vector<PART>& parts) {
  // The data of the first folder follows the entry table directly. The parts must be walked in the
  // same order here as in Assemble's copying loop, or the folders would point at each other's
  // blocks.
  uint64_t dataOffset = sizes.nFilesOffset + sizes.nEntries;
  for (const PART& part : parts) {
    Put32(out, uint32_t(dataOffset));
    Put16(out, part.layout.m_folders[0].nUsedBlocks);
    Put16(out, part.layout.m_folders[0].nCompression);
    dataOffset += part.nDataSize;
  }
}

// Sizes and offsets as compressed; the stored names, local times and attributes our own.
void WriteEntries(std::ostream& out, const GROUPS& groups, const std::vector<PART>& parts) {
  for (size_t g = 0; g < groups.size(); ++g) {
    for (size_t i = 0; i < groups[g].size(); ++i) {
      const PACK_ITEM& item = *groups[g][i];
      const CAB_FILE_ENTRY& stored = parts[g].layout.m_files[i];
      Put32(out, stored.nSize);
      // The offset counts within the folder's uncompressed data, so it stays right wherever the
      // blocks end up in the package.
      Put32(out, stored.nOffset);
      const WORD attributes = WORD((item.attributes & kCabKeptAttributes) | item.name.attribute);
      // The group's index is the folder number, as WriteFolders lists the parts in the same order.
      for (uint16_t value : {uint16_t(g), item.date, item.time, attributes}) Put16(out, value);
      out.write(item.name.bytes.c_str(), std::streamsize(item.name.bytes.size() + 1));
    }
  }
}

// A full disk may show only when the buffer is written out or the file is closed.
BOOL Assemble(const GROUPS& groups, const std::vector<PART>& parts, std::filebuf& buffer) {
  const PACKAGE_SIZES sizes = MeasurePackage(groups, parts);
  // Checked before anything is written, because the writers cut their values to 32 and 16 bits
  // without a test of their own.
  if (sizes.nTotal > kCabinetMaxSize || parts.size() > 0xFFFF || sizes.nFiles > 0xFFFF) return FALSE;
  std::ostream out(&buffer);
  WriteHeader(out, sizes, parts.size());
  WriteFolders(out, sizes, parts);
  WriteEntries(out, groups, parts);
  for (const PART& part : parts)
    if (!CopyData(part, out)) return FALSE;
  const BOOL flushed = bool(out.flush());
  // The close comes first in the condition so that it runs even when the flush has failed.
  return buffer.close() != nullptr && flushed;
}

BOOL WritePackage(const std::vector<PACK_ITEM>& items, const std::string& work, const std::string& path,
                  PackageBufferMaker makeBuffer) {
  GROUPS groups;
  for (const PACK_ITEM& item : items) {
    // The first item always has the mark, so back() has a group to refer to. The groups point into
    // items, which must stay unchanged until the package is written.
    if (item.bNewFolder) groups.emplace_back();
    groups.back().push_back(&item);
  }
  std::vector<PART> parts(groups.size());
  for (size_t g = 0; g < groups.size(); ++g) {
    const std::string partPath = (fs::path(work) / ("part" + std::to_string(g))).string();
    if (!CompressFolder(groups[g], partPath) || !ReadPart(partPath, groups[g].size(), &parts[g])) return FALSE;
  }
  std::unique_ptr<std::filebuf> buffer = makeBuffer ? makeBuffer() : std::make_unique<std::filebuf>();
  if (!buffer || !buffer->open(path, std::ios::out | std::ios::binary | std::ios::trunc)) return FALSE;
  return Assemble(groups, parts, *buffer);
}

}  // namespace

BOOL PackCabinet(const std::vector<std::string>& files, const std::string& folder, const std::string& name,
                 PackageBufferMaker makeBuffer) {
  try {
    if (!IsBareFileName(name)) return FALSE;
    std::vector<PACK_ITEM> items;
    // Everything is built in here, the package included, so a failure at any step leaves an
    // existing package of that name as it was.
    CTempFolder work(folder);
    if (!ListItems(files, &items) || !work.IsValid()) return FALSE;
    const std::string written = (fs::path(work.GetPath()) / "package").string();
    if (!WritePackage(items, work.GetPath(), written, makeBuffer)) return FALSE;
    // On the disk before it takes a name that may replace a file.
    const int fd = ::open(written.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || SyncAndCloseFd(fd) != 0) return FALSE;
    std::error_code error;
    // Puts the complete file in place in one step: whoever opens the name gets either the old
    // package or the new one.
    fs::rename(written, fs::path(folder) / name, error);
    return !error;
  } catch (...) {
    return FALSE;
  }
}
