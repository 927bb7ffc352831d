#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

#include "app/doc/VorelDoc.h"
#include "elements/EditGraphic.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditChar.h"
#include "platform/Cabinet.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/FileBytes.h"

namespace {

constexpr char kSaveFailed[] = "ファイルの保存に失敗しました。";

// A document whose renaming of a file over the given path fails, as a busy or forbidden file
// makes it fail.
class CBusyTargetDoc : public CVorelDoc {
 public:
  using CVorelDoc::CVorelDoc;
  std::string m_strBusy;

 protected:
  int RenameFile(const std::string& from, const std::string& to) override {
    if (to == m_strBusy) return EBUSY;
    return CVorelDoc::RenameFile(from, to);
  }
};

// Everything in the folder, folders included, by name: the bytes of each file.
std::map<QString, QByteArray> Contents(const QString& folder) {
  std::map<QString, QByteArray> contents;
  for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (entry.isDir()) {
      for (const auto& [name, bytes] : Contents(entry.filePath())) contents[entry.fileName() + "/" + name] = bytes;
      contents[entry.fileName() + "/"] = QByteArray();
    } else {
      contents[entry.fileName()] = ReadFileBytes(entry.filePath());
    }
  }
  return contents;
}

class PlainSaveSideFilesTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return m_dir.filePath(name); }

  // A plain sheet XML with two pictures beside it, opened in the document: a package saved,
  // then its files taken out into the folder "plain".
  void OpenPlainSheetWithTwoPictures() {
    ASSERT_TRUE(m_doc.OnNewDocument());
    CEditNode* part = m_doc.GetPrint()->GetEditChildAt(0);
    for (QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
      QImage image(6, 4, QImage::Format_RGB32);
      image.fill(colour);
      ASSERT_TRUE(image.save(Path("source.png")));
      auto* picture = new CEditGraphic;
      CCoordMapper mapper;
      ASSERT_TRUE(picture->LoadFile(Path("source.png").toStdString(), &mapper));
      part->InsertChild(0, picture);
    }
    QFile::remove(Path("source.png"));
    m_messages.m_savePath = Path("sheet.qvf").toStdString();
    ASSERT_TRUE(m_doc.DoSave(TRUE));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("plain"));
    std::string first;
    ASSERT_TRUE(ExtractCabinet(Path("sheet.qvf").toStdString(), Path("plain").toStdString(), &first));
    ASSERT_TRUE(m_doc.OpenDocument(Path("plain/sheet.qvp").toStdString()));
    ASSERT_FALSE(m_doc.IsCabinet());
    m_doc.GetPrint()->GetEditChildAt(0)->InsertChild(0, new CEditChar(u'x'));
    m_doc.SetModifiedFlag();
    m_messages.m_shown.clear();
  }

  QTemporaryDir m_dir;
  CScriptedMessages m_messages;
  CBusyTargetDoc m_doc{&m_messages};
};

}  // namespace

// A plain save that fails at its last step, the sheet's own file, or on the way, where a
// folder stands in a picture's place, leaves the old sheet and every old picture file as they
// were, and no new file beside them.
TEST_F(PlainSaveSideFilesTest, AFailedSaveKeepsTheOldSheetAndItsPictureFiles) {
  struct ROW {
    const char* what;
    bool bBusySheet;
    bool bFolderForSecond;
  } rows[] = {
      {"the sheet is busy", true, false},
      {"a folder stands where the second picture goes", false, true},
  };
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.what);
    OpenPlainSheetWithTwoPictures();
    // The files beside the sheet are not the pictures it holds now: a save would change them.
    ASSERT_TRUE(WriteFileBytes(Path("plain/sheet-01.png"), "the picture the user had"));
    ASSERT_TRUE(QFile::remove(Path("plain/sheet-02.png")));
    if (row.bFolderForSecond) {
      ASSERT_TRUE(QDir(Path("plain")).mkdir("sheet-02.png"));
      ASSERT_TRUE(WriteFileBytes(Path("plain/sheet-02.png/inside"), "kept"));
    }
    const std::map<QString, QByteArray> before = Contents(Path("plain"));
    m_doc.m_strBusy = row.bBusySheet ? Path("plain/sheet.qvp").toStdString() : std::string();

    EXPECT_FALSE(m_doc.DoSave(FALSE));
    EXPECT_EQ(Contents(Path("plain")), before);
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(QString::fromStdU16String(m_messages.m_shown[0].text.str()).toStdString().rfind(kSaveFailed, 0), 0u);
    EXPECT_TRUE(m_doc.IsModified());

    // Once nothing is in the way, the same save replaces them all.
    m_doc.m_strBusy.clear();
    QDir(Path("plain/sheet-02.png")).removeRecursively();
    ASSERT_TRUE(m_doc.DoSave(FALSE));
    EXPECT_EQ(QImage(Path("plain/sheet-01.png")).pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(QImage(Path("plain/sheet-02.png")).pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(QDir(Path("plain")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"sheet-01.png", "sheet-02.png", "sheet.qvp"}));
    ASSERT_TRUE(QDir(Path("plain")).removeRecursively());
    ASSERT_TRUE(QFile::remove(Path("sheet.qvf")));
  }
}
