/*
 * Checks how a points element turns its record into text, lays that text out, draws it and
 * archives it, and how two passes over a sheet put hidden points nodes into question parts.
 * Measure builds m_strText from m_haiten, so the record has to be set before it runs, and Arrange
 * comes after Measure. CRecordingDC keeps the draw calls for the tests to compare. The last two
 * tests build a small CEditPrint tree and run the passes over it with an undo group.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "model/HiddenPointsNode.h"
#include "model/UndoGroup.h"
#include "model/CoordMapper.h"
#include "model/EditSentence.h"
#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"
#include "platform/Font.h"
#include "tests/support/Bytes.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/StringWPrint.h"

namespace {

enum Place { Loose, InMajor, InMinor };

// Form 4 writes 計 only inside a part whose minor number is 0. Forms 0 and 5 write dashes whatever
// the total, and form 3 ignores the fence: both an empty one and 【 yield （.
struct TEXT_CASE {
  int form, each, count, total;
  const char16_t* fence;
  int vertical;
  Place place;
  const char16_t* expected;
};

const TEXT_CASE kTexts[] = {
    {2, 2, 5, 10, u"（", 0, Loose, u"（各2点×5＝10点）"},
    {2, 2, 5, 10, u"（", 1, Loose, u"（各２点×５＝１０点）"},
    {4, 0, 0, 30, u"（", 0, InMajor, u"（計30点）"},
    {4, 0, 0, 30, u"（", 0, InMinor, u"（30点）"},
    {4, 0, 0, 30, u"（", 0, Loose, u"（30点）"},
    {4, 0, 0, 30, u"（", 1, InMajor, u"（計３０点）"},
    {0, 0, 0, 10, u"（", 0, Loose, u"（ --- 点）"},
    {5, 0, 0, 10, u"（", 1, Loose, u"（ --- 点）"},
    {1, 0, 0, 7, u"［", 0, Loose, u"［7点］"},
    {1, 0, 0, 12, u"［", 1, Loose, u"［１２点］"},
    {3, 2, 0, 10, u"", 0, Loose, u"（各2点：計10点）"},
    {3, 2, 0, 10, u"【", 1, Loose, u"（各２点：計１０点）"},
};

class EditHaitenTextTest : public ::testing::TestWithParam<TEXT_CASE> {};

TEST_P(EditHaitenTextTest, MeasureBuildsTheTextOfTheRecord) {
  const TEXT_CASE& c = GetParam();
  CEditSentence part;
  part.m_nMinor = c.place == InMinor ? 2 : 0;
  auto* points = new CEditHaiten;
  // Owns the element only when it stands alone. An appended one belongs to the part, and a second
  // owner would delete it twice.
  std::unique_ptr<CEditHaiten> loose;
  if (c.place == Loose)
    loose.reset(points);
  else
    part.AppendChild(points);
  points->m_haiten.m_nForm = c.form;
  points->m_haiten.m_nEach = c.each;
  points->m_haiten.m_nCount = c.count;
  points->m_haiten.m_nTotal = c.total;
  points->m_haiten.m_strFence = c.fence;
  CRecordingDC dc;
  CCoordMapper mapper;
  mapper.m_bVertical = c.vertical;
  points->Measure(&dc, &mapper, nullptr);
  EXPECT_EQ(points->m_strText, CStringW(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Forms, EditHaitenTextTest, ::testing::ValuesIn(kTexts));

class EditHaitenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    points.m_haiten.m_nForm = 2;
    points.m_haiten.m_nEach = 2;
    points.m_haiten.m_nCount = 5;
    points.m_haiten.m_nTotal = 10;
  }
  // Arrange places what Measure has sized, so changes to the record or to m_bHidden must be made
  // before this call.
  void Layout() {
    points.Measure(&dc, &mapper, nullptr);
    EDIT_LAYOUT_PARAM arrange{};
    arrange.nX = 1000;
    arrange.nY = 2000;
    arrange.nLineAscent = 400;
    points.Arrange(&arrange, 0);
  }
  const std::vector<DC_CALL>& Calls() { return dc.Recorder().Calls(); }

  CEditHaiten points;
  CRecordingDC dc;
  CCoordMapper mapper;
};

TEST_F(EditHaitenTest, ResetGivesTenAndAHalfPointProportionalGothicOfTheDirection) {
  // The constructor reads this global to choose the face, so it is put back at the end for the
  // tests that follow. The checks in between are EXPECTs, which do not leave the function early.
  const int saved = g_bVerticalWriting;
  for (int vertical : {0, 1}) {
    g_bVerticalWriting = vertical;
    CEditHaiten fresh;
    EXPECT_EQ(fresh.m_nType, NTYPE_EDITHAITEN);
    EXPECT_EQ(fresh.m_lf->lfHeight, -371);
    EXPECT_EQ(std::string(fresh.m_lf->lfFaceName), WideToAnsi(vertical ? u"@ＭＳ Ｐゴシック" : u"ＭＳ Ｐゴシック"));
    EXPECT_EQ(fresh.m_haiten.m_nForm, 1);
    EXPECT_EQ(fresh.m_haiten.m_strFence, CStringW(u"（"));
  }
  g_bVerticalWriting = saved;
}

// 10.5 pt is a fake em of 371: six wide characters and five half-width ones, the
// multiplication sign among them.
TEST_F(EditHaitenTest, MeasuresItsTextInItsOwnFontWithHalfWidthDigits) {
  Layout();
  // （各2点×5＝10点） has the wide characters （ 各 点 ＝ 点 ） and the narrow 2 × 5 1 0. Half of 371 is cut
  // to 185, so the width is 2226 + 925 = 3151.
  EXPECT_EQ(points.m_nWidth, 6 * 371 + 5 * (371 / 2));
  // 296 and 74 are four fifths and one fifth of 371, each cut to a whole number, so the height is
  // 370 and not 371.
  EXPECT_EQ(points.m_nHeight, 296 + 74);
}

// No height either: a part's first line, which holds the hidden node, is not made thicker by it.
TEST_F(EditHaitenTest, HiddenMeasuresOneWideAndDrawsNothing) {
  points.m_bHidden = 1;
  Layout();
  EXPECT_EQ(points.m_nWidth, 1);
  EXPECT_EQ(points.m_nHeight, 0);
  EXPECT_EQ(points.m_nAscent, 0);
  points.Draw(&dc, &mapper, nullptr);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(EditHaitenTest, DrawsMagentaOnScreenAndBlackOnPaperInItsOwnFont) {
  Layout();
  // A font of a clearly different height is offered through the draw parameters, so that a draw in
  // the shared font would show up in the recorded lfHeight.
  LOGFONTA other{};
  other.lfHeight = -100;
  CFont shared;
  shared.CreateFontIndirect(&other);
  for (bool printing : {false, true}) {
    dc.Recorder().Clear();
    dc.Recorder().m_bPrinting = printing;
    EDIT_LAYOUT_PARAM draw{};
    draw.hFont = &shared;
    points.Draw(&dc, &mapper, &draw);
    ASSERT_EQ(Calls().size(), 1u);
    const DC_CALL& text = Calls()[0];
    EXPECT_EQ(text.text, u"（各2点×5＝10点）");
    EXPECT_EQ(text.textColor, printing ? COLORREF(0) : COLORREF(0xFF00FF));
    EXPECT_EQ(std::string(text.font.lfFaceName), WideToAnsi(u"ＭＳ Ｐゴシック"));
    // The height goes from hundredths of a millimetre to pixels at 96 per inch: 371 × 96 / 2540 is
    // 14.02, so -14.
    EXPECT_EQ(text.font.lfHeight, -MulDiv(371, 96, 2540));
    // The caller's parameters must still name the shared font afterwards, or whatever is drawn
    // next with them would take this element's font.
    EXPECT_EQ(draw.hFont, &shared);
  }
}

// The record travels in the sheet XML, not in the archive: a pasted element starts afresh.
TEST_F(EditHaitenTest, ArchivesAsACharacterUnderItsOwnClassName) {
  // Measuring first gives m_strText a value, so the comparison after loading is not between two
  // empty strings.
  Layout();
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&points); });
  std::unique_ptr<CObject> loaded;
  LoadBytes(bytes, [&](CArchive& ar) { loaded.reset(ar.ReadObject()); });
  auto* copy = dynamic_cast<CEditHaiten*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_nType, NTYPE_EDITHAITEN);
  EXPECT_EQ(copy->m_strText, points.m_strText);
  EXPECT_EQ(copy->m_haiten.m_nForm, 1);
  copy->Measure(&dc, &mapper, nullptr);
  // The loaded text lasts only until the next Measure, which builds it anew from the fresh record:
  // form 1 with a total of 0.
  EXPECT_EQ(copy->m_strText, CStringW(u"（0点）"));
}

}  // namespace

namespace {

// Every question part that lacks a points node gets its hidden one, the last minor question of
// each major included.
TEST(GiveMissingPartsTest, EveryPartOfEveryQuestionGetsOne) {
  CEditPrint root;
  const int parts[][2] = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 0}};
  for (const auto& numbers : parts) {
    auto* part = new CEditSentence;
    part->m_nKind = CEditSentence::KindQuestion;
    part->m_nMajor = numbers[0];
    part->m_nMinor = numbers[1];
    part->AppendLineBreak();
    root.AppendChild(part);
  }
  CUndoGroup group;
  CEditHaiten::GiveMissingParts(root, group);
  // Child i is matched with parts[i], which holds only while the pass adds its nodes inside the
  // parts and none directly under the root.
  for (int i = 0; i < root.GetChildCount(); ++i) {
    const CQVXMLNode* points = root.GetChildAt(i)->FindDescendant(NTYPE_EDITHAITEN);
    EXPECT_TRUE(points) << parts[i][0] << "." << parts[i][1];
    EXPECT_TRUE(points && IsHiddenPointsNode(points)) << parts[i][0] << "." << parts[i][1];
  }
}

// A question part put in by an edit that did not give it its points asks for the pass over the
// whole sheet, and the sheet counts that pass; one whose edit gave them does not.
TEST(GiveChangedPartsTest, APartThatCameCountsAWholePassUnlessItsEditGaveThePoints) {
  for (const bool bGiven : {false, true}) {
    SCOPED_TRACE(bGiven ? "given" : "not given");
    CEditPrint root;
    auto* part = new CEditSentence;
    part->m_nKind = CEditSentence::KindQuestion;
    part->m_nMajor = 1;
    part->AppendLineBreak();
    root.AppendChild(part);
    CUndoGroup group;
    // The insertion is recorded by hand because AppendChild above was not given the group, and the
    // group is what tells GiveChangedParts which part came.
    group.AddIndexAction(UNDO_INSERT_AT, part, nullptr, 0, &root, 0, 0);
    if (bGiven) root.NotePointsGivenIn(&group);
    CEditHaiten::GiveChangedParts(root, group);
    EXPECT_EQ(root.WholePointsPasses(), bGiven ? 0 : 1);
    // In the given case the group is only marked and no node is really added, so finding none
    // shows that the part was left alone.
    EXPECT_EQ(part->FindDescendant(NTYPE_EDITHAITEN) != nullptr, !bGiven);
  }
}

}  // namespace
