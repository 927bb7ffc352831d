#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/UndoExecutor.h"
#include "tests/model/SentenceTestSupport.h"
#include "tests/support/FakeDocumentServices.h"

// A sentence keeps its measuring while nothing below it changed, and measures again after each
// write that can change its layout, however deep below it the write lands: the tree's and the
// node's own mutators, undo records and their replays all note the change up the parent chain.

namespace {

struct LAYOUT_WRITE {
  const char* name;
  std::function<void(CEditContainer& inner, CEditChar& deep, CEditCR& lineEnd)> apply;
};

std::string WriteName(const ::testing::TestParamInfo<LAYOUT_WRITE>& info) { return info.param.name; }

class LayoutGenerationTest : public ::testing::Test, public CSentenceLayoutFixture {
 protected:
  // sentence: あ [inner: い う line end] え line end
  void SetUp() override {
    AddChar(m_sentence, u'あ');
    m_pInner = new CEditContainer(NTYPE_EDITCELL);
    m_sentence.AppendChild(m_pInner);
    m_pDeep = AddChar(*m_pInner, u'い');
    AddChar(*m_pInner, u'う');
    m_pLineEnd = AddLineEnd(*m_pInner);
    AddChar(m_sentence, u'え');
    AddLineEnd(m_sentence);
    Measure(m_sentence, {});
  }

  // The boxes are made afresh by each measuring and kept when the measuring is skipped: a mark
  // left on the box tells which.
  bool MeasuredAgain() {
    constexpr LONG kMark = 4711;
    m_sentence.GetBox(0)->m_props.m_nReserved1 = kMark;
    Measure(m_sentence, {});
    return m_sentence.GetBox(0)->m_props.m_nReserved1 != kMark;
  }

  void ExpectTheCheckFindsAWriteThatWasNotNoted() {
    static int missed = 0;
    missed = 0;
    CMeasureRecord::CheckGenerations([](const CEditNode&) { ++missed; });
    m_pDeep->RequestMeasure();
    const bool fingerprinted = MeasuredAgain();
    const bool keptWhileUnchanged = !MeasuredAgain();
    m_pLineEnd->m_nTextAlign = CBlockLineRelatedProperties::AlignCenter;
    const bool measuredAfterMiss = MeasuredAgain();
    m_pLineEnd->NoteLayoutChange();
    const bool measuredAfterNote = MeasuredAgain();
    CMeasureRecord::CheckGenerations(nullptr);
    EXPECT_TRUE(fingerprinted);
    EXPECT_TRUE(keptWhileUnchanged);
    EXPECT_TRUE(measuredAfterMiss);
    EXPECT_TRUE(measuredAfterNote);
    EXPECT_EQ(missed, 1);
  }

  CEditSentence m_sentence;
  CEditContainer* m_pInner = nullptr;
  CEditChar* m_pDeep = nullptr;
  CEditCR* m_pLineEnd = nullptr;
};

TEST_F(LayoutGenerationTest, AnUnchangedSentenceKeepsItsMeasuring) {
  EXPECT_FALSE(MeasuredAgain());
  EXPECT_FALSE(MeasuredAgain());
}

// The check that tests run with: a write that skips the note is found by the fingerprint, the
// handler hears of it and the sentence is measured again rather than left stale.
TEST_F(LayoutGenerationTest, TheCheckFindsAWriteThatWasNotNoted) { ExpectTheCheckFindsAWriteThatWasNotNoted(); }

// A numbered run keeps the sentence from only moving or breaking again the lines it kept: the
// record is compared once in the measuring, and that once reports the miss.
TEST_F(LayoutGenerationTest, TheCheckFindsAWriteThatWasNotNotedBelowANumberedRun) {
  m_sentence.GetEditChildAt(0)->SetKasenNumberStyle(CKasenRenbanProperties::NumberKatakana, nullptr);
  ExpectTheCheckFindsAWriteThatWasNotNoted();
}

// Undo and redo put values back with the fields' own writes, not the setters.
TEST_F(LayoutGenerationTest, UndoAndRedoMeasureAgain) {
  CUndoGroup group;
  m_pDeep->SetBold(TRUE, &group);
  ASSERT_TRUE(MeasuredAgain());
  CFakeDocumentServices document;
  CFakeEditView view;
  CUndoExecutor executor(document, view);
  ASSERT_EQ(executor.Undo(group), UndoResult::Applied);
  EXPECT_TRUE(MeasuredAgain());
  ASSERT_EQ(executor.Redo(group), UndoResult::Applied);
  EXPECT_TRUE(MeasuredAgain());
}

// A name field and a sentence whose label waits to be measured never only move the lines they
// kept: each lays its lines out again.
TEST_F(LayoutGenerationTest, ANameFieldAndANewLabelAreMeasuredAgain) {
  const DWORD type = m_sentence.m_nType;
  m_sentence.m_nType = NTYPE_EDITKIMEIRAN;
  m_pDeep->SetChar(u'漢');
  EXPECT_TRUE(MeasuredAgain()) << "name field";
  m_sentence.m_nType = type;
  m_sentence.m_label.SetChar(u'2');
  EXPECT_TRUE(MeasuredAgain()) << "label";
}

class LayoutWriteTest : public LayoutGenerationTest, public ::testing::WithParamInterface<LAYOUT_WRITE> {};

TEST_P(LayoutWriteTest, MeasuresTheSentenceAgain) {
  ASSERT_FALSE(MeasuredAgain());
  GetParam().apply(*m_pInner, *m_pDeep, *m_pLineEnd);
  EXPECT_TRUE(MeasuredAgain());
  EXPECT_FALSE(MeasuredAgain());
}

const LAYOUT_WRITE kWrites[] = {
    {"AppendChild", [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.AppendChild(new CEditChar(u'x')); }},
    {"InsertChild", [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.InsertChild(0, new CEditChar(u'x')); }},
    {"InsertBefore", [](CEditContainer&, CEditChar& deep, CEditCR&) { deep.InsertBefore(new CEditChar(u'x')); }},
    {"DeleteChildAt", [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.DeleteChildAt(0); }},
    {"DeleteAllChildren", [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.DeleteAllChildren(); }},
    {"Delete", [](CEditContainer&, CEditChar& deep, CEditCR&) { deep.Delete(); }},
    {"DetachAndDelete", [](CEditContainer&, CEditChar& deep, CEditCR&) { std::unique_ptr<CEditChar> gone(&deep); deep.Detach(); }},
    {"RemoveChildren",
     [](CEditContainer& inner, CEditChar& deep, CEditCR&) {
       std::unique_ptr<CEditChar> gone(&deep);
       inner.RemoveChildren(0, 1);
     }},
    {"RemoveAllChildren",
     [](CEditContainer& inner, CEditChar&, CEditCR&) {
       std::vector<std::unique_ptr<CQVXMLNode>> gone(inner.m_arrChildren.begin(), inner.m_arrChildren.end());
       inner.RemoveAllChildren();
     }},
    {"SetText", [](CEditContainer&, CEditChar& deep, CEditCR&) { deep.SetText(CStringW(u"漢")); }},
    {"SetChar", [](CEditContainer&, CEditChar& deep, CEditCR&) { deep.SetChar(u'漢'); }},
    {"SetFontSize", [](CEditContainer&, CEditChar& deep, CEditCR&) { deep.SetFontSize(CSize(0, 2000), nullptr); }},
    {"SetLogFont",
     [](CEditContainer& inner, CEditChar&, CEditCR&) {
       LOGFONTA lf = *inner.m_lf;
       lf.lfHeight = -2000;
       inner.SetLogFont(lf, nullptr);
     }},
    {"SetItalic", [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.SetItalic(TRUE, nullptr); }},
    {"SetBold", [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.SetBold(TRUE, nullptr); }},
    {"SetTextColor", [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.SetTextColor(RGB(255, 0, 0), nullptr); }},
    {"SetBackgroundColor",
     [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.SetBackgroundColor(RGB(0, 0, 255), nullptr); }},
    {"SetBorderStyle", [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.SetBorderStyle(LS_SOLID, nullptr); }},
    {"SetKasenNumberString",
     [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.SetKasenNumberString(CStringW(u"甲"), nullptr); }},
    {"SetKasenNumberFontFace",
     [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.SetKasenNumberFontFace("Other", nullptr); }},
    {"SetTextAlign",
     [](CEditContainer&, CEditChar&, CEditCR& end) { end.SetTextAlign(CBlockLineRelatedProperties::AlignRight, nullptr); }},
    {"CopyProperties", [](CEditContainer& inner, CEditChar& deep, CEditCR&) { deep.CopyProperties(inner); }},
    {"RequestMeasure", [](CEditContainer&, CEditChar& deep, CEditCR&) { deep.RequestMeasure(); }},
    {"SetNeedsMeasureRecursive", [](CEditContainer& inner, CEditChar&, CEditCR&) { inner.SetNeedsMeasureRecursive(0); }},
    {"RecordedForUndo",
     [](CEditContainer& inner, CEditChar&, CEditCR&) {
       CUndoGroup group;
       group.AddValueAction(UNDO_SENTENCE_WIDTH, &inner, 0, 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Writes, LayoutWriteTest, ::testing::ValuesIn(kWrites), WriteName);

// A generation once given is met on no other node: a record kept for one node is never taken
// for another that came in its place, however many changes each went through.
TEST(LayoutGenerationUniqueness, NoTwoNodesShareAGeneration) {
  CQVXMLNode first;
  CQVXMLNode second;
  first.NoteLayoutChange();
  second.NoteLayoutChange();
  EXPECT_NE(first.m_nLayoutGeneration, second.m_nLayoutGeneration);
  auto* child = new CQVXMLNode;
  first.AppendChild(child);
  const DWORD before = first.m_nLayoutGeneration;
  child->NoteLayoutChange();
  EXPECT_NE(first.m_nLayoutGeneration, before);
  EXPECT_NE(second.m_nLayoutGeneration, child->m_nLayoutGeneration);
}

}  // namespace

