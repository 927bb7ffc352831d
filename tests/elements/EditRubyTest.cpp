/*
 * Checks a ruby node, which stacks a small reading above a base text, through measuring,
 * arranging, drawing, hit testing and storing. The fixture builds one ruby with an empty base and
 * reading; a test fills both and calls Layout, which measures first because arranging needs the
 * ruby's ascent. The wider of the two parts sets the ruby's width, and the reading's height pushes
 * the base down. Most expected positions are offsets from the fixed origin (2000, 3000).
 */
#include <gtest/gtest.h>

#include <memory>

#include "elements/EditRuby.h"
#include "elements/EditRubyBase.h"
#include "elements/EditRubyText.h"
#include "model/FoFlowElements.h"
#include "tests/model/SentenceTestSupport.h"
#include "tests/support/Bytes.h"

namespace {

class EditRubyTest : public ::testing::Test {
 protected:
  // The member initializers have already created both parts when this body runs. The base goes in
  // first and the reading second.
  EditRubyTest() {
    ruby.AppendChild(base);
    ruby.AppendChild(reading);
  }
  void Measure(CEditRuby& node) {
    EDIT_LAYOUT_PARAM param{};
    param.nWidth = 20000;
    node.Measure(&dc, &mapper, &param);
  }
  // On a line whose ascent is the ruby's, at (2000, 3000).
  void Layout() {
    Measure(ruby);
    EDIT_LAYOUT_PARAM param{};
    param.nX = 2000;
    param.nY = 3000;
    // Passing the ruby's own ascent as the line's means no shift to the baseline, so the ruby's
    // top is exactly nY.
    param.nLineAscent = ruby.m_nAscent;
    ruby.Arrange(&param, 0);
  }

  CEditRuby ruby;
  CEditRubyBase* base = new CEditRubyBase;
  CEditRubyText* reading = new CEditRubyText;
  CRecordingDC dc;
  CCoordMapper mapper;
};

TEST_F(EditRubyTest, StandsTheReadingAboveTheBase) {
  CSizedNode* baseText = AddSized(*base, 1000, 1000);  // ascent 800
  CSizedNode* readingText = AddSized(*reading, 600, 500);
  Layout();

  // The reading is 500 high, and everything in the base moves down by that: height 500 + 1000,
  // ascent 500 + 800, base top 3000 + 500.
  EXPECT_EQ(ruby.m_nWidth, 1000);
  EXPECT_EQ(ruby.m_nHeight, 1500);
  EXPECT_EQ(ruby.m_nAscent, 1300);
  EXPECT_EQ(ruby.m_nCenter, 500 + 500);
  EXPECT_EQ(reading->m_nWidth, 1000);  // raised to the base's width
  EXPECT_EQ(ruby.m_rcInk.top, 3000);
  EXPECT_EQ(reading->m_rcHit.left, 2000);
  EXPECT_EQ(reading->m_rcHit.top, 3000);
  EXPECT_EQ(base->m_rcHit.top, 3500);
  EXPECT_EQ(baseText->m_arranged.nY, 3500);
  EXPECT_EQ(readingText->m_arranged.nX, 2000);
}

// The ruby is as wide as its reading; the base moves under it by the reading's alignment.
TEST_F(EditRubyTest, ALongReadingWidensTheRubyAndPlacesTheBaseByItsAlignment) {
  struct Case {
    int align;
    int baseLeft;
  } cases[] = {
      {CBlockLineRelatedProperties::AlignCenter, 2000 + 200},
      {CBlockLineRelatedProperties::AlignRight, 2000 + 400},
      {CBlockLineRelatedProperties::AlignLeft, 2000},
      {CBlockLineRelatedProperties::AlignJustify, 2000},
  };
  CSizedNode* baseText = AddSized(*base, 500);
  AddLineEnd(*base);
  CSizedNode* readingText = AddSized(*reading, 900, 500);
  CEditCR* readingEnd = AddLineEnd(*reading);
  // The base is 500 wide under a reading of 900, so 400 is free: centre moves it by 200, right by
  // 400, left and justify by 0. The reading fills the width and stays at 2000 in each case.
  for (const Case& c : cases) {
    readingEnd->m_nTextAlign = c.align;
    Layout();
    EXPECT_EQ(ruby.m_nWidth, 900) << c.align;
    EXPECT_EQ(ruby.m_rcInk.right, 2900) << c.align;
    EXPECT_EQ(reading->m_rcHit.left, 2000) << c.align;
    EXPECT_EQ(readingText->m_arranged.nX, 2000) << c.align;
    EXPECT_EQ(base->m_rcHit.left, c.baseLeft) << c.align;
    EXPECT_EQ(baseText->m_arranged.nX, c.baseLeft) << c.align;
  }
}

TEST_F(EditRubyTest, AShortReadingIsCentredByItsOwnParagraph) {
  AddSized(*base, 1000);
  AddLineEnd(*base);
  CSizedNode* readingText = AddSized(*reading, 400, 500);
  AddLineEnd(*reading, CBlockLineRelatedProperties::AlignCenter);
  Layout();
  EXPECT_EQ(reading->m_rcHit.left, 2000);
  // The reading box is widened to the base's 1000, so its own centring has 600 to share out and
  // moves the text by 300. The box itself stays at 2000.
  EXPECT_EQ(readingText->m_arranged.nX, 2000 + 300);
}

TEST_F(EditRubyTest, PartsFillingTheWidthExactlyStayOnOneLine) {
  // 8000 + 12000 is exactly the 20000 that Measure passes as the line width, so a break here would
  // mean that an exact fit counts as too wide. The casts give the list a single element type.
  for (CEditNode* part : {static_cast<CEditNode*>(base), static_cast<CEditNode*>(reading)}) {
    AddSized(*part, 8000);
    AddSized(*part, 12000);
    AddLineEnd(*part);
  }
  Layout();
  EXPECT_EQ(base->GetBox(0)->GetLineCount(), 1);
  EXPECT_EQ(reading->GetBox(0)->GetLineCount(), 1);
  EXPECT_EQ(ruby.m_nHeight, 2000);  // a line of 1000 each
}

// A reading's own width folds it where the line is wider or no line width is given; a line
// narrower than that width folds it at the line.
TEST_F(EditRubyTest, AReadingOfItsOwnWidthFoldsAtTheNarrowerOfItAndTheLine) {
  struct Case {
    int room;
    // Three elements of 1000 fold at 2500 into two and one, so 2 lines. At 1500 each stands alone,
    // so 3 lines. A room of 0 means no line width, and the reading's 2500 applies.
    int lines;
  } cases[] = {{0, 2}, {20000, 2}, {1500, 3}};
  AddSized(*base, 1000);
  AddLineEnd(*base);
  for (int k = 0; k < 3; ++k) AddSized(*reading, 1000, 500);
  AddLineEnd(*reading);
  reading->m_nAreaWidth = 2500;
  for (const Case& c : cases) {
    EDIT_LAYOUT_PARAM param{};
    param.nWidth = c.room;
    ruby.Measure(&dc, &mapper, &param);
    ASSERT_TRUE(reading->GetBox(0)) << c.room;
    EXPECT_EQ(reading->GetBox(0)->GetLineCount(), c.lines) << c.room;
  }
}

// A ruby counts as such only with both parts. Although a base with text is there, GetBase returns
// null, the size is 0, and arranging and drawing do nothing.
TEST_F(EditRubyTest, ABaseAloneIsAnEmptyRuby) {
  CEditRuby alone;
  auto* onlyBase = new CEditRubyBase;
  AddText(*onlyBase, u"あ\n");
  alone.AppendChild(onlyBase);
  Measure(alone);
  EXPECT_EQ(alone.m_nWidth, 0);
  EXPECT_EQ(alone.m_nHeight, 0);
  EXPECT_EQ(alone.GetBase(), nullptr);
  EXPECT_EQ(alone.GetFirstCaretChild(), nullptr);
  EDIT_LAYOUT_PARAM param{};
  alone.Arrange(&param, 0);
  alone.Draw(&dc, &mapper, &param);
  EXPECT_TRUE(dc.Recorder().Calls().empty());
}

TEST_F(EditRubyTest, DrawsBothTextsAndTheCaretEntersTheBase) {
  AddText(*base, u"漢\n");
  AddText(*reading, u"かん\n");
  Layout();
  EXPECT_EQ(ruby.GetBase(), base);
  EXPECT_EQ(ruby.GetFirstCaretChild(), base->GetChildAt(0));
  EXPECT_FALSE(base->IsCaretStop());
  EXPECT_FALSE(reading->IsCaretStop());

  ruby.Draw(&dc, &mapper, nullptr);
  std::u16string drawn;
  for (const DC_CALL& call : dc.Recorder().Calls()) drawn += call.text;
  // The base is drawn before the reading, and the line ends add no text.
  EXPECT_EQ(drawn, u"漢かん");
}

TEST_F(EditRubyTest, AClickJustBeforeTheReadingFindsItsFirstCharacter) {
  AddText(*base, u"漢字\n");
  AddText(*reading, u"か\n");
  Layout();
  CEditNode* ka = reading->GetEditChildAt(0);
  const int y = (ka->m_rcInk.top + ka->m_rcInk.bottom) / 2;
  // Starting at -1, which no check expects, shows that the call really writes the value.
  int after = -1;
  // A click 500 to the left still finds the first character, on its near side (0); one 1500 to the
  // left finds nothing.
  EXPECT_EQ(ruby.NodeFromPoint(ka->m_rcInk.left - 500, y, &after), ka);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(ruby.NodeFromPoint(ka->m_rcInk.left - 1500, y, &after), nullptr);

  // Child 1 of the reading is its line end, so a click on the right edge lands behind the last
  // character.
  CEditNode* last = reading->GetEditChildAt(1);
  EXPECT_EQ(ruby.NodeFromPoint(reading->m_rcInk.right, y, &after), last);
  EXPECT_EQ(after, 1);
}

TEST_F(EditRubyTest, HiddenPartsMeasureToNothingAndAreNotHit) {
  AddText(*base, u"漢\n");
  AddText(*reading, u"か\n");
  // The part has to be hidden before the layout, because measuring is what turns its height to 0
  // and leaves the ruby as high as its base.
  reading->m_bHidden = 1;
  Layout();
  EXPECT_EQ(reading->m_nHeight, 0);
  EXPECT_EQ(ruby.m_nHeight, base->m_nHeight);
  CEditNode* ka = reading->GetEditChildAt(0);
  EXPECT_EQ(reading->NodeFromPoint(ka->m_rcHit.left, ka->m_rcHit.top, nullptr), nullptr);
}

TEST_F(EditRubyTest, StoresTheContainerRecordsAndTheFoGroups) {
  AddText(*base, u"漢\n");
  AddText(*reading, u"かん\n");
  ruby.m_nBorderStyle = LS_DOUBLE;
  // m_kasen is written through Modify and read through the arrow operator.
  ruby.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = CKasenRenbanProperties::NumberCircled; });

  CFoInline fo;
  ruby.CopyToFoInline(&fo);
  EXPECT_EQ(fo.m_borderProps.m_nBorderStyle, LS_DOUBLE);
  EXPECT_EQ(fo.m_kasenProps.m_kasen->nNumberStyle, CKasenRenbanProperties::NumberCircled);
  // The copy starts from a new ruby, so the values it shows can only have come through the inline
  // object.
  CEditRuby fromFo;
  fromFo.CopyFromFoInline(&fo);
  EXPECT_EQ(fromFo.m_nBorderStyle, LS_DOUBLE);
  EXPECT_EQ(fromFo.m_kasen->nNumberStyle, CKasenRenbanProperties::NumberCircled);

  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&ruby); });
  std::unique_ptr<CObject> loaded;
  LoadBytes(bytes, [&](CArchive& ar) { loaded.reset(ar.ReadObject()); });
  auto* copy = dynamic_cast<CEditRuby*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetChildCount(), 2);
  EXPECT_NE(copy->GetBase(), nullptr);
  EXPECT_NE(dynamic_cast<CEditRubyText*>(copy->GetChildAt(1)), nullptr);
  // The two characters and the line end make 3 children.
  EXPECT_EQ(copy->GetChildAt(1)->GetChildCount(), 3);
  // Writing the loaded copy again has to give the same bytes, which also covers the fields not
  // compared one by one.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(copy); }), bytes);
}

}  // namespace
