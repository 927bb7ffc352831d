/*
 * Checks the page-break element, whose single child is a grey text mark, and the archiving of the
 * text box CEditGai beside it. Init has to run before the mark exists, and Measure and Arrange
 * before a Draw is compared. The mark is drawn on screen but not when printing, and typing onto it
 * through the caret changes neither the text nor the undo record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "elements/EditGai.h"
#include "elements/EditKaiPage.h"
#include "model/CoordMapper.h"
#include "model/EditBox.h"
#include "model/EditCR.h"
#include "tests/support/Bytes.h"
#include "tests/support/EditSession.h"
#include "tests/support/RecordingBackend.h"

namespace {

// Looks for a call whose whole text is equal, so a mark drawn in several pieces would not be
// found.
bool DrewText(const CRecordingDC& dc, const std::u16string& text) {
  const auto& calls = const_cast<CRecordingDC&>(dc).Recorder().Calls();
  return std::any_of(calls.begin(), calls.end(), [&](const DC_CALL& c) { return c.text == text; });
}

void Layout(CEditSentence& sentence, CDC& dc, CCoordMapper& mapper) {
  EDIT_LAYOUT_PARAM measure{};
  measure.nWidth = 10000;
  measure.nPageHeight = 25000;
  sentence.Measure(&dc, &mapper, &measure);
  EDIT_LAYOUT_PARAM arrange{};
  arrange.nX = 1000;
  arrange.nY = 2000;
  arrange.nPage = 1;
  sentence.Arrange(&arrange, 0);
}

TEST(EditKaiPageTest, InitGivesTheGreyEightPointMark) {
  CEditKaiPage page;
  EXPECT_EQ(page.m_nType, NTYPE_EDITKAIPAGE);
  // The constructor leaves the page empty; only Init adds the mark.
  EXPECT_EQ(page.GetChildCount(), 0);
  page.Init();
  ASSERT_EQ(page.GetChildCount(), 1);
  auto* mark = dynamic_cast<CEditCR*>(page.GetChildAt(0));
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->m_strText, CStringW(u"----- 改ページ -----"));
  EXPECT_EQ(mark->m_crColor, COLORREF(0x808080));
  // Eight points in hundredths of a millimetre: 8 × 2540 / 72 is 282.2, cut to 282. A negative
  // lfHeight asks for that character height rather than a cell height.
  EXPECT_EQ(mark->m_lf->lfHeight, -282);
}

TEST(EditKaiPageTest, MarkTakesALineOnScreenAndNothingOnPaper) {
  CEditKaiPage page;
  page.Init();
  CRecordingDC dc;
  CCoordMapper mapper;
  Layout(page, dc, mapper);
  ASSERT_EQ(page.GetBoxCount(), 1);
  EXPECT_EQ(page.GetBox(0)->GetLineCount(), 1);
  EXPECT_GT(page.m_nHeight, 0);

  page.Draw(&dc, &mapper, nullptr);
  EXPECT_TRUE(DrewText(dc, u"----- 改ページ -----"));

  dc.Recorder().Clear();
  // The page is not laid out again. Only the printing flag differs from the draw above, so it is
  // Draw itself that leaves the mark out.
  dc.Recorder().m_bPrinting = true;
  page.Draw(&dc, &mapper, nullptr);
  EXPECT_TRUE(dc.Recorder().Calls().empty());
}

TEST(EditKaiPageTest, TextBoxAndPageBreakTravelUnderTheirOwnClassNames) {
  CEditGai box;
  EXPECT_EQ(box.m_nType, NTYPE_EDITGAI);
  box.AppendLineEnd();
  ASSERT_EQ(box.GetChildCount(), 1);
  EXPECT_NE(dynamic_cast<CEditCR*>(box.GetChildAt(0)), nullptr);
  EXPECT_TRUE(box.GetChildAt(0)->m_strText.IsEmpty());

  CEditKaiPage page;
  page.Init();
  for (CEditSentence* node : {static_cast<CEditSentence*>(&box), static_cast<CEditSentence*>(&page)}) {
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(node); });
    std::unique_ptr<CObject> loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.reset(ar.ReadObject()); });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetRuntimeClass(), node->GetRuntimeClass());
    auto* copy = static_cast<CEditSentence*>(loaded.get());
    EXPECT_EQ(copy->m_nType, node->m_nType);
    EXPECT_EQ(copy->GetChildCount(), 1);
    // Storing the copy again and comparing bytes also covers the stored fields that have no check
    // of their own here.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(copy); }), bytes);
  }
}

// The writer keeps nothing of a page break but the break: text and line ends typed onto its
// mark are refused, and nothing is recorded.
class EditKaiPageTypingTest : public EditSessionTest {};

TEST_F(EditKaiPageTypingTest, NothingIsTypedOntoTheMark) {
  auto* page = new CEditKaiPage;
  page->Init();
  m_root->AppendChild(page);
  // Each insertion below is called on the node the caret stands in, so the caret must be on the
  // mark itself and not on the page.
  m_caret.m_pCaretNode = page->GetEditChildAt(0);
  EXPECT_FALSE(m_caret.m_pCaretNode->InsertNode(&m_caret, CStringW(u"x"), m_undo.get()));
  EXPECT_FALSE(m_caret.m_pCaretNode->InsertText(&m_caret, CStringW(u"xy"), m_undo.get()));
  EXPECT_FALSE(m_caret.m_pCaretNode->InsertTextA(&m_caret, "z", m_undo.get()));
  EXPECT_FALSE(m_caret.m_pCaretNode->InsertLineBreak(&m_caret, m_undo.get()));
  ASSERT_EQ(page->GetChildCount(), 1);
  EXPECT_EQ(page->GetChildAt(0)->m_strText, CStringW(u"----- 改ページ -----"));
  // A refused insertion must not leave a step behind, or the next undo would appear to do nothing.
  EXPECT_EQ(m_undo->GetCount(), 0);
}

}  // namespace
