// Every file the editor writes, failing as a full disk or a failing device makes it fail, and
// onto read-only, linked and booby-trapped targets: the old file stays byte for byte, the user
// is told, and no temporary file is left.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <tuple>

#include "app/doc/VorelDoc.h"
#include "app/export/XmlSheetConverter.h"
#include "elements/EditGraphic.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditChar.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WholeFileFault.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr char kOldBytes[] = "old content";
const CStringW kSaveFailed(u"ファイルの保存に失敗しました。");

QByteArray Bytes(const std::string& path) { return ReadFileBytes(QString::fromStdString(path)); }

QByteArray Utf16Bytes(const char16_t* text) {
  return QByteArray(reinterpret_cast<const char*>(text), qsizetype(std::char_traits<char16_t>::length(text) * 2));
}

void WriteBytes(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The office bridge's save, run by the Python it runs in, the document being "new"; a fault
// makes the same step fail there. False when the save raised an OSError, as a failed save does.
bool SaveThroughOfficeBridge(const std::string& target, const WHOLE_FILE_FAULT* fault) {
  QTemporaryDir folder;
  if (!QFile::copy(":/convert/WordOffice.py", folder.filePath("WordOffice.py"))) return false;
  QString inject;
  if (fault) {
    const QString raise = QString("raise OSError(%1, 'fault')").arg(fault->nErrno);
    if (fault->step == WholeFileStep::Write) inject = "def w(fd, data):\n    " + raise + "\nos.write = w\n";
    if (fault->step == WholeFileStep::Fsync) inject = "def s(fd):\n    " + raise + "\nos.fsync = s\n";
    if (fault->step == WholeFileStep::Close)
      inject = "real = os.close\ndef c(fd):\n    real(fd)\n    " + raise + "\nos.close = c\n";
  }
  // The office leaves its lock file beside what it writes.
  const QString script = "import os, sys\nsys.path.insert(0, sys.argv[1])\nimport WordOffice\n" + inject +
                         "def store(path):\n"
                         "    open(os.path.join(os.path.dirname(path), '.~lock.' + os.path.basename(path) + '#'), 'w')\n"
                         "    open(path, 'wb').write(b'new')\n"
                         "try:\n"
                         "    WordOffice.save_whole(store, sys.argv[2])\n"
                         "except OSError:\n"
                         "    sys.exit(3)\n";
  QProcess python;
  python.start("/usr/bin/python3", {"-c", script, folder.path(), QString::fromStdString(target)});
  const bool ran = python.waitForFinished(20000) && python.exitStatus() == QProcess::NormalExit &&
                  (python.exitCode() == 0 || python.exitCode() == 3);
  EXPECT_TRUE(ran) << python.readAllStandardError().toStdString();
  return ran && python.exitCode() == 0;
}

// A new sheet with a character typed, both exports registered.
struct SAVE_SCENE {
  SAVE_SCENE() : doc(&messages) {
    EXPECT_TRUE(doc.OnNewDocument());
    CXmlSheetConverter::RegisterAll(doc, &messages);
    doc.GetPrint()->GetEditChildAt(0)->InsertChild(0, new CEditChar(u'問'));
    doc.SetModifiedFlag();
  }
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  std::vector<std::string> Entries() const { return FolderEntries(dir.path().toStdString()); }
  bool Told() const {
    for (const auto& shown : messages.m_shown)
      if (shown.text.str().rfind(kSaveFailed.str(), 0) == 0) return true;
    return false;
  }

  QTemporaryDir dir;
  QTemporaryDir work;
  CScriptedMessages messages;
  CVorelDoc doc;
};

// A writer: what it finds at the target before, and the write itself with its fault set.
struct APP_WRITER {
  const char* name;
  std::function<void(SAVE_SCENE&, const std::string& path)> prepare;
  std::function<bool(SAVE_SCENE&, const std::string& path, const WHOLE_FILE_FAULT* fault)> write;
  bool bTellsTheUser;
};

// By name: the members are functions, and the bytes of the struct hold padding.
void PrintTo(const APP_WRITER& writer, std::ostream* os) { *os << writer.name; }

void OldBytes(SAVE_SCENE&, const std::string& path) { WriteBytes(path, kOldBytes); }

// A plain sheet XML file, opened and typed into.
void PlainSheet(SAVE_SCENE& test, const std::string& path) {
  CEditPrint sheet;
  ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, TRUE));
  ASSERT_TRUE(WriteSheetXml(&sheet, path.c_str()));
  ASSERT_TRUE(test.doc.OpenDocument(path));
  test.doc.GetPrint()->GetEditChildAt(0)->InsertChild(0, new CEditChar(u'平'));
  test.doc.SetModifiedFlag();
}

std::unique_ptr<CWholeFileFault> FaultOf(const WHOLE_FILE_FAULT* fault) {
  return fault ? std::make_unique<CWholeFileFault>(*fault) : nullptr;
}

bool DocSave(SAVE_SCENE& scene, const std::string& path, const WHOLE_FILE_FAULT* fault) {
  auto guard = FaultOf(fault);
  return scene.doc.OnSaveDocument(path);
}

bool MenuExport(EXPORT_FORMAT format, SAVE_SCENE& scene, const std::string& path) {
  return format == EXPORT_HTML ? scene.doc.ExportHtml(path) : scene.doc.ExportText(path);
}

// The converter alone, on sheet XML written before the disk fills.
bool ConverterWrite(EXPORT_FORMAT format, SAVE_SCENE& scene, const std::string& path, const WHOLE_FILE_FAULT* fault) {
  const std::string xml = scene.work.filePath("sheet.tmp").toStdString();
  if (!WriteSheetXml(scene.doc.GetPrint(), xml.c_str())) return false;
  CXmlSheetConverter converter(format, &scene.messages);
  auto guard = FaultOf(fault);
  return converter.Convert(xml, path);
}

const APP_WRITER kSheetXml{"SheetXml", PlainSheet,
                           [](SAVE_SCENE& scene, const std::string&, const WHOLE_FILE_FAULT* fault) {
                             auto guard = FaultOf(fault);
                             return bool(scene.doc.DoSave(FALSE));
                           },
                           true};
const APP_WRITER kPackage{"Package", OldBytes, DocSave, true};
const APP_WRITER kWord{"Word", OldBytes,
                       [](SAVE_SCENE&, const std::string& path, const WHOLE_FILE_FAULT* fault) {
                         return SaveThroughOfficeBridge(path, fault);
                       },
                       false};

const APP_WRITER kFaultWriters[] = {
    kSheetXml,
    kPackage,
    {"Html", OldBytes,
     [](SAVE_SCENE& scene, const std::string& path, const WHOLE_FILE_FAULT* fault) {
       return ConverterWrite(EXPORT_HTML, scene, path, fault);
     },
     false},
    {"Text", OldBytes,
     [](SAVE_SCENE& scene, const std::string& path, const WHOLE_FILE_FAULT* fault) {
       return ConverterWrite(EXPORT_TEXT, scene, path, fault);
     },
     false},
    kWord,
};

const APP_WRITER kTargetWriters[] = {
    kPackage,
    {"Html", OldBytes,
     [](SAVE_SCENE& scene, const std::string& path, const WHOLE_FILE_FAULT*) {
       return MenuExport(EXPORT_HTML, scene, path);
     },
     true},
    {"Text", OldBytes,
     [](SAVE_SCENE& scene, const std::string& path, const WHOLE_FILE_FAULT*) {
       return MenuExport(EXPORT_TEXT, scene, path);
     },
     true},
    kWord,
};

class SaveFaultTest : public ::testing::TestWithParam<std::tuple<APP_WRITER, WHOLE_FILE_FAULT>> {};

TEST_P(SaveFaultTest, TheOldFileStaysTheFailureIsToldAndNoTemporaryFileIsLeft) {
  const auto& [writer, fault] = GetParam();
  SAVE_SCENE scene;
  const std::string target = scene.Path("target.out");
  writer.prepare(scene, target);
  const QByteArray old = Bytes(target);
  const std::vector<std::string> before = scene.Entries();
  scene.messages.m_shown.clear();
  EXPECT_FALSE(writer.write(scene, target, &fault));
  EXPECT_EQ(Bytes(target), old);
  EXPECT_EQ(scene.Entries(), before);
  if (writer.bTellsTheUser) {
    EXPECT_TRUE(scene.Told());
  }
  // A failed save leaves the sheet to be saved.
  EXPECT_TRUE(scene.doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(EachWriterAndFault, SaveFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kFaultWriters), ::testing::ValuesIn(AllWholeFileFaults())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  WholeFileFaultName(std::get<1>(info.param));
                         });

// A small file system mounted over a folder while the object lives.
class CSmallDisk {
 public:
  explicit CSmallDisk(const QString& folder) : m_folder(folder.toStdString()) {
    m_bMounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, "size=256k") == 0;
    m_nErrno = errno;
  }
  ~CSmallDisk() {
    if (m_bMounted) ::umount2(m_folder.c_str(), MNT_DETACH);
  }
  CSmallDisk(const CSmallDisk&) = delete;
  CSmallDisk& operator=(const CSmallDisk&) = delete;

  bool IsMounted() const { return m_bMounted; }
  int Errno() const { return m_nErrno; }
  // Writes a file until not one more byte fits.
  void Fill() const {
    const int fd = ::open((m_folder + "/.filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    for (size_t size = block.size(); size > 0; size /= 2)
      while (::write(fd, block.data(), size) == ssize_t(size)) {
      }
    ::close(fd);
  }

 private:
  std::string m_folder;
  bool m_bMounted = false;
  int m_nErrno = 0;
};

// Through the real file system: each writer on a disk filled after its old file was written.
TEST(SaveOnAFullDisk, EveryWriterFailsAndKeepsTheOldFile) {
  for (const APP_WRITER& writer : kFaultWriters) {
    SCOPED_TRACE(writer.name);
    SAVE_SCENE scene;
    CSmallDisk disk(scene.dir.path());
    if (!disk.IsMounted())
      GTEST_SKIP() << "a small file system cannot be mounted here (" << std::strerror(disk.Errno())
                   << "): run as root";
    const std::string target = scene.Path("target.out");
    writer.prepare(scene, target);
    const QByteArray old = Bytes(target);
    disk.Fill();
    const std::vector<std::string> before = scene.Entries();
    EXPECT_FALSE(writer.write(scene, target, nullptr));
    EXPECT_EQ(Bytes(target), old);
    EXPECT_EQ(scene.Entries(), before);
  }
}

// What is at the target: a read-only file, an ordinary file of a mode of its own, a link to the
// file, or a link planted under the name a save might write beside the target.
enum class TargetKind { ReadOnly, OwnMode, Link, PlantedTemporary, LongestName };

// A name of the most bytes a name may have: 83 kanji and "ab.out".
std::string LongestName() {
  std::string name;
  for (int i = 0; i < 83; ++i) name += "問";
  return name + "ab.out";
}

struct TARGET_CASE {
  const char* name;
  TargetKind kind;
};

const TARGET_CASE kTargets[] = {
    {"ReadOnly", TargetKind::ReadOnly},
    {"OwnMode", TargetKind::OwnMode},
    {"Link", TargetKind::Link},
    {"PlantedTemporary", TargetKind::PlantedTemporary},
    {"LongestName", TargetKind::LongestName}};

class SaveTargetTest : public ::testing::TestWithParam<std::tuple<APP_WRITER, TARGET_CASE>> {};

TEST_P(SaveTargetTest, ReadOnlyIsKeptLinksAreFollowedAndPlantedNamesAreNotUsed) {
  const auto& [writer, target] = GetParam();
  SAVE_SCENE scene;
  const std::string real = scene.Path(target.kind == TargetKind::LongestName ? LongestName().c_str() : "real.out");
  const std::string victim = scene.Path("victim.out");
  WriteBytes(real, kOldBytes);
  WriteBytes(victim, kOldBytes);
  std::string path = real;
  if (target.kind == TargetKind::ReadOnly) {
    ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
  }
  if (target.kind == TargetKind::OwnMode) {
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  }
  if (target.kind == TargetKind::Link) {
    path = scene.Path("link.out");
    ASSERT_EQ(::symlink("real.out", path.c_str()), 0);
  }
  if (target.kind == TargetKind::PlantedTemporary) {
    ASSERT_EQ(::symlink("victim.out", scene.Path(".real.out.saving").c_str()), 0);
  }
  const std::vector<std::string> before = scene.Entries();
  const bool written = writer.write(scene, path, nullptr);
  EXPECT_EQ(scene.Entries(), before);
  EXPECT_EQ(Bytes(victim), kOldBytes);
  if (target.kind == TargetKind::ReadOnly) {
    EXPECT_FALSE(written);
    EXPECT_EQ(Bytes(real), kOldBytes);
    struct stat info;
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    if (writer.bTellsTheUser) {
      EXPECT_TRUE(scene.Told());
    }
    return;
  }
  EXPECT_TRUE(written);
  EXPECT_NE(Bytes(real), kOldBytes);
  if (target.kind == TargetKind::Link) {
    EXPECT_TRUE(fs::is_symlink(path));
  }
  if (target.kind == TargetKind::OwnMode) {
    struct stat info;
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
  }
}

INSTANTIATE_TEST_SUITE_P(EachWriterAndTarget, SaveTargetTest,
                         ::testing::Combine(::testing::ValuesIn(kTargetWriters), ::testing::ValuesIn(kTargets)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The page goes where the link points and its pictures folder beside the page, where the
// page's own relative names find it.
TEST(HtmlThroughALink, ThePicturesFolderLiesBesideThePage) {
  SAVE_SCENE scene;
  ASSERT_TRUE(QDir(scene.dir.path()).mkdir("pages"));
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(scene.work.filePath("picture.png")));
  auto* picture = new CEditGraphic;
  scene.doc.GetPrint()->GetEditChildAt(0)->InsertChild(0, picture);
  CCoordMapper mapper;
  mapper.SetFromDC(nullptr, 100);
  ASSERT_TRUE(picture->LoadFile(scene.work.filePath("picture.png").toStdString(), &mapper));
  WriteBytes(scene.Path("pages/real.htm"), kOldBytes);
  ASSERT_EQ(::symlink("pages/real.htm", scene.Path("link.htm").c_str()), 0);

  ASSERT_TRUE(scene.doc.ExportHtml(scene.Path("link.htm")));
  EXPECT_TRUE(fs::is_symlink(scene.Path("link.htm")));
  EXPECT_EQ(scene.Entries(), (std::vector<std::string>{"link.htm", "pages"}));
  EXPECT_EQ(FolderEntries(scene.Path("pages/real.files")).size(), 1u);
  EXPECT_TRUE(Bytes(scene.Path("pages/real.htm")).contains(QString("real.files/").toUtf8()) ||
              Bytes(scene.Path("pages/real.htm")).contains(Utf16Bytes(u"real.files/")));
}

}  // namespace
