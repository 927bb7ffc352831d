/*
 * Packs small files into a cabinet, inspects its directory with CCabinetLayout, extracts it and
 * compares bytes, names, times and folder listings. The fixture gives each test its own temporary
 * tree with separate source, package and output folders. Refusal tests patch the bytes of a good
 * package or build one by hand, then expect a failed extraction and an empty output folder. One
 * test replaces the process-wide free space probe and has to put it back before it ends.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "platform/AnsiCodePage.h"
#include "platform/Cabinet.h"
#include "platform/CabinetLayout.h"
#include "platform/CabinetNames.h"
#include "platform/TempFolder.h"
#include "tests/support/FailingFileBuffers.h"
#include "tests/support/HandMadeCabinet.h"

namespace fs = std::filesystem;

namespace {

// Binary mode and the stream buffer iterator keep every byte, including white space and NUL. A
// file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An existing file is truncated first. The temporary stream closes at the end of the statement, so
// the bytes can be read back on the next line.
void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The same size and seed give the same bytes on each run. Noise hardly compresses, so it exercises
// blocks that deflate cannot shrink.
std::string NoiseBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = char(random() & 0xFF);
  return bytes;
}

// Directory iteration has no fixed order, so the names are sorted by byte. The hyphen (0x2D) sorts
// before the dot (0x2E), which puts 試験-01.png and 試験-02.bin ahead of 試験.qvp.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A sheet "試験" written in one folder with its side files in another, packed into a third.
class CabinetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on a root that
    // was not created.
    ASSERT_TRUE(root.IsValid());
    for (const char* folder : {"xml", "side", "package", "out"}) fs::create_directory(Path(folder));
    xml = "<?xml version=\"1.0\"?><fo:root>" + std::string(5000, 'x') + "</fo:root>";
    // The picture is longer than two blocks of 32768 bytes, so its data crosses block borders. The
    // object joins a long run of one letter to noise, giving blocks that compress very well and
    // blocks that do not.
    png = NoiseBytes(70000, 1);
    bin = std::string(100000, 'b') + NoiseBytes(3000, 2);
    WriteAll(Path("xml") / kXml, xml);
    WriteAll(Path("side") / kPng, png);
    WriteAll(Path("side") / kBin, bin);
  }
  fs::path Path(const std::string& name) const { return fs::path(root.GetPath()) / name; }
  // The order is sheet, picture, object. Tests that choose entries by index rely on it: 0 is the
  // sheet, 1 the picture, 2 the object.
  std::vector<std::string> SheetFiles() const {
    return {(Path("xml") / kXml).string(), (Path("side") / kPng).string(), (Path("side") / kBin).string()};
  }
  std::string Package() const { return (Path("package") / kPackage).string(); }
  BOOL PackSheet() { return PackCabinet(SheetFiles(), Path("package").string(), kPackage); }

  static inline const std::string kXml = "試験.qvp";
  static inline const std::string kPng = "試験-01.png";
  static inline const std::string kBin = "試験-02.bin";
  static inline const std::string kPackage = "試験.qvf";
  CTempFolder root;
  std::string xml, png, bin;
};

TEST_F(CabinetTest, RoundTripKeepsBytesNamesAndOrder) {
  ASSERT_TRUE(PackSheet());
  EXPECT_TRUE(IsCabinetFile(Package()));
  // The target folder is given with and without a trailing slash, and both must lead to the same
  // paths.
  for (const std::string& separator : {std::string(), std::string("/")}) {
    SCOPED_TRACE("separator '" + separator + "'");
    // Cleared for each pass, so files from the first cannot satisfy the checks of the second.
    fs::remove_all(Path("out"));
    fs::create_directory(Path("out"));
    std::string first;
    ASSERT_TRUE(ExtractCabinet(Package(), Path("out").string() + separator, &first));
    // The reported path is that of the first packed entry. The sheet sorts last in the listing
    // below, so this shows that packing order counts and not name order.
    EXPECT_EQ(first, (Path("out") / kXml).string());
    EXPECT_EQ(Listing(Path("out")), (std::vector<std::string>{kPng, kBin, kXml}));
    EXPECT_EQ(ReadAll(Path("out") / kXml), xml);
    EXPECT_EQ(ReadAll(Path("out") / kPng), png);
    EXPECT_EQ(ReadAll(Path("out") / kBin), bin);
  }
}

TEST_F(CabinetTest, NamesAreStoredBareInCp932WithoutTheUtfAttribute) {
  const std::string other = "한글.bin";  // CP932 cannot hold it
  WriteAll(Path("side") / other, "x");
  std::vector<std::string> files = SheetFiles();
  files.push_back((Path("side") / other).string());
  ASSERT_TRUE(PackCabinet(files, Path("package").string(), kPackage));
  CCabinetLayout layout;
  ASSERT_TRUE(layout.Read(Package()));
  ASSERT_EQ(layout.m_files.size(), 4u);
  // The layout returns the name bytes as stored. The Japanese name is in CP932 with the UTF
  // attribute clear; the Korean one stays UTF-8 and has it set, in the same package.
  EXPECT_EQ(layout.m_files[0].name, WideToAnsi(u"試験.qvp"));
  EXPECT_EQ(layout.m_files[0].nAttributes & kCabNameIsUtf, 0);
  EXPECT_EQ(layout.m_files[3].name, other);
  EXPECT_EQ(layout.m_files[3].nAttributes & kCabNameIsUtf, kCabNameIsUtf);
  // The mask 0x7F leaves out the UTF bit, so entries with either kind of name must show the
  // archive attribute and nothing else.
  for (const CAB_FILE_ENTRY& entry : layout.m_files) EXPECT_EQ(entry.nAttributes & 0x7F, kCabArchive);

  std::string first;
  ASSERT_TRUE(ExtractCabinet(Package(), Path("out").string(), &first));
  EXPECT_EQ(ReadAll(Path("out") / other), "x");
}

TEST_F(CabinetTest, FoldersStartAtEachBreakAndBeyondTheThreshold) {
  const std::string large = NoiseBytes(size_t(kCabinetFolderThreshold), 3);
  WriteAll(Path("side") / "large.bin", large);
  WriteAll(Path("side") / "after.bin", "after");
  // The two breaks in a row open one folder, not an empty one between them. The picture and
  // large.bin share folder 1 although together they exceed the threshold, because the size is
  // judged after a file has been added; after.bin then starts folder 2.
  const std::vector<std::string> files = {(Path("xml") / kXml).string(), kCabinetFolderBreak,
                                          kCabinetFolderBreak, (Path("side") / kPng).string(),
                                          (Path("side") / "large.bin").string(), (Path("side") / "after.bin").string()};
  ASSERT_TRUE(PackCabinet(files, Path("package").string(), kPackage));
  CCabinetLayout layout;
  ASSERT_TRUE(layout.Read(Package()));
  EXPECT_EQ(layout.m_folders.size(), 3u);
  std::vector<int> folders;
  for (const CAB_FILE_ENTRY& entry : layout.m_files) folders.push_back(entry.nFolder);
  EXPECT_EQ(folders, (std::vector<int>{0, 1, 1, 2}));
  // The low four bits of the compression field hold the method, and 1 is MSZIP.
  for (const CAB_FOLDER_ENTRY& folder : layout.m_folders) EXPECT_EQ(folder.nCompression & 0x0F, 1);
  ASSERT_TRUE(ExtractCabinet(Package(), Path("out").string(), nullptr));
  EXPECT_EQ(ReadAll(Path("out") / "large.bin"), large);
}

TEST_F(CabinetTest, TimesAndReadOnlyComeBack) {
  const fs::path sheet = Path("xml") / kXml;
  // DOS times count in steps of two seconds, so an odd stamp would come back changed by one.
  const std::time_t stamp = 1700000000;  // an even second
  const struct timespec times[2] = {{stamp, 0}, {stamp, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, sheet.c_str(), times, 0), 0);
  ::chmod(sheet.c_str(), 0444);
  ASSERT_TRUE(PackSheet());
  ASSERT_TRUE(ExtractCabinet(Package(), Path("out").string(), nullptr));
  struct stat info;
  ASSERT_EQ(::stat((Path("out") / kXml).c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, stamp);
  EXPECT_EQ(info.st_mode & 0222, 0u);
  ASSERT_EQ(::stat((Path("out") / kPng).c_str(), &info), 0);
  // The picture was packed writable and must stay so; read-only belongs to the single entry, not
  // to the package.
  EXPECT_NE(info.st_mode & S_IWUSR, 0u);
}

TEST_F(CabinetTest, LongPathsNeedNoFixedBuffers) {
  fs::path deep = Path("out");
  // Six components of 60 letters with their separators add 366 characters to the path, while each
  // stays below the usual 255-byte limit for one name.
  for (int i = 0; i < 6; ++i) deep /= std::string(60, char('a' + i));
  fs::create_directories(deep);
  ASSERT_GT(deep.string().size(), 300u);
  ASSERT_TRUE(PackCabinet(SheetFiles(), deep.string(), kPackage));
  std::string first;
  // Package and target share the deep folder, so the source path and the paths of the extracted
  // files are all long.
  ASSERT_TRUE(ExtractCabinet((deep / kPackage).string(), deep.string(), &first));
  EXPECT_EQ(first, (deep / kXml).string());
  EXPECT_EQ(ReadAll(deep / kBin), bin);
}

TEST_F(CabinetTest, ExistingFilesAreReplacedWhole) {
  ASSERT_TRUE(PackSheet());
  // The old file is much longer than the 5040 bytes of the sheet. Overwriting it without
  // truncating would leave a tail of the letter o.
  WriteAll(Path("out") / kXml, std::string(200000, 'o'));
  ASSERT_TRUE(ExtractCabinet(Package(), Path("out").string(), nullptr));
  EXPECT_EQ(ReadAll(Path("out") / kXml), xml);
}

// Only the entries the limit chooses are written; the limit of each entry is its own, so a
// package of several files is judged entry by entry, before anything is written.
TEST_F(CabinetTest, EntriesAreChosenAndBoundedOneByOne) {
  ASSERT_TRUE(PackSheet());
  const uint64_t sizes[] = {xml.size(), png.size(), bin.size()};
  struct Case {
    const char* what;
    uint64_t limits[3];  // of the sheet, the picture, the object; 0 leaves it out
    BOOL bExtracted;
    BOOL bTooLarge;
  } const cases[] = {
      {"the sheet alone", {sizes[0], 0, 0}, TRUE, FALSE},
      {"the sheet and its object", {sizes[0], 0, sizes[2]}, TRUE, FALSE},
      {"the sheet past its limit", {sizes[0] - 1, sizes[1], sizes[2]}, FALSE, TRUE},
      {"the last entry past its limit", {sizes[0], sizes[1], sizes[2] - 1}, FALSE, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Path("out"));
    fs::create_directory(Path("out"));
    std::vector<std::string> written;
    CAB_EXTRACT_FAULT fault;
    // The index is the entry's position in the package. In the third case the sheet of 5040 bytes
    // meets a limit of 5039, which refuses the whole extraction, although the other two entries
    // are within theirs.
    const auto limit = [&c](const std::string&, size_t index) { return c.limits[index]; };
    EXPECT_EQ(ExtractCabinetEntries(Package(), Path("out").string(), limit, &written, &fault), c.bExtracted);
    EXPECT_EQ(fault.bTooLarge, c.bTooLarge);
    // The list of written paths runs parallel to the entries: one left out keeps its place as an
    // empty string. Choosing sheet and object gives the sheet's path, an empty string and the
    // object's path. After a failure the list itself is empty.
    std::vector<std::string> expected;
    std::vector<std::string> names;
    const std::string all[] = {kXml, kPng, kBin};
    for (int i = 0; i < 3; ++i) {
      const bool wanted = c.bExtracted && c.limits[i] > 0;
      expected.push_back(wanted ? (Path("out") / all[i]).string() : std::string());
      if (wanted) names.push_back(all[i]);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(written, c.bExtracted ? expected : std::vector<std::string>());
    EXPECT_EQ(Listing(Path("out")), names);
    if (c.bExtracted) {
      EXPECT_EQ(ReadAll(Path("out") / kXml), xml);
    }
  }
}

// Only the chosen entries count against what one cabinet may hold: entries left out may claim
// any size, and the same entries all chosen are refused as too large together.
TEST_F(CabinetTest, OnlyChosenEntriesCountAgainstTheBound) {
  // Each entry claims 400 MiB, so the three claim 1200 MiB together, while the sheet beside them
  // is small.
  const uint32_t huge = 400u << 20;
  const fs::path package = Path("package") / "zeros.qvf";
  WriteAll(package, CabinetWithZeroEntries("sheet.qvp", xml, {{"a.png", huge}, {"b.png", huge}, {"c.bin", huge}}));
  // UINT64_MAX accepts the sheet at any size, and 0 leaves the others out.
  const auto sheetOnly = [](const std::string&, size_t index) { return index == 0 ? UINT64_MAX : 0; };
  CAB_EXTRACT_FAULT fault;
  ASSERT_TRUE(ExtractCabinetEntries(package.string(), Path("out").string(), sheetOnly, nullptr, &fault));
  EXPECT_EQ(Listing(Path("out")), std::vector<std::string>{"sheet.qvp"});
  EXPECT_EQ(ReadAll(Path("out") / "sheet.qvp"), xml);
  // The sheet from the first extraction goes, so that the empty listing at the end shows that the
  // refused one wrote nothing.
  fs::remove(Path("out") / "sheet.qvp");
  // With no limit function every entry is chosen, so the huge sizes now count.
  EXPECT_FALSE(ExtractCabinetEntries(package.string(), Path("out").string(), nullptr, nullptr, &fault));
  EXPECT_EQ(fault.nFault, CabinetFault::TooLarge);
  EXPECT_TRUE(Listing(Path("out")).empty());
}

// Entries that do not fit the folder's free space are not begun: the fault says the disk is full.
TEST_F(CabinetTest, EntriesThatDoNotFitTheFolderAreNotBegun) {
  ASSERT_TRUE(PackSheet());
  // The probe is shared by the whole process. The loop below uses only EXPECT checks, which do not
  // leave the test, so the line that restores the probe is still reached when one fails.
  const CabinetFreeSpace saved = CabinetFreeSpaceProbe();
  // Static, so that the lambda can read it without a capture while the loop changes its value.
  static uint64_t s_free = 0;
  CabinetFreeSpaceProbe() = [](const std::string&) { return s_free; };
  const auto sheetAndPicture = [](const std::string&, size_t index) { return index < 2 ? UINT64_MAX : 0; };
  // Sheet and picture need 5040 + 70000 = 75040 bytes. With 75039 free nothing may be written,
  // with exactly 75040 both files are. The object is not chosen and does not count.
  for (const uint64_t room : {uint64_t(xml.size() + png.size() - 1), uint64_t(xml.size() + png.size())}) {
    s_free = room;
    CAB_EXTRACT_FAULT fault;
    const BOOL bFits = room == xml.size() + png.size();
    EXPECT_EQ(ExtractCabinetEntries(Package(), Path("out").string(), sheetAndPicture, nullptr, &fault), bFits);
    EXPECT_EQ(fault.nErrno, bFits ? 0 : ENOSPC);
    EXPECT_EQ(Listing(Path("out")).size(), bFits ? 2u : 0u);
  }
  CabinetFreeSpaceProbe() = saved;
}

TEST_F(CabinetTest, PackingFailsWithoutWritingAPackage) {
  WriteAll(Path("xml") / kPng, "same bare name as a side file");
  // In turn: no files, a break without files, a missing file, a directory in place of a file, and
  // two paths whose bare names are equal. Folders are not stored in the names, so the last pair
  // would collide on extraction.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {kCabinetFolderBreak},
      {(Path("xml") / "missing.qvp").string()},
      {Path("side").string()},
      {(Path("side") / kPng).string(), (Path("xml") / kPng).string()},
  };
  for (const auto& files : cases) {
    EXPECT_FALSE(PackCabinet(files, Path("package").string(), kPackage)) << files.size();
    EXPECT_TRUE(Listing(Path("package")).empty());
  }
  // More than one cabinet holds: refused before anything is read (the file is sparse).
  const fs::path huge = Path("side") / "huge.bin";
  WriteAll(huge, "");
  // One byte beyond the maximum, so the size alone is the reason to refuse.
  fs::resize_file(huge, kCabinetMaxSize + 1);
  EXPECT_FALSE(PackCabinet({(Path("xml") / kXml).string(), huge.string()}, Path("package").string(), kPackage));
  EXPECT_TRUE(Listing(Path("package")).empty());
  // The package name has to be a bare name, and the target folder has to exist already.
  EXPECT_FALSE(PackCabinet(SheetFiles(), Path("package").string(), "a/b.qvf"));
  EXPECT_FALSE(PackCabinet(SheetFiles(), Path("missing").string(), kPackage));
}

TEST_F(CabinetTest, EmptyFilesRoundTrip) {
  WriteAll(Path("side") / "empty.bin", "");
  // The break after the first entry leaves the empty file alone in folder 0, which is what the
  // block count at the end relies on.
  const std::vector<std::string> files = {(Path("side") / "empty.bin").string(), kCabinetFolderBreak,
                                          (Path("xml") / kXml).string(), (Path("side") / "empty.bin").string()};
  EXPECT_FALSE(PackCabinet(files, Path("package").string(), kPackage));  // the same name twice
  ASSERT_TRUE(PackCabinet({files[0], files[1], files[2]}, Path("package").string(), kPackage));
  std::string first;
  ASSERT_TRUE(ExtractCabinet(Package(), Path("out").string(), &first));
  EXPECT_EQ(first, (Path("out") / "empty.bin").string());
  EXPECT_EQ(ReadAll(Path("out") / "empty.bin"), "");
  EXPECT_EQ(ReadAll(Path("out") / kXml), xml);
  CCabinetLayout layout;
  ASSERT_TRUE(layout.Read(Package()));
  EXPECT_EQ(layout.m_folders[0].nBlocks, 0);  // no empty data block
}

TEST_F(CabinetTest, IndependentReaderAcceptsOurPackage) {
  if (std::system("command -v cabextract >/dev/null 2>&1") != 0) GTEST_SKIP() << "cabextract is not installed";
  WriteAll(Path("side") / "empty.bin", "");
  // 65536 bytes are exactly two full blocks. The "+" in the loop below is passed on as a folder
  // break, so empty.bin and this file share a folder whose data ends on a block border with no
  // partial block.
  WriteAll(Path("side") / "two-blocks.bin", NoiseBytes(65536, 5));
  std::vector<std::string> files = SheetFiles();
  files.insert(files.begin() + 1, kCabinetFolderBreak);
  for (const char* name : {"+", "empty.bin", "two-blocks.bin"})
    files.push_back(name == kCabinetFolderBreak ? kCabinetFolderBreak : (Path("side") / name).string());
  ASSERT_TRUE(PackCabinet(files, Path("package").string(), kPackage));
  // The -t option makes cabextract unpack and check the data without writing files, so the exit
  // status is all there is to test.
  const std::string command = "cabextract -q -t '" + Package() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

// Packages damaged in place: each must fail and leave the target folder as it was.
class HostileCabinetTest : public CabinetTest {
 protected:
  // Packs files of the given bare names (one byte each) and returns the package's bytes.
  std::string PackNamed(const std::vector<std::string>& names) {
    std::vector<std::string> files;
    for (const std::string& name : names) {
      // The name "big" gets 80000 bytes of noise instead, so that its data spans several blocks.
      WriteAll(Path("side") / name, name == "big" ? NoiseBytes(80000, 4) : "z");
      files.push_back((Path("side") / name).string());
    }
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(PackCabinet(files, Path("package").string(), "h.qvf"));
    return ReadAll(Path("package") / "h.qvf");
  }
  static void Replace(std::string& bytes, const std::string& from, const std::string& to) {
    // The name is searched with its closing NUL, as the directory stores it, so a longer name that
    // merely begins the same way does not match. The first match is patched.
    const size_t at = bytes.find(from + '\0');
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, from.size(), to);
  }
  void ExpectRefused(const std::string& bytes, const std::string& what) {
    WriteAll(Path("package") / "bad.qvf", bytes);
    // Starts with text so that the check below proves a failed extraction clears it.
    std::string first = "stale";
    EXPECT_FALSE(ExtractCabinet((Path("package") / "bad.qvf").string(), Path("out").string(), &first)) << what;
    EXPECT_TRUE(first.empty()) << what;
    EXPECT_TRUE(Listing(Path("out")).empty()) << what;
  }
};

TEST_F(HostileCabinetTest, NamesThatLeaveTheFolderOrRepeatAreRefused) {
  // Each placeholder is as long as the name that replaces it, such as zzzz for ../a. No offset in
  // the package moves, so the name is the one thing wrong with it.
  struct Case {
    const char* placeholder;
    const char* name;
  } cases[] = {{"zzzz", "../a"}, {"zz", "/a"}, {"zzz", "a\\b"}, {"zzz", "C:a"}, {"z", "."}, {"zy", ".."}};
  for (const Case& c : cases) {
    std::string bytes = PackNamed({"ok.qvp", c.placeholder});
    Replace(bytes, c.placeholder, c.name);
    ExpectRefused(bytes, c.name);
  }
  // PackCabinet refuses equal names, so the duplicate is patched in after packing.
  std::string twice = PackNamed({"aa", "ab"});
  Replace(twice, "ab", "aa");
  ExpectRefused(twice, "duplicate");
  std::string badUtf = PackNamed({"한.x"});
  Replace(badUtf, "한.x", "\xED\x95\x00\x00x");
  ExpectRefused(badUtf, "broken UTF-8");
}

TEST_F(HostileCabinetTest, DamagedStructureOrDataIsRefused) {
  const std::string good = PackNamed({"ok.qvp", "big"});
  CCabinetLayout layout;
  ASSERT_TRUE(layout.Read((Path("package") / "h.qvf").string()));
  // Start of the folder's first data block. A block header takes 8 bytes, so the corrupted block
  // case, at data + 8 + 40, changes the compressed bytes and not the header.
  const size_t data = layout.m_folders[0].nDataOffset;
  // An entry record begins with its size in four bytes, followed by its offset within the folder,
  // hence sizeField + 4 for the overlap.
  const size_t sizeField = size_t(layout.m_files[1].nPosition);
  // Offsets count from the start of a folder, so the two entries can overlap only when they share
  // one.
  ASSERT_EQ(layout.m_files[1].nFolder, layout.m_files[0].nFolder);

  // Byte 30 holds the header flags. The first folder record begins at 36, with the block count 4
  // bytes in and the compression method 6 bytes in. The oversized entry claims 0x20000001 bytes,
  // stored low byte first; its string is built with an explicit length because it contains NULs.
  const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damages = {
      {"not MSCF", [](std::string& b) { b[0] = 'X'; }},
      {"text file", [](std::string& b) { b = "<?xml version=\"1.0\"?><root/>"; }},
      {"empty file", [](std::string& b) { b.clear(); }},
      {"spanned", [](std::string& b) { b[30] = char(b[30] | 0x02); }},
      {"oversized entry", [&](std::string& b) { b.replace(sizeField, 4, std::string("\x01\x00\x00\x20", 4)); }},
      // Both entries on the same bytes: unpacked twice, a package could grow hundredfold.
      {"overlapping entries", [&](std::string& b) { b.replace(sizeField + 4, 4, std::string(4, '\0')); }},
      {"corrupted block", [&](std::string& b) { b[data + 8 + 40] = char(b[data + 8 + 40] ^ 0x55); }},
      {"truncated", [](std::string& b) { b.resize(b.size() / 2); }},
      {"truncated in the last block", [](std::string& b) { b.resize(b.size() - 10); }},
      {"block count too high", [&](std::string& b) { b[36 + 4] = char(b[36 + 4] + 1); }},
      {"Quantum", [&](std::string& b) { b[36 + 6] = 2; }},
      {"LZX", [&](std::string& b) { b[36 + 6] = 3; }},
  };
  for (const auto& [what, damage] : damages) {
    // Each damage is done to a fresh copy, so the cases do not add up.
    std::string bytes = good;
    damage(bytes);
    ExpectRefused(bytes, what);
  }
}

// A cabinet made by hand: one MSZIP folder of blocks that each claim 32768 bytes (their data
// is never reached), and entries of the given names and sizes laid end to end.
std::string RawCabinet(int blocks, const std::vector<std::pair<std::string, uint32_t>>& files) {
  // Cabinet numbers are stored low byte first; put32 writes the low half and then the high half
  // through put16.
  auto put16 = [](std::string& b, uint32_t v) { b += char(v & 0xFF), b += char((v >> 8) & 0xFF); };
  auto put32 = [&](std::string& b, uint32_t v) { put16(b, v & 0xFFFF), put16(b, v >> 16); };
  std::string entries;
  uint32_t offset = 0;
  for (const auto& [name, size] : files) {
    put32(entries, size), put32(entries, offset);
    // Folder 0, date 0x21, time 0 and attribute 0x20. The date has month 1 and day 1 in the DOS
    // layout, since a month of 0 is no valid date.
    for (uint32_t v : {0u, 0x21u, 0u, 0x20u}) put16(entries, v);
    entries += name + '\0';
    offset += size;
  }
  // The header takes 36 bytes and the single folder record 8, so the entries start at 44 and the
  // data right behind them.
  const uint32_t filesOffset = 36 + 8;
  std::string b = "MSCF";
  for (uint32_t v : {0u, 0u, 0u, filesOffset, 0u}) put32(b, v);
  b += char(3), b += char(1);
  for (uint32_t v : {1u, uint32_t(files.size()), 0u, 0u, 0u}) put16(b, v);
  put32(b, uint32_t(filesOffset + entries.size())), put16(b, uint32_t(blocks)), put16(b, 1);
  b += entries;
  // Each block has a checksum of 0, a stored size of 2 and an unpacked size of 32768. Its two
  // bytes are the MSZIP signature CK with no compressed data after it.
  for (int i = 0; i < blocks; ++i) put32(b, 0), put16(b, 2), put16(b, 32768), b += "CK";
  return b;
}

TEST_F(HostileCabinetTest, EmptyNamesAndSizesBeyondOneCabinetAreRefused) {
  ExpectRefused(RawCabinet(1, {{"", 10}}), "empty name");
  const uint32_t half = uint32_t(kCabinetMaxSize / 2);
  // One block more than the maximum size needs, so neither package is refused for claiming too few
  // blocks. The first pair of entries adds a byte to two halves to pass the maximum; the second
  // keeps within it and has to fail on the missing data.
  const int blocks = int((kCabinetMaxSize + 32768) / 32768);
  ExpectRefused(RawCabinet(blocks, {{"a", half}, {"b", half + 1}}), "beyond one cabinet");
  ExpectRefused(RawCabinet(blocks, {{"a", half}, {"b", half}}), "data that is not there");
}

TEST(CabinetNames, EncodingDecodingAndBareNames) {
  const CAB_NAME ascii = EncodeCabinetName("sheet-01.png");
  EXPECT_EQ(ascii.bytes, "sheet-01.png");
  EXPECT_EQ(ascii.attribute, 0);
  std::string decoded;
  // In CP932 both ソ (83 5C) and 表 (95 5C) end in the byte of a backslash. The name is therefore
  // checked after decoding, where those bytes no longer look like a separator.
  ASSERT_TRUE(DecodeCabinetName(WideToAnsi(u"ソ表.qvp"), 0, &decoded));  // trail bytes 0x5C
  EXPECT_EQ(decoded, "ソ表.qvp");
  EXPECT_TRUE(IsBareFileName(decoded));
  for (const char* name : {"", ".", "..", "a/b", "a\\b", "C:a", "/a"}) EXPECT_FALSE(IsBareFileName(name)) << name;
  // Only the exact names "." and ".." are special; three dots or a leading dot make an ordinary
  // file name.
  for (const char* name : {"...", ".qvp", "a b"}) EXPECT_TRUE(IsBareFileName(name)) << name;
}

TEST(CabinetNames, DosTimesRoundTripAndHoldAtTheEnds) {
  WORD date, time;
  const std::time_t stamp = 1700000000;
  ToDosDateTime(stamp, &date, &time);
  std::time_t back = 0;
  ASSERT_TRUE(FromDosDateTime(date, time, &back));
  EXPECT_EQ(back, stamp);
  ToDosDateTime(0, &date, &time);
  // Time 0 lies in 1970, before DOS dates begin in 1980, so it is held at the first one: year 0,
  // month 1, day 1, which is 33.
  EXPECT_EQ(date, (1 << 5) | 1);
  EXPECT_FALSE(FromDosDateTime(0, 0, &back));  // month 0
}

// A package whose bytes do not all reach the disk is no package: the old one stays.
TEST_F(CabinetTest, AFailingWriteOrFlushLeavesTheOldPackage) {
  ASSERT_TRUE(PackSheet());
  const std::string old = ReadAll(Package());
  // The sheet changes so that a package replaced by mistake would differ from the old bytes.
  WriteAll(Path("xml") / kXml, "<changed/>");
  for (PackageBufferMaker make : {&CFlushFailingBuffer::Make, &CWriteFailingBuffer::Make}) {
    EXPECT_FALSE(PackCabinet(SheetFiles(), Path("package").string(), kPackage, make));
    EXPECT_EQ(ReadAll(Package()), old);
    // The old package must also be alone in the folder, so a failed attempt may leave no partial
    // file behind.
    EXPECT_EQ(Listing(Path("package")), std::vector<std::string>{kPackage});
  }
}

}  // namespace
