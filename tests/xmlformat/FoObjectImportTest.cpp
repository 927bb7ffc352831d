/*
 * Imports one-line sheets whose objects or pictures point at side files, and checks what becomes
 * of those references. A document string goes through Import, which fills the fixture's tree, its
 * record of item paths, its warnings and its error text. A good file gives a node and an entry in
 * the extracted-file list; a missing, malformed or misplaced one leaves the import successful but
 * adds a warning and no entry. Side files have to be written before Import runs.
 */
#include <gtest/gtest.h>

#include "tests/xmlformat/FoImportFixture.h"

namespace {

// The object stands between two one-letter runs, so a dump shows what took its place and that
// reading went on behind it. The name is spliced into the attribute unescaped, so it must hold no
// quote, ampersand or angle bracket.
std::u16string ObjectDocument(const std::u16string& data) {
  return FoFlowDocument(u"<fo:block-container><fo:block><fo:inline>a</fo:inline><fo:instream-foreign-object>"
                        u"<object data=\"" + data + u"\" width=\"20mm\" height=\"10mm\"/></fo:instream-foreign-object>"
                        u"<fo:inline>b</fo:inline></fo:block></fo:block-container>");
}

TEST_F(FoImportTest, AnObjectIsReadFromItsSideFileAndRecorded) {
  WriteSideFile("sheet-01.bin", 77);
  ASSERT_TRUE(Import(ObjectDocument(u"sheet-01.bin"))) << FoUtf8(m_error);
  EXPECT_EQ(Dump(),
            "CEditPrint\n"
            "  CEditSentence\n"
            "    text a\n"
            "    CEditNode\n"
            "    text b\n"
            "    CR\n");
  auto* object = dynamic_cast<CEditNode*>(m_root.GetChildAt(0)->GetChildAt(1));
  ASSERT_TRUE(object);
  // The 77 given to WriteSideFile comes back here, which proves that the file's content was read
  // and not just its name.
  EXPECT_EQ(object->m_nReserved, 77);
  // Lengths are kept in hundredths of a millimetre, so 20mm becomes 2000.
  EXPECT_EQ(object->m_nAreaWidth, 2000);
  EXPECT_EQ(object->m_nAreaHeight, 1000);
  CStringW path(SideFile("sheet-01.bin").toStdU16String());
  ASSERT_EQ(m_items.m_paths.size(), 1u);
  EXPECT_EQ(m_items.m_paths[0], path);
  ASSERT_EQ(m_root.m_arrExtractedFiles.size(), 1u);
  // This list holds the path as bytes in the file system's encoding, whereas the item paths above
  // are wide strings.
  EXPECT_EQ(m_root.m_arrExtractedFiles[0], QFile::encodeName(SideFile("sheet-01.bin")).toStdString());
  EXPECT_TRUE(m_warnings.empty());
}

TEST_F(FoImportTest, AMissingObjectGivesALineEndAndOneWarning) {
  ASSERT_TRUE(Import(ObjectDocument(u"sheet-02.bin")));
  EXPECT_EQ(Dump(),
            "CEditPrint\n"
            "  CEditSentence\n"
            "    text a\n"
            "    CR\n"
            "    text b\n"
            "    CR\n");
  ASSERT_EQ(m_warnings.size(), 1u);
  EXPECT_GE(m_warnings[0].Find(u"sheet-02.bin"), 0);
  EXPECT_TRUE(m_root.m_arrExtractedFiles.empty());
}

// A side file that opens but holds no picture or no object record is the sheet's no more: it
// is reported, and not listed among the files that may go with the sheet.
TEST_F(FoImportTest, SideFilesThatDoNotReadAreReportedAndNotRecorded) {
  QFile note(SideFile("victim.txt"));
  ASSERT_TRUE(note.open(QIODevice::WriteOnly));
  note.write("a note, not a picture\n");
  note.close();
  QFile shortRecord(SideFile("short.bin"));
  ASSERT_TRUE(shortRecord.open(QIODevice::WriteOnly));
  shortRecord.write("ab");  // the record is a LONG
  shortRecord.close();
  ASSERT_TRUE(Import(FoFlowDocument(u"<fo:block-container><fo:block>"
                                    u"<fo:external-graphic src=\"victim.txt\" width=\"10mm\" height=\"5mm\"/>"
                                    u"<fo:instream-foreign-object><object data=\"short.bin\" width=\"20mm\" "
                                    u"height=\"10mm\"/></fo:instream-foreign-object>"
                                    u"<fo:inline>b</fo:inline></fo:block></fo:block-container>")))
      << FoUtf8(m_error);
  // The two failures leave different marks: the picture keeps its node, while the object is
  // replaced by a line end that splits the line.
  EXPECT_EQ(Dump(),
            "CEditPrint\n"
            "  CEditSentence\n"
            "    CEditGraphic\n"
            "    CR\n"
            "    text b\n"
            "    CR\n");
  ASSERT_EQ(m_warnings.size(), 2u);
  EXPECT_EQ(FoUtf8(m_warnings[0]), SideFile("victim.txt").toStdString() + " は壊れているか形式が違うため読み込めませんでした。");
  EXPECT_EQ(FoUtf8(m_warnings[1]), SideFile("short.bin").toStdString() + " は壊れているか形式が違うため読み込めませんでした。");
  EXPECT_TRUE(m_root.m_arrExtractedFiles.empty());
}

class FoUnsafeNameTest : public FoImportTest, public ::testing::WithParamInterface<const char16_t*> {};

// Each name would reach a file that exists: inside the folder, above it or elsewhere.
TEST_P(FoUnsafeNameTest, NothingOutsideTheFolderIsOpenedOrRecorded) {
  QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
  // The files are there so that the warning below must come from the form of the name and not from
  // a missing file.
  WriteSideFile("sub/inner.bin", 1);
  WriteSideFile("x.bin", 2);
  ASSERT_TRUE(Import(ObjectDocument(GetParam())));
  EXPECT_TRUE(m_items.m_paths.empty());
  EXPECT_TRUE(m_root.m_arrExtractedFiles.empty());
  ASSERT_EQ(m_warnings.size(), 1u);
  EXPECT_EQ(m_warnings[0].str(), std::u16string(GetParam()) + u" はシートと同じフォルダーにないため読み込めませんでした。");
  EXPECT_EQ(m_root.GetChildAt(0)->GetChildCount(), 4);  // a, the object's line end, b, the block's line end
}

// ./x.bin leads to the x.bin in the sheet's own folder and is still turned away, so a bare file
// name is what counts, not where the path ends up. Backslashes and a drive prefix are refused on
// platforms that take them as plain characters too.
INSTANTIATE_TEST_SUITE_P(Names, FoUnsafeNameTest,
                         ::testing::Values(u"", u".", u"..", u"sub/inner.bin", u"sub\\inner.bin", u"../x.bin",
                                           u"./x.bin", u"/etc/hostname", u"C:x.bin", u"C:\\x.bin"));

}  // namespace
