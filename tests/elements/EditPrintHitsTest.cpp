#include <gtest/gtest.h>

#include <vector>

#include "elements/EditFloat.h"
#include "elements/EditKaiPage.h"
#include "elements/EditPrint.h"
#include "model/CoordMapper.h"
#include "tests/elements/SheetTestParts.h"
#include "tests/model/SentenceTestSupport.h"
#include "tests/support/RecordingBackend.h"

namespace {

// A4 with 1000 margins: the first page's printable area starts at (1500, 1500).
class EditPrintHitsTest : public ::testing::Test {
 protected:
  EditPrintHitsTest() {
    const RECT margins{1000, 1000, 1000, 1000};
    sheet.SetMargins(&margins);
    sheet.m_nLineSpacing = 0;
  }
  CEditSentence* AddQuestion(const std::u16string& text, int major = 1) {
    auto* part = new CEditSentence;
    part->m_nKind = CEditSentence::KindQuestion;
    part->m_nMajor = major;
    AddText(*part, text);
    sheet.AppendChild(part);
    return part;
  }
  // Questions 1 to nMajors, each of a line.
  std::vector<CEditSentence*> AddQuestions(int nMajors) {
    std::vector<CEditSentence*> questions;
    for (int major = 1; major <= nMajors; ++major) questions.push_back(AddQuestion(u"ab\n", major));
    return questions;
  }
  // An empty frame put first in the part, which the first search finds.
  CEditFloat* FoundEmptyFrame(CEditSentence& part) {
    auto* frame = new CEditFloat;
    part.InsertChild(0, frame);
    EXPECT_EQ(sheet.FindEmptyFloat(), frame);
    return frame;
  }
  void Layout() {
    sheet.Measure(&dc, &mapper, nullptr);
    EDIT_LAYOUT_PARAM arrange{};
    sheet.Arrange(&arrange, 0);
  }

  CEditPrint sheet;
  CRecordingDC dc;
  CCoordMapper mapper;
};

TEST_F(EditPrintHitsTest, ClicksBesideALineSnapToItsEnds) {
  CEditSentence* part = AddQuestion(u"あいう\nかき\n");
  Layout();
  CEditNode* first = part->GetEditChildAt(0);
  CEditNode* ka = part->GetEditChildAt(4);
  CEditNode* secondEnd = part->GetEditChildAt(6);
  const int y = (ka->m_rcInk.top + ka->m_rcInk.bottom) / 2;
  int after = -1;
  EXPECT_EQ(sheet.NodeFromPoint(600, (first->m_rcInk.top + first->m_rcInk.bottom) / 2, &after), first);
  EXPECT_EQ(sheet.NodeFromPoint(600, y, &after), ka);
  EXPECT_EQ(sheet.NodeFromPoint(1500 + 19000 + 200, y, &after), secondEnd);
  EXPECT_EQ(sheet.NodeFromPoint(600, 100, &after), nullptr);
}

TEST_F(EditPrintHitsTest, ChildFromPointTellsWhichHalfWasHit) {
  auto* part = new CTestPart(kTestPartType, {{1000, 400}});
  sheet.AppendChild(part);
  Layout();
  const RECT ink = part->m_rcInk;
  const int middle = ink.left + (ink.right - ink.left) / 2;
  BOOL after = -1;
  EXPECT_EQ(sheet.ChildFromPoint(middle, ink.top, &after), part);
  EXPECT_EQ(after, FALSE);
  EXPECT_EQ(sheet.ChildFromPoint(middle + 1, ink.top, &after), part);
  EXPECT_EQ(after, TRUE);
  EXPECT_EQ(sheet.ChildFromPoint(ink.right, ink.top, &after), nullptr);
  EXPECT_EQ(sheet.ChildFromPoint(ink.left, ink.bottom, &after), nullptr);
}

TEST_F(EditPrintHitsTest, PageNameFieldFromPointAnswersTheCopyHit) {
  sheet.SetNameFieldPage(1, 1);
  auto* field = new CEditKimeiran;
  AddText(*field, u"名前\n");
  sheet.m_nodePageKimeiran.AppendChild(field);
  AddQuestion(u"問\n");
  Layout();
  const RECT ink = field->GetEditChildAt(0)->m_rcInk;
  int after = 0;
  EXPECT_EQ(sheet.PageNameFieldFromPoint(ink.left + 1, ink.top + 1, &after), field);
  EXPECT_EQ(sheet.PageNameFieldFromPoint(ink.left + 1, ink.top + 5000, &after), nullptr);
}

TEST_F(EditPrintHitsTest, QuestionPartsAndTheEmptyFrameOfTheLastPart) {
  CEditSentence* q1 = AddQuestion(u"\n", 1);
  CEditSentence* q2 = AddQuestion(u"\n", 2);
  auto* answer = new CEditSentence;
  answer->m_nKind = CEditSentence::KindAnswer;
  answer->m_nMajor = 1;
  sheet.AppendChild(answer);
  std::vector<CEditSentence*> parts{q2};
  EXPECT_EQ(sheet.GetQuestionParts(q1, parts), 2);
  EXPECT_EQ(parts, (std::vector<CEditSentence*>{q1, answer}));

  EXPECT_EQ(sheet.FindEmptyFloat(), nullptr);
  auto* early = new CEditFloat;
  q1->InsertChild(0, early);
  auto* late = new CEditFloat;
  late->AppendChild(new CEditCR);
  q2->InsertChild(0, late);
  EXPECT_EQ(sheet.FindEmptyFloat(), late);
  late->AppendChild(new CEditCR);
  EXPECT_EQ(sheet.FindEmptyFloat(), early);
}

// After the first search, a search looks again only through the parts changed since, and
// answers as a search through every part would. A child that is no question part is not one.
TEST_F(EditPrintHitsTest, TheEmptyFrameSearchLooksOnlyThroughChangedParts) {
  const std::vector<CEditSentence*> questions = AddQuestions(6);
  auto* notAPart = new CTestPart(kTestPartType, {{1000, 400}});
  notAPart->AppendChild(new CEditFloat);
  sheet.InsertChild(3, notAPart);
  auto* frame = new CEditFloat;
  frame->AppendChild(new CEditCR);
  frame->AppendChild(new CEditCR);
  questions[1]->InsertChild(0, frame);
  EXPECT_EQ(sheet.FindEmptyFloat(), nullptr);
  EXPECT_EQ(sheet.EmptyFloatPartsSearched(), 6);

  // Nor is one put in after the first search.
  auto* laterNotAPart = new CTestPart(kTestPartType, {{1000, 400}});
  laterNotAPart->AppendChild(new CEditFloat);
  sheet.InsertChild(4, laterNotAPart);
  AddText(*questions[4], u"c");
  EXPECT_EQ(sheet.FindEmptyFloat(), nullptr);
  EXPECT_EQ(sheet.EmptyFloatPartsSearched(), 1);

  // A frame emptied inside an unchanged part is found through the part's generation.
  frame->DeleteChildAt(0);
  EXPECT_EQ(sheet.FindEmptyFloat(), frame);
  EXPECT_EQ(sheet.EmptyFloatPartsSearched(), 1);
  EXPECT_EQ(sheet.FindEmptyFloat(), FindEmptyFloat(&sheet));
  EXPECT_EQ(sheet.EmptyFloatPartsSearched(), 0);

  // A part put in the place of another is searched, the rest not.
  CEditSentence* replaced = questions[5];
  replaced->Detach();
  auto* later = AddQuestion(u"\n", 6);
  auto* laterFrame = new CEditFloat;
  later->InsertChild(0, laterFrame);
  EXPECT_EQ(sheet.FindEmptyFloat(), laterFrame);
  EXPECT_EQ(sheet.EmptyFloatPartsSearched(), 1);
  delete replaced;
}

// Putting the children in order anew has the next search look through every part, and the one
// after through none: what changed before is searched with the rest.
TEST_F(EditPrintHitsTest, TheEmptyFrameSearchStartsAnewAfterTheFieldSequenceIsSet) {
  const std::vector<CEditSentence*> questions = AddQuestions(3);
  CEditFloat* frame = FoundEmptyFrame(*questions[0]);
  AddText(*questions[1], u"c");
  sheet.SetFieldSequence(sheet.GetFieldSequence(), FALSE);
  EXPECT_EQ(sheet.FindEmptyFloat(), frame);
  EXPECT_EQ(sheet.EmptyFloatPartsSearched(), 3);
  EXPECT_EQ(sheet.FindEmptyFloat(), frame);
  EXPECT_EQ(sheet.EmptyFloatPartsSearched(), 0);
}

// A page break put in after a search is noted; setting the order anew deletes it, and the next
// search must not look at it.
TEST_F(EditPrintHitsTest, APageBreakDeletedBySettingTheFieldSequenceIsNotSearched) {
  const std::vector<CEditSentence*> questions = AddQuestions(2);
  CEditFloat* frame = FoundEmptyFrame(*questions[1]);
  sheet.InsertChild(1, new CEditKaiPage);
  sheet.SetFieldSequence(sheet.GetFieldSequence(), FALSE);
  EXPECT_EQ(sheet.FindEmptyFloat(), frame);
  EXPECT_EQ(sheet.FindEmptyFloat(), FindEmptyFloat(&sheet));
}

// Renumbering changes no part's floats: the next search looks through none of the parts it
// renumbered, and still finds the frame a search through every part finds.
TEST_F(EditPrintHitsTest, RenumberedPartsAreNotSearchedAgainForAnEmptyFrame) {
  const std::vector<CEditSentence*> questions = AddQuestions(5);
  CEditFloat* frame = FoundEmptyFrame(*questions[2]);
  for (CEditSentence* part : questions) {
    part->SetMajor(part->m_nMajor + 1);
    part->SetSharedIndent(part->m_nSharedIndent + 100);
  }
  EXPECT_EQ(sheet.FindEmptyFloat(), frame);
  EXPECT_EQ(sheet.EmptyFloatPartsSearched(), 0);
  AddText(*questions[4], u"c");
  EXPECT_EQ(sheet.FindEmptyFloat(), frame);
  EXPECT_EQ(sheet.EmptyFloatPartsSearched(), 1);
}

TEST_F(EditPrintHitsTest, NoEmptyFrameOnceTheOnlyPartHoldingOneLeaves) {
  CEditSentence* holder = AddQuestion(u"ab\n", 1);
  AddQuestion(u"ab\n", 2);
  auto* frame = new CEditFloat;
  holder->InsertChild(0, frame);
  EXPECT_EQ(sheet.FindEmptyFloat(), frame);
  holder->Delete();
  EXPECT_EQ(sheet.FindEmptyFloat(), nullptr);
}

// Parts that leave, come back elsewhere or are deleted after the first search: the answer is
// still the empty frame of the last part that holds one, as a search through every part gives.
TEST_F(EditPrintHitsTest, TheEmptyFrameFollowsPartsThatLeaveOrMove) {
  const std::vector<CEditSentence*> questions = AddQuestions(4);
  auto* first = new CEditFloat;
  questions[0]->InsertChild(0, first);
  auto* third = new CEditFloat;
  questions[2]->InsertChild(0, third);
  EXPECT_EQ(sheet.FindEmptyFloat(), third);

  // The third part moves to the front: the first part's frame is now the last one.
  questions[2]->Detach();
  sheet.InsertChild(0, questions[2]);
  EXPECT_EQ(sheet.FindEmptyFloat(), first);
  EXPECT_EQ(sheet.EmptyFloatPartsSearched(), 1);

  // A part changed and deleted before the next search leaves nothing behind.
  AddText(*questions[3], u"c");
  questions[3]->Delete();
  questions[0]->Delete();
  EXPECT_EQ(sheet.FindEmptyFloat(), third);
  EXPECT_EQ(sheet.FindEmptyFloat(), FindEmptyFloat(&sheet));

  // The part right after one deleted keeps its frame.
  auto* second = new CEditFloat;
  questions[1]->InsertChild(0, second);
  EXPECT_EQ(sheet.FindEmptyFloat(), second);
  questions[2]->Delete();
  EXPECT_EQ(sheet.FindEmptyFloat(), second);

  sheet.DeleteAllChildren();
  EXPECT_EQ(sheet.FindEmptyFloat(), nullptr);
  for (CEditSentence* part : {AddQuestion(u"\n", 1), AddQuestion(u"\n", 2)}) part->InsertChild(0, new CEditFloat);
  EXPECT_EQ(sheet.FindEmptyFloat(), FindEmptyFloat(&sheet));
  EXPECT_EQ(sheet.EmptyFloatPartsSearched(), 2);
}

}  // namespace
