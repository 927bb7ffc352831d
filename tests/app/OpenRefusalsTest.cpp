#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/doc/VorelCntrItem.h"
#include "app/doc/VorelDoc.h"
#include "elements/EditGraphic.h"
#include "elements/EditObject.h"
#include "tests/app/SampleObject.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditChar.h"
#include "platform/Cabinet.h"
#include "platform/CabinetLayout.h"
#include "platform/ImageBitmap.h"
#include "tests/support/HandMadeCabinet.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestPaths.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

namespace {

constexpr char kReadFailed[] = "ファイルの読込に失敗しました。";

std::string Utf8(const CStringW& s) { return QString::fromStdU16String(s.str()).toStdString(); }

class OpenRefusalsTest : public ::testing::Test {
 protected:
  std::string Path(const QString& name) const { return m_dir.filePath(name).toStdString(); }
  QByteArray Bytes(const std::string& path) const {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void WriteBytes(const QString& name, const QByteArray& bytes) {
    QFile file(m_dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& shown : m_messages.m_shown) out.push_back(Utf8(shown.text));
    return out;
  }
  // A new sheet with a picture and an embedded object in its first part, written as plain XML
  // with its side files beside it.
  void MakePlainWithSideFiles(const QString& name) {
    CEditPrint sheet;
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, TRUE));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(m_dir.filePath("picture.png")));
    auto* picture = new CEditGraphic;
    CCoordMapper mapper;
    mapper.SetFromDC(nullptr, 100);
    ASSERT_TRUE(picture->LoadFile(Path("picture.png"), &mapper));
    sheet.GetEditChildAt(0)->InsertChild(0, picture);
    sheet.GetEditChildAt(0)->InsertChild(0, NewSampleObject(&m_doc));
    ASSERT_TRUE(WriteSheetXml(&sheet, Path(name).c_str()));
    QFile::remove(m_dir.filePath("picture.png"));
  }
  void MakePlain(const QString& name) {
    CEditPrint sheet;
    ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, TRUE));
    sheet.GetEditChildAt(0)->InsertChild(0, new CEditChar(u'問'));
    ASSERT_TRUE(WriteSheetXml(&sheet, Path(name).c_str()));
  }
  // A plain sheet with its text changed as the pattern and the replacement say.
  void MakeEdited(const QString& name, const char* pattern, const char* replacement) {
    MakePlain("edited.qvp");
    // The writer writes UTF-16 with its mark.
    const QByteArray bytes = Bytes(Path("edited.qvp"));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    const QString edited = QString(text).replace(QRegularExpression(pattern), replacement);
    ASSERT_NE(edited, text) << pattern;
    WriteBytes(name, QByteArray(reinterpret_cast<const char*>(edited.utf16()), edited.size() * 2));
    QFile::remove(m_dir.filePath("edited.qvp"));
  }
  // A package of a plain sheet and one-byte side files of the given names.
  QByteArray Pack(const std::vector<std::string>& sideNames) {
    QTemporaryDir parts;
    const std::string folder = parts.path().toStdString();
    CEditPrint sheet;
    EXPECT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, TRUE));
    EXPECT_TRUE(WriteSheetXml(&sheet, (folder + "/p.qvp").c_str()));
    std::vector<std::string> files{folder + "/p.qvp"};
    for (const std::string& name : sideNames) {
      QFile side(QString::fromStdString(folder + "/" + name));
      EXPECT_TRUE(side.open(QIODevice::WriteOnly));
      side.write("z");
      files.push_back(folder + "/" + name);
    }
    EXPECT_TRUE(PackCabinet(files, folder, "p.qvf"));
    return Bytes(folder + "/p.qvf");
  }
  static QByteArray Renamed(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
    const qsizetype at = bytes.indexOf(from + '\0');
    EXPECT_GE(at, 0);
    return at < 0 ? bytes : bytes.replace(at, from.size(), to);
  }
  // The second entry made to start on the first one's bytes.
  QByteArray Overlapping() {
    const QByteArray bytes = Pack({"side.png"});
    WriteBytes("probe.qvf", bytes);
    CCabinetLayout layout;
    EXPECT_TRUE(layout.Read(Path("probe.qvf")));
    QFile::remove(m_dir.filePath("probe.qvf"));
    if (layout.m_files.size() != 2) return bytes;
    return QByteArray(bytes).replace(qsizetype(layout.m_files[1].nPosition + 4), 4, QByteArray(4, '\0'));
  }

  QTemporaryDir m_dir;
  CScriptedMessages m_messages;
  CVorelDoc m_doc{&m_messages};
};

}  // namespace

// Every refusal ends with the file and, in Japanese, what in it is wrong: not the general
// sentence alone. The reader's own messages (the parser's report) come before.
TEST_F(OpenRefusalsTest, EachRefusalSaysWhatIsWrong) {
  WriteBytes("broken.qvp", "<print>\n<dmon></print>");
  WriteBytes("bare.qvp", "<print><dmon/></print>");
  ASSERT_TRUE(QFile::copy(QString::fromStdString(DataPath("sheet-without-major-question.qvp")), m_dir.filePath("nomajor.qvp")));
  ASSERT_TRUE(QFile::copy(QString::fromStdString(DataPath("sheet-question-numbered-out-of-order.qvp")),
                          m_dir.filePath("order.qvp")));
  MakeEdited("page.qvp", "page-width=\"[^\"]*\"", "page-width=\"1mm\"");
  MakeEdited("columns.qvp", "column-count=\"[^\"]*\"", "column-count=\"0\"");
  // Each kind's part read twice: one apply of another kind is turned into one of that kind.
  MakeEdited("twoquestions.qvp", "select=\"/print/dmon\\[1\\]/mon/kai\"", "select=\"/print/dmon[1]/mon/dai\"");
  MakeEdited("twofields.qvp", "select=\"/print/dmon\\[1\\]/mon/kai\"", "select=\"/print/dmon[1]/mon/ran\"");
  MakeEdited("twoanswers.qvp", "select=\"/print/dmon\\[1\\]/mon/setsu\"", "select=\"/print/dmon[1]/mon/kai\"");
  MakeEdited("twoexplanations.qvp", "select=\"/print/dmon\\[1\\]/mon/kai\"", "select=\"/print/dmon[1]/mon/setsu\"");
  WriteBytes("garbage.qvf", QByteArray("MSCF") + QByteArray(64, 'x'));
  WriteBytes("leaving.qvf", Renamed(Pack({"zzzz"}), "zzzz", "../a"));
  WriteBytes("twice.qvf", Renamed(Pack({"aa", "ab"}), "ab", "aa"));
  WriteBytes("overlapping.qvf", Overlapping());
  const struct {
    const char* name;
    const char* reason;
  } rows[] = {
      {"broken.qvp", "XMLの2行目、15文字目に誤りがあります"},
      {"bare.qvp", "スタイルシートがありません"},
      {"nomajor.qvp", "大問がありません"},
      {"order.qvp", "問題の番号が順に並んでいません"},
      {"page.qvp", "用紙の大きさと余白では印刷する場所が残りません"},
      {"columns.qvp", "段数が1より少なくなっています"},
      {"twoquestions.qvp", "同じ番号と種類の部分が二つあります"},
      {"twofields.qvp", "同じ番号と種類の部分が二つあります"},
      {"twoanswers.qvp", "同じ番号と種類の部分が二つあります"},
      {"twoexplanations.qvp", "同じ番号と種類の部分が二つあります"},
      {"garbage.qvf", "パッケージが壊れています"},
      {"leaving.qvf", "パッケージの中のファイル名「../a」が正しくありません"},
      {"twice.qvf", "パッケージの中に「aa」が二つあります"},
      {"overlapping.qvf", "パッケージの中のファイルのデータが重なっています"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    m_messages.m_shown.clear();
    EXPECT_FALSE(m_doc.OpenDocument(Path(row.name)));
    const std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), kReadFailed + ("\n" + Path(row.name)) + "（" + row.reason + "）");
  }
}

// A picture the package holds past what a picture may be is named as such; the sheet is not
// said to be too large.
TEST_F(OpenRefusalsTest, APictureTooLargeIsNamedNotTheSheet) {
  MakePlainWithSideFiles("s.qvp");
  {
    QFile big(m_dir.filePath("s-01.png"));
    ASSERT_TRUE(big.open(QIODevice::ReadWrite));
    ASSERT_TRUE(big.resize(kImageMaxFileBytes + 1));
  }
  ASSERT_TRUE(PackCabinet({Path("s.qvp"), Path("s-01.png")}, m_dir.path().toStdString(), "s.qvf"));
  EXPECT_FALSE(m_doc.OpenDocument(Path("s.qvf")));
  EXPECT_EQ(Texts(), std::vector<std::string>{kReadFailed + ("\n" + Path("s.qvf")) +
                                              "（パッケージの中の「s-01.png」が大きすぎます）"});
}

// Entries the sheet does not name are never extracted, and so are not counted against what a
// package may hold: three huge ones beside a small sheet leave it to open.
TEST_F(OpenRefusalsTest, EntriesTheSheetDoesNotNameDoNotCount) {
  MakePlain("s.qvp");
  const uint32_t huge = 400u << 20;
  const QByteArray sheet = Bytes(Path("s.qvp"));
  const std::string package = CabinetWithZeroEntries("s.qvp", sheet.toStdString(),
                                                        {{"a.png", huge}, {"b.png", huge}, {"c.bin", huge}});
  WriteBytes("s.qvf", QByteArray::fromStdString(package));
  EXPECT_TRUE(m_doc.OpenDocument(Path("s.qvf")));
  EXPECT_EQ(Texts(), std::vector<std::string>{});
}

// A picture or an object whose side file is a link to the system's own files (a process's
// environment or memory, a file of /sys, a device) or a pipe is refused by name; the sheet
// opens without them, and a package saved from it holds nothing of them.
TEST_F(OpenRefusalsTest, SideFilesOfTheSystemAreRefusedByNameAndNotSaved) {
  MakePlainWithSideFiles("s.qvp");
  const QString sheetXml = QString::fromUtf8(Bytes(Path("s.qvp")));
  const struct {
    const char* kind;
    const char* target;  // null: a pipe
  } rows[] = {
      {"environment", "/proc/self/environ"},
      {"memory", "/proc/self/mem"},
      {"system file", "/sys/devices/system/cpu/online"},
      {"device", "/dev/zero"},
      {"pipe", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    for (const char* side : {"s-01.png", "s-01.bin"}) {
      QFile::remove(m_dir.filePath(side));
      if (row.target) ASSERT_TRUE(QFile::link(row.target, m_dir.filePath(side)));
      else ASSERT_EQ(::mkfifo(Path(side).c_str(), 0600), 0);
    }
    m_messages.m_shown.clear();
    ASSERT_TRUE(m_doc.OpenDocument(Path("s.qvp")));
    EXPECT_EQ(Texts(), (std::vector<std::string>{Path("s-01.bin") + " は通常のファイルではないため読み込めませんでした。",
                                                 Path("s-01.png") + " は通常のファイルではないため読み込めませんでした。"}));
    m_messages.m_savePath = Path("again.qvf");
    ASSERT_TRUE(m_doc.DoSave(TRUE));
    QTemporaryDir out;
    std::string first;
    ASSERT_TRUE(ExtractCabinet(Path("again.qvf"), out.path().toStdString(), &first));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"again.qvp"});
    EXPECT_FALSE(Bytes(first).contains("PATH=")) << row.kind;
  }
}
