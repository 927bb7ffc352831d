#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "patcher/FileVersionReader.h"
#include "patcher/PatchError.h"
#include "tests/patcher/PatchFixture.h"

namespace {

struct ParseCase {
  const char* text;
  long long hundredths;
};

class VersionText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(VersionText, ParsesTheFirstTwoFieldsAsHundredths) {
  EXPECT_EQ(ParseVersionNumber(GetParam().text), GetParam().hundredths) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VersionText,
    ::testing::Values(ParseCase{"2.10.0000", 210}, ParseCase{"2.1.0.0", 201}, ParseCase{"2,05", 205},
                      ParseCase{"1.30.0000", 130}, ParseCase{"2.00.0000", 200}, ParseCase{"0.90.0000", 90},
                      ParseCase{" 2. 10", 210}, ParseCase{"2.x", 200}, ParseCase{"2.", 200}, ParseCase{".5", 5},
                      ParseCase{"2.10,3", 210}, ParseCase{"2,10.3", 203}, ParseCase{"1.100", 200},
                      ParseCase{"99999999999999999999.99999999999999999999", 1000000000LL * 100 + 1000000000LL}));

TEST(VersionTextErrors, NoSeparatorGivesErrorOne) {
  for (const char* text : {"2", "", "2 10", "v2"}) {
    try {
      ParseVersionNumber(text);
      ADD_FAILURE() << text;
    } catch (const PatchError& error) {
      EXPECT_EQ(error.Code(), PatchError::VERSION_UNREADABLE);
    }
  }
}

TEST(VersionTextErrors, SeparatorIsPointBeforeComma) {
  EXPECT_EQ(FindVersionSeparator("2,1.0"), '.');
  EXPECT_EQ(FindVersionSeparator("2,10"), ',');
  EXPECT_EQ(FindVersionSeparator("210"), 0);
}

class VersionNoteFile : public ::testing::Test {
 protected:
  std::string Write(const Bytes& bytes) {
    const std::string path = m_dir.path().toStdString() + "/program";
    WriteBytes(path, bytes);
    return path;
  }
  QTemporaryDir m_dir;
};

TEST_F(VersionNoteFile, ReadsNamedValuesAfterOtherNotes) {
  CFileVersionReader reader(Write(VersionedElf({"ProductName", "QR70", "FileVersion", "2.10.0000"})));
  EXPECT_EQ(reader.QueryString("FileVersion"), "2.10.0000");
  EXPECT_EQ(reader.QueryString("ProductName"), "QR70");
  EXPECT_EQ(reader.QueryString("Comments"), "");
}

TEST_F(VersionNoteFile, DamagedOrMissingBlockReadsAsEmpty) {
  Bytes elf = ProgramOfVersion("2.10.0000");
  std::vector<Bytes> damaged;
  damaged.push_back(VersionedElf({}, Bytes{'F', 'i', 'l', 'e'}));                        // no final NUL
  damaged.push_back(VersionedElf({}, Bytes{'F', 0}));                                     // name without value
  damaged.push_back(Bytes(elf.begin(), elf.begin() + 200));                               // cut in the notes
  damaged.push_back(Bytes(elf.begin(), elf.begin() + 100));                               // cut in the headers
  Bytes badSize = elf;
  badSize[64 + 56 + 32 + 4] = 0x7f;  // note segment larger than the file
  damaged.push_back(badSize);
  Bytes badData = elf;
  badData[176 + 36 + 4 + 3] = 0x7f;  // the version note's data size (after the GNU note), far past the segment
  damaged.push_back(badData);
  Bytes bigEndian = elf;
  bigEndian[5] = 2;
  damaged.push_back(bigEndian);
  damaged.push_back(Bytes{0x7f, 'E', 'L', 'F'});
  damaged.push_back(Bytes());
  for (size_t i = 0; i < damaged.size(); ++i)
    EXPECT_EQ(CFileVersionReader(Write(damaged[i])).QueryString("FileVersion"), "") << "case " << i;
  EXPECT_EQ(CFileVersionReader(m_dir.path().toStdString()).QueryString("FileVersion"), "") << "a folder";
}

// A pipe where a program should be reads as no version at once: opening it must not wait for
// a writer, or a silent run would never end.
TEST_F(VersionNoteFile, APipeReadsAsEmptyWithoutWaiting) {
  const std::string path = m_dir.path().toStdString() + "/pipe";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  auto read = std::async(std::launch::async, [&] { return CFileVersionReader(path).QueryString("FileVersion"); });
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the reader waits for a writer of the pipe";
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go
    read.wait();
    if (writer >= 0) close(writer);
  }
  EXPECT_EQ(read.get(), "");
}

// A program at the minimum is patched; one at the new version is left as it is, even where
// the minimum lies above it.
TEST_F(VersionNoteFile, ComparesAgainstTheMinimumAndTheNewVersionAtTheirBoundaries) {
  struct CASE {
    const char* version;
    int nMinimum;
    int nNew;
    int nResult;
  };
  const CASE cases[] = {{"1.99.0000", 200, 210, 1}, {"2.00.0000", 200, 210, 0}, {"2.09.0000", 200, 210, 0},
                        {"2.10.0000", 200, 210, 2}, {"2.11.0000", 200, 210, 2}, {"2.09.0000", 220, 210, 1},
                        {"2.10.0000", 220, 210, 2}};
  for (const CASE& c : cases) {
    CFileVersionReader reader(Write(ProgramOfVersion(c.version)));
    EXPECT_EQ(reader.CompareVersion(c.nMinimum, c.nNew), c.nResult) << c.version << " " << c.nMinimum << " " << c.nNew;
  }
}

}  // namespace
