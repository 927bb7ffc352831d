/*
 * Checks the nodes that print question numbers, CEditDmonno for major and CEditMonno for minor
 * ones, and the sheet functions that deal with all of them at once. A number node stores a style
 * code but no number: Measure reads the number from the enclosing question sentence, writes the
 * text and sizes the frame, Arrange then places both, and Draw outputs them. That order is
 * required in the drawing tests. Writing direction comes from two places, the global
 * g_bVerticalWriting for the font and the mapper's m_bVertical for the text. A second fixture
 * tests the sheet's search for tables too wide for a column.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "elements/EditDmonno.h"
#include "elements/EditMonno.h"
#include "elements/EditPrint.h"
#include "elements/EditTable.h"
#include "model/CoordMapper.h"
#include "model/EditCR.h"
#include "model/EditSentence.h"
#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"
#include "tests/support/Bytes.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/StringWPrint.h"

namespace {

// With the fake metrics a wide character of the default 10.5 pt font (height -371) is 371
// wide and every line is 370 high.
constexpr int kWide = 371;
constexpr int kLineHeight = 370;

// LOGFONTA stores the face name as ANSI bytes, so the expected names go through WideToAnsi before
// they are compared.
std::string Face(const CEditNode& node) { return node.m_lf->lfFaceName; }
std::string Ansi(const char16_t* text) { return WideToAnsi(text); }

class EditQuestionNumberTest : public ::testing::Test {
 protected:
  // g_bVerticalWriting is global and would leak into later tests. The member initializer saves it
  // before the test body runs, and TearDown restores it even when an ASSERT ends the test early.
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }

  // A question sentence of the numbers given, holding the number node.
  template <class T>
  T* AddNumber(int nFormat, int nMajor, int nMinor) {
    auto* number = new T(nFormat);
    // The number node is made a child of the sentence because Measure takes kind, major and minor
    // from there.
    auto* sentence = new CEditSentence;
    sentence->m_nKind = CEditSentence::KindQuestion;
    sentence->m_nMajor = nMajor;
    sentence->m_nMinor = nMinor;
    sentence->AppendChild(number);
    sentence->AppendChild(new CEditCR);
    m_sheet.AppendChild(sentence);
    return number;
  }

  void Measure(CEditNode& node, int nLetterSpacing = 0) {
    EDIT_LAYOUT_PARAM param{};
    param.nLetterSpacing = nLetterSpacing;
    node.Measure(&m_dc, &m_mapper, &param);
  }

  void Arrange(CEditNode& node, int x, int y) {
    EDIT_LAYOUT_PARAM param{};
    param.nX = x;
    param.nY = y;
    node.Arrange(&param, 0);
  }

  const int m_bSavedVertical = g_bVerticalWriting;
  CEditPrint m_sheet;
  CRecordingDC m_dc;
  CCoordMapper m_mapper;
};

TEST_F(EditQuestionNumberTest, TheStyleChoosesTheFace) {
  CEditDmonno framed(2);
  EXPECT_EQ(Face(framed), Ansi(u"ＭＳ 明朝"));
  EXPECT_EQ(framed.m_lf->lfHeight, -371);
  framed.SetLogFontHeight(-500);
  framed.SetFormat(8);
  EXPECT_EQ(framed.m_lf->lfHeight, -500);  // Mincho styles keep the size
  EXPECT_EQ(framed.m_nFontSize, 500);

  CEditMonno bracketed(0);
  bracketed.SetLogFontHeight(-500);
  // Unlike the Mincho styles above, this Gothic style resets the height, from -500 back to -371.
  bracketed.SetFormat(4);
  EXPECT_EQ(Face(bracketed), Ansi(u"ＭＳ Ｐゴシック"));
  EXPECT_EQ(bracketed.m_lf->lfHeight, -371);
  EXPECT_EQ(bracketed.m_lf->lfEscapement, 0);

  // The global is read when SetFormat runs, so it has to be set first. Vertical fonts take the "@"
  // face, and the escapement is in tenths of a degree: 2700 is 270 degrees.
  g_bVerticalWriting = 1;
  bracketed.SetFormat(77);
  EXPECT_EQ(Face(bracketed), Ansi(u"@ＭＳ ゴシック"));
  EXPECT_EQ(bracketed.m_lf->lfEscapement, 2700);
  EXPECT_EQ(bracketed.m_lf->lfOrientation, 2700);
  bracketed.SetFormat(11);
  EXPECT_EQ(Face(bracketed), Ansi(u"@ＭＳ 明朝"));
}

TEST_F(EditQuestionNumberTest, EachLayoutWritesTheSentenceNumber) {
  CEditDmonno* major = AddNumber<CEditDmonno>(1, 7, 0);
  CEditMonno* minor = AddNumber<CEditMonno>(1, 3, 7);
  Measure(*major);
  Measure(*minor);
  // Style 1 gives narrow digits in parentheses in horizontal text, with a wide space in front of a
  // minor number. Vertical text takes full-width forms instead, with one more space in each case.
  EXPECT_EQ(major->m_strText, CStringW(u"(7)"));
  EXPECT_EQ(minor->m_strText, CStringW(u"\u3000(7)"));

  // The text follows the mapper's direction; g_bVerticalWriting is left alone here.
  m_mapper.m_bVertical = 1;
  Measure(*major);
  Measure(*minor);
  EXPECT_EQ(major->m_strText, CStringW(u"\u3000（７）"));
  EXPECT_EQ(minor->m_strText, CStringW(u"\u3000（７）\u3000"));

  // A renumbered question measures its number again.
  m_mapper.m_bVertical = 0;
  Measure(*major);
  const int narrow = major->m_nWidth;
  // The sentence does not tell its number node about the change; the new text appears because each
  // Measure reads the sentence again.
  static_cast<CEditSentence*>(major->GetParent())->m_nMajor = 12;
  Measure(*major);
  EXPECT_EQ(major->m_strText, CStringW(u"(12)"));
  EXPECT_GT(major->m_nWidth, narrow);
}

TEST_F(EditQuestionNumberTest, ANumberOutsideAQuestionKeepsItsFont) {
  CEditSentence box;
  // With this type the sentence is no question to the number node, so style 9 writes its brackets
  // with nothing between them. The font is copied first and compared byte by byte afterwards, to
  // catch a change in any field.
  box.m_nType = NTYPE_EDITGAI;
  auto* number = new CEditDmonno(9);
  box.AppendChild(number);
  const LOGFONTA font = *number->m_lf;
  Measure(*number);
  EXPECT_EQ(number->m_strText, CStringW(u"［］"));
  EXPECT_EQ(std::memcmp(&font, &*number->m_lf, sizeof font), 0);

  CEditMonno alone(8);
  Measure(alone);
  EXPECT_TRUE(alone.m_strText.IsEmpty());
  // A node without a parent has no text, yet its width is 1 and not 0.
  EXPECT_EQ(alone.m_nWidth, 1);
}

TEST_F(EditQuestionNumberTest, TheFrameLeavesTheSpacesAndTheLetterSpacingOut) {
  CEditMonno* minor = AddNumber<CEditMonno>(2, 1, 5);
  Measure(*minor, 50);
  EXPECT_EQ(minor->m_strText, CStringW(u"\u3000５"));
  // The text is a space and one digit: 2 × 371 + 50 = 792 wide. The frame skips the space, so it
  // starts 371 in, and it is 371 wide because the 50 of letter spacing is left out.
  EXPECT_EQ(minor->m_nWidth, 2 * kWide + 50);
  EXPECT_EQ(minor->m_nBoxInset, kWide);
  EXPECT_EQ(minor->m_nBoxWidth, kWide);
  EXPECT_EQ(minor->m_nBoxHeight, kLineHeight);
  Arrange(*minor, 1000, 2000);
  // Only the horizontal place is worked out from the arguments. The top is taken from m_rcInk, so
  // the test says that the frame starts at the top of the ink, not where that is.
  const RECT expected{1000 + kWide, minor->m_rcInk.top, 1000 + 2 * kWide, minor->m_rcInk.top + kLineHeight};
  EXPECT_EQ(minor->m_rcBox.left, expected.left);
  EXPECT_EQ(minor->m_rcBox.top, expected.top);
  EXPECT_EQ(minor->m_rcBox.right, expected.right);
  EXPECT_EQ(minor->m_rcBox.bottom, expected.bottom);

  CEditDmonno* twoDigits = AddNumber<CEditDmonno>(2, 12, 0);
  Measure(*twoDigits);
  // A major number has no leading space in horizontal text, so its frame starts at 0 and spans
  // both digits, 2 × 371 = 742.
  EXPECT_EQ(twoDigits->m_nBoxInset, 0);
  EXPECT_EQ(twoDigits->m_nBoxWidth, 2 * kWide);
}

TEST_F(EditQuestionNumberTest, AVerticalFrameHoldsOnlyTheKanji) {
  // Both switches are set so that font and text agree on the direction.
  g_bVerticalWriting = 1;
  m_mapper.m_bVertical = 1;
  CEditMonno* minor = AddNumber<CEditMonno>(2, 1, 5);
  Measure(*minor);
  EXPECT_EQ(minor->m_strText, CStringW(u"\u3000五\u3000"));
  EXPECT_EQ(minor->m_nBoxInset, kWide);
  EXPECT_EQ(minor->m_nBoxWidth, kWide);

  CEditMonno* noDigits = new CEditMonno(2);
  m_sheet.AppendChild(noDigits);  // outside a sentence: the text is one space
  Measure(*noDigits);
  // The single space counts as the inset, which leaves a frame of width 0 rather than a negative
  // one.
  EXPECT_EQ(noDigits->m_nBoxInset, kWide);
  EXPECT_EQ(noDigits->m_nBoxWidth, 0);
}

TEST_F(EditQuestionNumberTest, DrawsMagentaOnScreenAndBlackOnPaperWithTheFrame) {
  CEditMonno* minor = AddNumber<CEditMonno>(2, 1, 5);
  Measure(*minor);
  Arrange(*minor, 1000, 2000);
  for (bool printing : {false, true}) {
    // The recorder collects calls, so it has to be emptied before each pass for the count of 2 to
    // hold.
    m_dc.Recorder().Clear();
    m_dc.Recorder().m_bPrinting = printing;
    minor->Draw(&m_dc, &m_mapper, nullptr);
    const COLORREF colour = printing ? 0x000000 : 0xFF00FF;
    const std::vector<DC_CALL>& calls = m_dc.Recorder().Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "Text");
    EXPECT_EQ(calls[0].textColor, colour);
    EXPECT_EQ(calls[1].name, "Rectangle");
    EXPECT_EQ(calls[1].penColor, colour);
    // A hollow brush keeps the rectangle, drawn after the text, from painting over it.
    EXPECT_EQ(calls[1].brushStyle, UINT(BS_HOLLOW));
    // The recorder holds device coordinates, so the logical box is converted with the same mapper
    // that Draw used.
    RECT device = minor->m_rcBox;
    m_mapper.LPtoDPRect(&device);
    EXPECT_EQ(calls[1].points[0].x, device.left);
    EXPECT_EQ(calls[1].points[1].x, device.right);
  }
  // A node hidden with the value 2 draws neither its text nor its frame.
  m_dc.Recorder().Clear();
  minor->m_bHidden = 2;
  minor->Draw(&m_dc, &m_mapper, nullptr);
  EXPECT_TRUE(m_dc.Recorder().Calls().empty());
}

TEST_F(EditQuestionNumberTest, OtherStylesDrawNoFrame) {
  CEditDmonno* major = AddNumber<CEditDmonno>(3, 1, 0);
  Measure(*major);
  Arrange(*major, 0, 0);
  major->Draw(&m_dc, &m_mapper, nullptr);
  // The list is indexed below, so a wrong size has to end the test here.
  ASSERT_EQ(m_dc.Recorder().Calls().size(), 1u);
  EXPECT_EQ(m_dc.Recorder().Calls()[0].name, "Text");
}

// A sequence stored from outside 1 to 3 lays out as 0: the question text already shows the number.
TEST_F(EditQuestionNumberTest, OtherPartsHideTheirNumbersWhileEveryQuestionIsFollowedByThem) {
  CEditDmonno* question = AddNumber<CEditDmonno>(0, 1, 0);
  CEditDmonno* field = AddNumber<CEditDmonno>(0, 1, 0);
  static_cast<CEditSentence*>(field->GetParent())->m_nKind = CEditSentence::KindAnswerField;
  // The order 4, then 1 matters: the second pass shows that a layout clears the hidden mark the
  // first one set. The hidden number still gets its text "[1]", so hiding affects the flag and not
  // the content.
  for (int sequence : {4, 1}) {
    m_sheet.m_nFieldSequence = sequence;
    m_sheet.Measure(&m_dc, &m_mapper, nullptr);
    EXPECT_EQ(question->m_bHidden, 0);
    EXPECT_EQ(field->m_bHidden, sequence == 4 ? 2 : 0);
    EXPECT_EQ(field->m_strText, CStringW(u"[1]"));
  }
}

TEST_F(EditQuestionNumberTest, TheRecordIsTheCodeThenTheCharacter) {
  CEditMonno minor(13);
  minor.SetText(u"x");
  // WriteObject puts the class name in front of the record, which lets ReadObject create the right
  // class later. The direct Serialize call below writes the record alone, so its offsets start at
  // 0.
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&minor); });
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("CEditMonno"), std::string::npos);

  Bytes record = StoreBytes([&](CArchive& ar) { minor.Serialize(ar); });
  LONG code = 0;
  std::memcpy(&code, record.data(), sizeof code);
  EXPECT_EQ(code, 13);
  // The qualified call skips CEditMonno's override and gives the base record for comparison. The
  // full record has to be the same bytes after the 4 bytes of the code.
  const Bytes character = StoreBytes([&](CArchive& ar) { minor.CEditChar::Serialize(ar); });
  EXPECT_EQ(Bytes(record.begin() + 4, record.end()), character);

  std::unique_ptr<CObject> loaded;
  LoadBytes(bytes, [&](CArchive& ar) { loaded.reset(ar.ReadObject()); });
  auto* copy = dynamic_cast<CEditMonno*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_nFormat, 13);
  EXPECT_EQ(copy->m_nType, NTYPE_EDITMONNO);
  EXPECT_EQ(Face(*copy), Face(minor));
  EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CEditChar)));
}

TEST_F(EditQuestionNumberTest, TheSheetSetsAndReadsTheStylesOfAllNumbers) {
  // The result is -1 while the sheet holds no number of that kind.
  EXPECT_EQ(m_sheet.GetMajorNumberFormat(), -1);
  EXPECT_EQ(m_sheet.GetMinorNumberFormat(), -1);
  auto* direct = new CEditDmonno(5);
  m_sheet.AppendChild(direct);  // the root's own children are not looked at
  CEditDmonno* first = AddNumber<CEditDmonno>(3, 1, 0);
  CEditMonno* minor = AddNumber<CEditMonno>(4, 1, 1);
  // This number sits one level deeper, in a cell, to show that the setters go down through the
  // whole sentence.
  auto* nested = new CEditNode(NTYPE_EDITCELL);
  auto* deep = new CEditDmonno(7);
  nested->AppendChild(deep);
  minor->GetParent()->AppendChild(nested);
  EXPECT_EQ(m_sheet.GetMajorNumberFormat(), 3);
  EXPECT_EQ(m_sheet.GetMinorNumberFormat(), 4);

  // The marks are cleared first, so finding them set afterwards proves that changing the style
  // asks for a new measurement.
  first->m_bNeedsMeasure = deep->m_bNeedsMeasure = 0;
  m_sheet.SetAllMajorNumberFormat(9);
  EXPECT_EQ(first->m_nFormat, 9);
  EXPECT_EQ(deep->m_nFormat, 9);
  EXPECT_TRUE(first->m_bNeedsMeasure && deep->m_bNeedsMeasure);
  EXPECT_EQ(direct->m_nFormat, 5);
  // The two kinds are set separately: the minor number keeps style 4 while the major ones change
  // to 9.
  EXPECT_EQ(minor->m_nFormat, 4);
  m_sheet.SetAllMinorNumberFormat(1);
  EXPECT_EQ(m_sheet.GetMinorNumberFormat(), 1);
}

class WideTableTest : public ::testing::Test {
 protected:
  // A4 with 2000 margins: 17000 printable, two columns of (17000 - 500) / 2 = 8250.
  WideTableTest() {
    const RECT margins{2000, 2000, 2000, 2000};
    m_sheet.SetMargins(&margins);
  }
  CEditTable* AddTable(int width) {
    auto* sentence = new CEditSentence;
    auto* table = new CEditTable;
    // The test writes the ink rectangle by hand, so no layout is needed and the width is exact.
    table->m_rcInk = RECT{1000, 0, 1000 + width, 500};
    sentence->AppendChild(table);
    m_sheet.AppendChild(sentence);
    return table;
  }
  CEditPrint m_sheet;
};

// The limit itself still fits: 8250 does not count, 8251 does. With one column the same table has
// 17000 to fit in, and a column count of 0 gives false. Hiding either the table or the sentence
// around it takes the table out of the search.
TEST_F(WideTableTest, OnlyAVisibleTableWiderThanAColumnCounts) {
  AddTable(8250);
  EXPECT_FALSE(m_sheet.HasTableWiderThanColumn(2));
  CEditTable* wide = AddTable(8251);
  EXPECT_TRUE(m_sheet.HasTableWiderThanColumn(2));
  EXPECT_FALSE(m_sheet.HasTableWiderThanColumn(1));
  EXPECT_FALSE(m_sheet.HasTableWiderThanColumn(0));
  auto* holder = static_cast<CEditNode*>(wide->GetParent());
  holder->m_bHidden = 2;
  EXPECT_FALSE(m_sheet.HasTableWiderThanColumn(2));
  holder->m_bHidden = 0;
  wide->m_bHidden = 2;
  EXPECT_FALSE(m_sheet.HasTableWiderThanColumn(2));
}

}  // namespace
