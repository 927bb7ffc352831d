/*
 * Builds sheets that hold objects and pictures and checks the files a save leaves beside the
 * sheet: their names, numbers and bytes, and the references to them in the FO tree. A test fills
 * m_print, makes a builder for it and calls BuildSheet, which converts the name field and then the
 * body with that one builder, so that a single numbering runs through both. Written files are
 * listed in m_print.m_arrPackFiles, while problems are reported through the builder's error,
 * warnings or user message. A folder that cannot be written fails the build; a picture without
 * data merely gives a warning.
 */
#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>

#include "elements/EditFloat.h"
#include "elements/EditGraphic.h"
#include "elements/EditObject.h"
#include "model/CoordMapper.h"
#include "elements/EditObjectItem.h"
#include "tests/support/Bytes.h"
#include "tests/support/ObjectRecordSample.h"
#include "tests/xmlformat/FoBuildFixture.h"

namespace {

// Makes an object whose native data is the single byte given, which lets a test tell one object's
// record from another's. The item is filled before the node gets it.
CEditObject* AddObject(CQVXMLNode* parent, char native) {
  auto* node = AddNode(parent, new CEditObject());
  node->m_nWidth = 4000;
  node->m_nHeight = 3000;
  auto* item = new CEditObjectItem;
  item->CreateFromData("Orvik.Document", {BYTE(native)}, SIZE{4000, 3000}, {});
  node->SetItem(item);
  return node;
}

// An empty source gives a graphic that has a size but no picture, the state a sheet is in when its
// picture file was not found.
CEditGraphic* AddPicture(CQVXMLNode* parent, const QString& source) {
  auto* picture = AddNode(parent, new CEditGraphic());
  CCoordMapper mapper;
  if (!source.isEmpty()) {
    // This is EXPECT because ASSERT needs a function that returns void.
    EXPECT_TRUE(picture->LoadFile(source.toStdString(), &mapper));
  }
  // Set after the load, so the dumps show 1000 by 500 whatever size the image has.
  picture->m_nWidth = 1000;
  picture->m_nHeight = 500;
  return picture;
}

class FoSideFileTest : public FoBuildTest {
 protected:
  // The folder and the base name are what side file names are made of: sheet gives sheet-01.bin
  // and so on.
  FoSideFileTest() {
    m_print.m_strDir = CStringW(m_dir.path().toStdU16String());
    m_print.m_strFname = u"sheet";
  }

  // Builds the name field and then the sheet with one builder, as a save does.
  BOOL BuildSheet(CFoTreeBuilder& builder) {
    // Clears the names of an earlier build, so that a test which saves twice counts one save at a
    // time.
    m_print.m_arrPackFiles.clear();
    m_nameField = std::make_unique<CFoBlockContainer>();
    m_flow = std::make_unique<CFoFlow>();
    // The name field goes first and so takes the lowest numbers. If it fails, the body is not
    // built and m_flow stays empty.
    return builder.BuildFoTree(&m_print.m_kimeiran, m_nameField.get()) &&
           builder.BuildFoTree(&m_print, m_flow.get());
  }

  std::vector<std::string> PackedNames() const {
    std::vector<std::string> names;
    for (const std::string& path : m_print.m_arrPackFiles)
      names.push_back(QDir(m_dir.path()).relativeFilePath(QString::fromStdString(path)).toStdString());
    return names;
  }

  // A small picture file outside the sheet's folder.
  QString PictureSource() {
    // Kept in a folder of its own, so that a picture found beside the sheet must have been written
    // by the build.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = m_sources.filePath("red.png");
    EXPECT_TRUE(image.save(path));
    return path;
  }

  QTemporaryDir m_dir;
  QTemporaryDir m_sources;
  // Both trees outlive BuildSheet, so tests can dump them afterwards; the next build replaces
  // them.
  std::unique_ptr<CFoBlockContainer> m_nameField;
  std::unique_ptr<CFoFlow> m_flow;
};

TEST_F(FoSideFileTest, ObjectsAreNumberedOncePerWriteFromTheNameFieldOn) {
  AddObject(&m_print.m_kimeiran, 'k');
  AddLineEnd(&m_print.m_kimeiran);
  CEditSentence* part = NewSentence();
  for (int i = 0; i < 100; ++i) AddObject(part, 'a');
  AddLineEnd(part);

  // The second write has a new builder and starts at 01 again, so saving twice reuses the names
  // and does not pile up files.
  for (int write = 0; write < 2; ++write) {
    CFoTreeBuilder builder(&m_print);
    ASSERT_TRUE(BuildSheet(builder));
    std::vector<std::string> names = PackedNames();
    ASSERT_EQ(names.size(), 101u);
    EXPECT_EQ(names[0], "sheet-01.bin");
    EXPECT_EQ(names[1], "sheet-02.bin");
    // One object in the name field and 100 in the body make 101 names, and index 99 holds number
    // 100. Numbers are padded to two digits and simply grow longer beyond 99.
    EXPECT_EQ(names[99], "sheet-100.bin");
  }
  EXPECT_EQ(DumpFoFields(m_nameField.get()),
            "fo:block-container\n"
            "  fo:block line=71\n"
            "    fo:instream-foreign-object\n"
            "      object width=4000 height=3000 data=sheet-01.bin\n"
            "    fo:inline face=A size=371\n");
}

TEST_F(FoSideFileTest, ObjectFileHoldsTheItemsRecordByteForByte) {
  CEditSentence* part = NewSentence();
  CEditObject* node = AddObject(part, 'x');
  AddLineEnd(part);
  CFoTreeBuilder builder(&m_print);
  ASSERT_TRUE(BuildSheet(builder));

  QFile file(m_dir.filePath("sheet-01.bin"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  // The expected bytes come from serializing the same item directly, so the file may hold nothing
  // before or after the record.
  const Bytes expected = StoreBytes([&](CArchive& ar) { node->m_pItem->Serialize(ar); });
  EXPECT_EQ(Bytes(written.begin(), written.end()), expected);
}

// An item and a node without one write the records that object files have always held.
TEST_F(FoSideFileTest, ObjectFilesHoldTheRecordsAsEver) {
  CEditSentence* part = NewSentence();
  auto* item = new CEditObjectItem;
  FillSampleItem(*item);
  AddNode(part, new CEditObject())->SetItem(item);
  // A node without an item still takes a number and gets a file.
  AddNode(part, new CEditObject());
  AddLineEnd(part);
  CFoTreeBuilder builder(&m_print);
  ASSERT_TRUE(BuildSheet(builder));
  auto fileBytes = [&](const char* name) {
    QFile file(m_dir.filePath(name));
    // A file that cannot be opened gives empty bytes, so its absence shows up as a failed
    // comparison.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return Bytes(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(fileBytes("sheet-01.bin"), SampleItemRecord());
  EXPECT_EQ(fileBytes("sheet-02.bin"), NoItemRecord());
}

TEST_F(FoSideFileTest, UnwritableFolderFailsTheBuildAndListsNothing) {
  // This folder is never created, so opening a file in it fails without any change of permissions.
  m_print.m_strDir = CStringW(m_dir.filePath("missing").toStdU16String());
  CEditSentence* part = NewSentence();
  AddObject(part, 'x');
  AddLineEnd(part);
  CFoTreeBuilder builder(&m_print);
  EXPECT_FALSE(BuildSheet(builder));
  EXPECT_NE(builder.GetError().str().find(u"the object file cannot be written"), std::u16string::npos);
  EXPECT_TRUE(m_print.m_arrPackFiles.empty());
}

TEST_F(FoSideFileTest, NameFieldAndBodyPicturesGetDifferentFiles) {
  const QString source = PictureSource();
  AddPicture(&m_print.m_kimeiran, source);
  AddLineEnd(&m_print.m_kimeiran);
  CEditSentence* part = NewSentence();
  AddPicture(part, source);
  AddPicture(part, QString());  // its file was missing when the sheet was opened
  AddLineEnd(part);

  CFoTreeBuilder builder(&m_print);
  ASSERT_TRUE(BuildSheet(builder));
  // Both pictures come from the same source file, yet they are written separately. The extension
  // follows the source, and the picture without data is not listed.
  EXPECT_EQ(PackedNames(), (std::vector<std::string>{"sheet-01.png", "sheet-02.png"}));
  EXPECT_TRUE(QFile::exists(m_dir.filePath("sheet-02.png")));
  EXPECT_FALSE(QFile::exists(m_dir.filePath("sheet-03.img")));
  // The empty picture takes number 03 and the extension img for its message, although no such file
  // is written. The build goes on, and its element gets an empty src.
  EXPECT_EQ(builder.GetWarnings(), (std::vector<CStringW>{CStringW(u"イメージの保存に失敗しました。\n\n") +
                                                          CStringW(m_dir.filePath("sheet-03.img").toStdU16String())}));
  EXPECT_EQ(DumpFoFields(m_flow.get()),
            "fo:flow\n"
            "  fo:block-container\n"
            "    fo:initial-property-set line=71 letter=0\n"
            "    fo:block line=71\n"
            "      fo:external-graphic width=1000 height=500 src=sheet-02.png\n"
            "      fo:external-graphic width=1000 height=500 src=\n"
            "      fo:inline face=A size=371\n");
}

// A float inside a line is written after the line's block, and read back there: its picture
// takes its number after the line's pictures, so that a sheet read back writes the same names.
TEST_F(FoSideFileTest, PicturesAreNumberedInTheOrderOfTheFile) {
  const QString source = PictureSource();
  CEditSentence* part = NewSentence();
  AddText(part, u"a");
  auto* floating = AddNode(part, new CEditFloat());
  floating->m_floatDim.m_nAreaWidth = 3000;
  AddPicture(floating, source);
  AddLineEnd(floating);
  AddPicture(part, source);
  AddLineEnd(part);

  CFoTreeBuilder builder(&m_print);
  ASSERT_TRUE(BuildSheet(builder));
  // The float comes second in the sheet's line, ahead of the other picture, yet its picture has
  // number 02 because its element follows the line's block here.
  EXPECT_EQ(DumpFoFields(m_flow.get()),
            "fo:flow\n"
            "  fo:block-container\n"
            "    fo:initial-property-set line=71 letter=0\n"
            "    fo:block line=71\n"
            "      fo:inline face=A size=371 'a'\n"
            "      fo:external-graphic width=1000 height=500 src=sheet-01.png\n"
            "      fo:inline face=A size=371\n"
            "    fo:float width=3000 side=0\n"
            "      fo:block line=71\n"
            "        fo:external-graphic width=1000 height=500 src=sheet-02.png\n"
            "        fo:inline face=A size=371\n");
}

// Unlike a picture without data, one that has data but cannot be stored stops the build. The
// message then names the path and adds the system's reason in brackets.
TEST_F(FoSideFileTest, PictureThatCannotBeWrittenFailsWithTheMessage) {
  m_print.m_strDir = CStringW(m_dir.filePath("missing").toStdU16String());
  CEditSentence* part = NewSentence();
  AddPicture(part, PictureSource());
  AddLineEnd(part);
  CFoTreeBuilder builder(&m_print);
  EXPECT_FALSE(BuildSheet(builder));
  const QString path = QDir(m_dir.filePath("missing")).filePath("sheet-01.png");
  EXPECT_EQ(builder.GetUserMessage(), CStringW(u"イメージの保存に失敗しました。\n\n") + CStringW(path.toStdU16String()) +
                                          CStringW(u"（ファイルが見つかりません）"));
  EXPECT_TRUE(m_print.m_arrPackFiles.empty());
}

}  // namespace
