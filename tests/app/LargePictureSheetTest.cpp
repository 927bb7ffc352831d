#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/doc/VorelDoc.h"
#include "elements/EditGraphic.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "model/EditChar.h"
#include "platform/Cabinet.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/FileBytes.h"

namespace {

void CollectPictures(CEditNode* node, std::vector<CEditGraphic*>* pFound) {
  if (auto* picture = dynamic_cast<CEditGraphic*>(node)) pFound->push_back(picture);
  for (int i = 0; i < node->GetChildCount(); ++i)
    if (CEditNode* child = node->GetEditChildAt(i)) CollectPictures(child, pFound);
}

// The files of a sheet's pictures, as a camera and a damaged copy give them: photographs of
// 6000 x 4000 pixels as PNG and JPEG, and a PNG cut in the middle of its pixels.
std::vector<QByteArray> PictureFiles(const QString& folder) {
  QImage photo(6000, 4000, QImage::Format_Grayscale8);
  photo.fill(210);
  for (int y = 0; y < photo.height(); y += 16) std::memset(photo.scanLine(y), 30, size_t(photo.width()));
  std::vector<QByteArray> files;
  for (const char* format : {"png", "jpeg"}) {
    const QString path = folder + "/photo." + format;
    QImageWriter writer(path, format);
    writer.setCompression(1);
    if (!writer.write(photo)) return {};
    files.push_back(ReadFileBytes(path));
  }
  QImage small(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) small.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
  if (!small.save(folder + "/whole.png")) return {};
  files.push_back(ReadFileBytes(folder + "/whole.png").left(ReadFileBytes(folder + "/whole.png").size() / 2));
  return files;
}

class LargePictureSheetTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return m_dir.filePath(name); }

  // A new sheet holding the pictures, in the order of the files.
  void NewSheetWithPictures(const std::vector<QByteArray>& files) {
    ASSERT_TRUE(m_doc.OnNewDocument());
    CEditNode* part = m_doc.GetPrint()->GetEditChildAt(0);
    for (size_t i = 0; i < files.size(); ++i) {
      const QString source = Path("source-" + QString::number(i));
      ASSERT_TRUE(WriteFileBytes(source, files[i]));
      auto* picture = new CEditGraphic;
      CCoordMapper mapper;
      ASSERT_TRUE(picture->LoadFile(source.toStdString(), &mapper));
      picture->m_nWidth = 8000;
      picture->m_nHeight = 6000;
      part->InsertChild(int(i), picture);
      QFile::remove(source);
    }
  }

  // The side files of the package, in the order of its pictures.
  std::vector<QByteArray> PackedPictures(const QString& package, const QString& folder) {
    EXPECT_TRUE(QDir(m_dir.path()).mkdir(folder));
    std::string first;
    EXPECT_TRUE(ExtractCabinet(package.toStdString(), Path(folder).toStdString(), &first));
    return SideFiles(Path(folder), QFileInfo(package).completeBaseName());
  }

  static std::vector<QByteArray> SideFiles(const QString& folder, const QString& title) {
    std::vector<QByteArray> files;
    const QStringList names =
        QDir(folder).entryList({title + "-*.png", title + "-*.jpg"}, QDir::Files, QDir::Name);
    for (const QString& name : names) files.push_back(ReadFileBytes(folder + "/" + name));
    return files;
  }

  // The cut picture is named as damaged when read, and only it; the messages are then cleared.
  static void ExpectOnlyTheCutPictureNamed(CScriptedMessages* pMessages) {
    ASSERT_EQ(pMessages->m_shown.size(), 1u);
    EXPECT_TRUE(pMessages->m_shown[0].text.str().ends_with(u"sheet-03.png は壊れているか形式が違うため読み込めませんでした。"))
        << QString::fromStdU16String(pMessages->m_shown[0].text.str()).toStdString();
    pMessages->m_shown.clear();
  }

  QTemporaryDir m_dir;
  CScriptedMessages m_messages;
  CVorelDoc m_doc{&m_messages};
};

}  // namespace

// A sheet with photographs past the bound of a whole decode and a picture whose pixels are cut:
// saved, opened with a word on the cut picture only and saved again, as a package and as plain
// sheet XML, every picture file comes back byte for byte.
TEST_F(LargePictureSheetTest, PicturesTooLargeOrCutKeepTheirFilesThroughSaveAndOpen) {
  const std::vector<QByteArray> files = PictureFiles(m_dir.path());
  ASSERT_EQ(files.size(), 3u);
  NewSheetWithPictures(files);
  m_messages.m_savePath = Path("sheet.qvf").toStdString();
  ASSERT_TRUE(m_doc.DoSave(TRUE));
  EXPECT_EQ(PackedPictures(Path("sheet.qvf"), "first"), files);

  // Opened, drawn as the screen draws it, and saved over itself.
  CScriptedMessages messages;
  CVorelDoc reopened(&messages);
  ASSERT_TRUE(reopened.OpenDocument(Path("sheet.qvf").toStdString()));
  ExpectOnlyTheCutPictureNamed(&messages);
  std::vector<CEditGraphic*> pictures;
  CollectPictures(reopened.GetPrint(), &pictures);
  ASSERT_EQ(pictures.size(), 3u);
  for (CEditGraphic* picture : pictures) {
    EXPECT_TRUE(picture->HasPicture());
    EXPECT_EQ(picture->m_nWidth, 8000);
    picture->GetDib();
  }
  reopened.GetPrint()->GetEditChildAt(0)->InsertChild(0, new CEditChar(u'x'));
  reopened.SetModifiedFlag();
  ASSERT_TRUE(reopened.DoSave(FALSE));
  EXPECT_TRUE(messages.m_shown.empty());
  EXPECT_EQ(PackedPictures(Path("sheet.qvf"), "second"), files);

  // Its sheet XML opened as plain XML and saved there, beside its picture files.
  ASSERT_TRUE(reopened.OpenDocument(Path("second/sheet.qvp").toStdString()));
  ExpectOnlyTheCutPictureNamed(&messages);
  ASSERT_FALSE(reopened.IsCabinet());
  for (const char* name : {"sheet-01.png", "sheet-02.jpg", "sheet-03.png"})
    ASSERT_TRUE(QFile::remove(Path(QString("second/") + name)));
  reopened.SetModifiedFlag();
  ASSERT_TRUE(reopened.DoSave(FALSE));
  EXPECT_TRUE(messages.m_shown.empty());
  EXPECT_EQ(SideFiles(Path("second"), "sheet"), files);
}
