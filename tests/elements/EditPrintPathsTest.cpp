/*
 * Checks the two-way step between a sheet's parts and the select paths in its body flow.
 * WritePartPaths puts one entry per part into the flow, in order, and ReadPartPaths pairs parts
 * and entries by index and takes the numbers back from the paths. Both return false at a part or
 * entry they cannot handle, but keep what they did before it. The tests fill one side or both,
 * then look at the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "elements/EditGai.h"
#include "elements/EditKaiPage.h"
#include "elements/EditPrint.h"
#include "model/FoBlockContainer.h"
#include "model/FoPageElements.h"
#include "model/XslElements.h"
#include "tests/support/StringWPrint.h"

namespace {

// In a path, minor 0 means a mon step and a positive one a smon step. Kinds 1 to 4 are the last
// steps dai, ran, kai and setsu; text boxes have 5 and page breaks 6.
struct PART_NUMBERS {
  int major;
  int minor;
  int kind;
};

class EditPrintPathsTest : public ::testing::Test {
 protected:
  // Writing fails on a sheet without a flow, so each test starts with an empty one.
  EditPrintPathsTest() { sheet.m_pBodyFlow = std::make_unique<CFoFlow>(); }

  CEditSentence* AddQuestionPart(PART_NUMBERS n) {
    auto* part = new CEditSentence;
    part->m_nMajor = n.major;
    part->m_nMinor = n.minor;
    part->m_nKind = n.kind;
    sheet.AppendChild(part);
    return part;
  }
  CEditGai* AddTextBox() {
    auto* box = new CEditGai;
    sheet.AppendChild(box);
    return box;
  }
  CEditKaiPage* AddPageBreak() {
    auto* page = new CEditKaiPage;
    sheet.AppendChild(page);
    return page;
  }
  // Its place in the flow decides which part reads it, so entries are added in the order of the
  // parts.
  void AddEntry(const char16_t* select) {
    auto* entry = new CXslApplyTemplates;
    entry->m_strSelect = select;
    sheet.m_pBodyFlow->AppendChild(entry);
  }
  CQVXMLNode* Entry(int i) const { return sheet.m_pBodyFlow->GetChildAt(i); }
  // An entry of another type gives a text no path equals, so the test fails with a message instead
  // of using a null pointer.
  CStringW Select(int i) const {
    auto* entry = dynamic_cast<CXslApplyTemplates*>(Entry(i));
    return entry ? entry->m_strSelect : CStringW(u"(not a template call)");
  }

  CEditPrint sheet;
};

TEST_F(EditPrintPathsTest, WritesOnePathPerPartAndABlockPerPageBreak) {
  AddQuestionPart({1, 0, 1});
  AddTextBox();
  AddPageBreak();
  // Text boxes are numbered among themselves, so this is gai[2] though it is the fourth part.
  AddTextBox();
  AddQuestionPart({2, 3, 4});
  // An entry left from before must go: the flow ends up with five entries for five parts.
  AddEntry(u"/stale");

  ASSERT_TRUE(sheet.WritePartPaths());
  ASSERT_EQ(sheet.m_pBodyFlow->GetChildCount(), 5);
  EXPECT_EQ(Select(0), u"/print/dmon[1]/mon/dai");
  EXPECT_EQ(Select(1), u"/print/gai[1]");
  auto* pageBreak = dynamic_cast<CFoBlockContainer*>(Entry(2));
  ASSERT_NE(pageBreak, nullptr);
  EXPECT_EQ(pageBreak->m_nBreakAfter, CFoBlockContainer::BreakAfterPage);
  EXPECT_EQ(Select(3), u"/print/gai[2]");
  EXPECT_EQ(Select(4), u"/print/dmon[2]/smon[3]/setsu");

  auto* question = dynamic_cast<CXslApplyTemplates*>(Entry(4));
  EXPECT_EQ(question->m_nPartType, int(NTYPE_EDITSENTENCE));
  EXPECT_EQ(question->m_nMajor, 2);
  EXPECT_EQ(question->m_nMinor, 3);
  EXPECT_EQ(question->m_nPartKind, 4);
  auto* textBox = dynamic_cast<CXslApplyTemplates*>(Entry(1));
  EXPECT_EQ(textBox->m_nPartType, int(NTYPE_EDITGAI));
  EXPECT_EQ(textBox->m_nPartKind, 5);
}

TEST_F(EditPrintPathsTest, WritingFailsAtAPartItCannotName) {
  EXPECT_FALSE(sheet.WritePartPaths());  // no parts

  AddQuestionPart({1, 0, 2});
  // A question has no word for kind 5, so writing stops here with the first path in place.
  AddQuestionPart({1, 0, 5});
  EXPECT_FALSE(sheet.WritePartPaths());
  ASSERT_EQ(sheet.m_pBodyFlow->GetChildCount(), 1);  // what came before stays
  EXPECT_EQ(Select(0), u"/print/dmon[1]/mon/ran");

  CEditPrint other;
  other.AppendChild(new CEditSentence);
  EXPECT_FALSE(other.WritePartPaths());  // no flow
}

TEST_F(EditPrintPathsTest, WritingRefusesNumbersThatCouldNotBeReadBack) {
  AddQuestionPart({-1, 0, 1});
  EXPECT_FALSE(sheet.WritePartPaths());
  sheet.DeleteAllChildren();
  sheet.AppendChild(new CEditContainer(NTYPE_EDITFLOAT));
  EXPECT_FALSE(sheet.WritePartPaths());
  // Two parts under one path: the file would keep one of them.
  sheet.DeleteAllChildren();
  AddQuestionPart({2, 1, 2});
  // Differs from the part before in the major number alone, which is enough; the next part repeats
  // /print/dmon[2]/smon[1]/ran.
  AddQuestionPart({3, 1, 2});
  EXPECT_TRUE(sheet.WritePartPaths());
  AddQuestionPart({2, 1, 2});
  EXPECT_FALSE(sheet.WritePartPaths());
}

TEST_F(EditPrintPathsTest, ReadsNumbersAndKindsOfAbsoluteAndRelativePaths) {
  struct Case {
    const char16_t* select;
    PART_NUMBERS expected;
  } cases[] = {
      {u"/print/dmon[3]/mon/kai", {3, 0, 3}},
      {u"/print/dmon[2]/smon[4]/setsu", {2, 4, 4}},
      {u"print/dmon[1]/mon/dai", {1, 0, 1}},
      {u"print/dmon[1]/smon[2]/ran", {1, 2, 2}},
      {u"{/print/dmon[12]/mon/dai}", {12, 0, 1}},
  };
  for (const Case& c : cases) {
    AddQuestionPart({0, 0, 0});
    AddEntry(c.select);
  }
  ASSERT_TRUE(sheet.ReadPartPaths());
  for (int i = 0; i < int(std::size(cases)); ++i) {
    auto* part = dynamic_cast<CEditSentence*>(sheet.GetChildAt(i));
    EXPECT_EQ(part->m_nMajor, cases[i].expected.major) << i;
    EXPECT_EQ(part->m_nMinor, cases[i].expected.minor) << i;
    EXPECT_EQ(part->m_nKind, cases[i].expected.kind) << i;
  }
}

TEST_F(EditPrintPathsTest, WrittenPathsReadBack) {
  AddQuestionPart({1, 0, 1});
  AddQuestionPart({1, 2, 3});
  CEditGai* box = AddTextBox();
  CEditKaiPage* page = AddPageBreak();
  ASSERT_TRUE(sheet.WritePartPaths());
  for (int i = 0; i < sheet.GetChildCount(); ++i) {
    auto* part = dynamic_cast<CEditSentence*>(sheet.GetChildAt(i));
    // Zeroed so that the values below can only come from the paths. The cast serves the text box
    // and the page break too, as both are CEditSentence.
    part->m_nMajor = part->m_nMinor = part->m_nKind = 0;
  }
  ASSERT_TRUE(sheet.ReadPartPaths());
  auto* minor = dynamic_cast<CEditSentence*>(sheet.GetChildAt(1));
  EXPECT_EQ(minor->m_nMajor, 1);
  EXPECT_EQ(minor->m_nMinor, 2);
  EXPECT_EQ(minor->m_nKind, 3);
  EXPECT_EQ(box->m_nKind, 5);
  EXPECT_EQ(page->m_nKind, 6);
}

TEST_F(EditPrintPathsTest, UnreadablePathsFailAndLeaveThePartAlone) {
  // The first path has a readable major of 2, yet the part keeps 7: nothing is stored until the
  // whole path has been read.
  const char16_t* bad[] = {
      u"/print/dmon[2]/mon/other",   // no kind word: the kind stays
      u"/print/dmon[-3]/mon/dai",    // negative numbers are refused
      u"/print/dmon[1]/smon[-1]/dai",
      u"/print/dmon[1]/mon",         // too few steps
  };
  for (const char16_t* select : bad) {
    CEditPrint one;
    one.m_pBodyFlow = std::make_unique<CFoFlow>();
    auto* part = new CEditSentence;
    part->m_nMajor = 7;
    part->m_nKind = 2;
    one.AppendChild(part);
    auto* entry = new CXslApplyTemplates;
    entry->m_strSelect = select;
    one.m_pBodyFlow->AppendChild(entry);
    EXPECT_FALSE(one.ReadPartPaths()) << testing::PrintToString(CStringW(select));
    EXPECT_EQ(part->m_nMajor, 7);
    EXPECT_EQ(part->m_nKind, 2);
  }
}

TEST_F(EditPrintPathsTest, ReadingFailsOnMismatchesButKeepsEarlierParts) {
  EXPECT_FALSE(sheet.ReadPartPaths());  // empty flow

  CEditSentence* first = AddQuestionPart({0, 0, 0});
  AddTextBox();
  AddEntry(u"/print/dmon[4]/mon/dai");
  AddEntry(u"/print/dmon[1]/mon/dai");  // a text box needs a gai step
  EXPECT_FALSE(sheet.ReadPartPaths());
  EXPECT_EQ(first->m_nMajor, 4);

  // Entry 0 stays readable while entry 1 is swapped for one wrong type after another.
  sheet.m_pBodyFlow->DeleteChildAt(1);
  sheet.m_pBodyFlow->AppendChild(new CFoFlow);  // neither a template call nor a block
  EXPECT_FALSE(sheet.ReadPartPaths());

  sheet.m_pBodyFlow->DeleteChildAt(1);
  sheet.m_pBodyFlow->AppendChild(new CFoBlockContainer);  // a page break's entry for a text box
  EXPECT_FALSE(sheet.ReadPartPaths());
  sheet.m_pBodyFlow->DeleteChildAt(0);
  sheet.m_pBodyFlow->InsertChild(0, new CFoBlockContainer);  // and for a question
  // With the text box gone, the question is the only part and meets the block at index 0.
  sheet.DeleteChildAt(1);
  EXPECT_FALSE(sheet.ReadPartPaths());
  // Kind 1 came from dai in the earlier reads; the failed one leaves it.
  EXPECT_EQ(first->m_nKind, 1);
}

// A part past the flow's entries would have no path to be written under.
TEST_F(EditPrintPathsTest, ReadingFailsForAPartWithoutEntry) {
  AddQuestionPart({0, 0, 0});
  AddQuestionPart({0, 0, 0});
  AddEntry(u"/print/dmon[1]/mon/dai");
  EXPECT_FALSE(sheet.ReadPartPaths());
}

// The second entry has no part and is ignored; a surplus is accepted in this direction only.
TEST_F(EditPrintPathsTest, ReadsAsManyPartsAsBothListsHold) {
  AddQuestionPart({0, 0, 0});
  AddEntry(u"/print/dmon[1]/mon/dai");
  AddEntry(u"/print/dmon[2]/mon/dai");
  EXPECT_TRUE(sheet.ReadPartPaths());
  auto* part = dynamic_cast<CEditSentence*>(sheet.GetChildAt(0));
  EXPECT_EQ(part->m_nMajor, 1);
}

}  // namespace
