/*
 * Builds a sheet of six parts, applies one edit to it while recording the edit in an undo group,
 * and pushes that group to the document. The test then walks the sheet to see which parts hold a
 * points node. An edit has to do both halves itself, changing the tree and recording the change,
 * because the push is given nothing but the group. Each row of the case table is one edit with its
 * expected effect on the part that was left alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/doc/VorelDoc.h"
#include "elements/EditHaiten.h"
#include "elements/EditPrint.h"
#include "elements/QuestionPartIndex.h"
#include "model/EditCR.h"
#include "model/EditChar.h"
#include "model/HiddenPointsNode.h"
#include "model/UndoGroup.h"
#include "tests/support/ScriptedMessages.h"

// The points pass of each pushed group gives a points node to every part that reading gives
// one and the group can have left without: only those. Part 4 is a minor question that lacks
// its node before the edit, so that a pass over parts the edit did not change shows.
namespace {

struct PART_SPEC {
  int kind, major, minor;
  bool bPoints;
};

constexpr int Q = CEditSentence::KindQuestion, AF = CEditSentence::KindAnswerField, A = CEditSentence::KindAnswer;
// The position in this table is also the child index under the root, and the edits and checks name
// parts by it. Index 4, for example, is question 2.1.
const PART_SPEC kParts[] = {{Q, 1, 0, true},  {Q, 1, 1, true}, {A, 1, 0, false},
                            {Q, 2, 0, true},  {Q, 2, 1, false}, {AF, 2, 0, true}};
constexpr int kUntouched = 4;

// The part is returned without a parent, so the caller has to append it. Its content is x, line
// end, z, line end: one line end remains when an edit takes the other.
CEditSentence* MakePart(const PART_SPEC& spec) {
  auto* part = new CEditSentence;
  part->m_nKind = spec.kind;
  part->m_nMajor = spec.major;
  part->m_nMinor = spec.minor;
  part->AppendChild(new CEditChar(u'x'));
  part->AppendChild(new CEditCR);
  part->AppendChild(new CEditChar(u'z'));
  part->AppendChild(new CEditCR);
  if (spec.bPoints) CEditHaiten::GivePart(part);
  return part;
}

int PointsNodes(CQVXMLNode* node) {
  int count = node->m_nType == NTYPE_EDITHAITEN;
  for (CQVXMLNode* child : node->m_arrChildren) count += PointsNodes(child);
  return count;
}

using EDIT = std::function<void(CEditPrint&, CUndoGroup&)>;

// The index counts the children as they are now, so it names a different part once an earlier one
// has been taken out.
CEditSentence* Part(CEditPrint& root, int i) { return dynamic_cast<CEditSentence*>(root.GetChildAt(i)); }

CEditNode* PointsOf(CEditPrint& root, int i) {
  return dynamic_cast<CEditNode*>(Part(root, i)->FindDescendant(NTYPE_EDITHAITEN));
}

void TakeAt(CEditNode* parent, CEditNode* node, CUndoGroup& group) {
  // The index is read and recorded before the detach, since the node has no place under the parent
  // afterwards.
  group.AddIndexAction(UNDO_REMOVE_AT, node, nullptr, node->GetIndex(), parent, 0, 0);
  node->Detach();
}

void TakePoints(CEditPrint& root, int i, CUndoGroup& group) { TakeAt(Part(root, i), PointsOf(root, i), group); }

// The points node and the line end after it go, each recorded before the node that follows it.
void TakePointsAndLineEnd(CEditPrint& root, int i, CUndoGroup& group) {
  CEditNode* points = PointsOf(root, i);
  auto* lineEnd = dynamic_cast<CEditNode*>(points->GetNextSibling());
  // The node after the points is recorded as their anchor, and the next step removes that anchor
  // too. Putting both back therefore has to run in reverse: the line end before its follower, then
  // the points before the line end.
  group.AddNodeAction(UNDO_REMOVE_BEFORE, points, lineEnd, 0, 0);
  points->Detach();
  group.AddNodeAction(UNDO_REMOVE_BEFORE, lineEnd, dynamic_cast<CEditNode*>(lineEnd->GetNextSibling()), 0, 0);
  lineEnd->Detach();
}

// Recorded as a removal and an insertion. The part still has its points node when the group is
// pushed, so the pass must not add a second.
void MovePointsToStart(CEditPrint& root, int i, CUndoGroup& group) {
  CEditSentence* part = Part(root, i);
  CEditNode* points = PointsOf(root, i);
  TakeAt(part, points, group);
  part->InsertChild(0, points);
  group.AddIndexAction(UNDO_INSERT_AT, points, nullptr, 0, part, 0, 0);
}

void InsertPart(CEditPrint& root, const PART_SPEC& spec, CUndoGroup& group) {
  CEditSentence* part = MakePart(spec);
  root.AppendChild(part);
  // The index exists only after the append. With six parts on the sheet the new one gets 6.
  group.AddIndexAction(UNDO_INSERT_AT, part, nullptr, part->GetIndex(), &root, 0, 0);
}

struct PASS_CASE {
  const char* name;
  EDIT edit;
  bool bUntouchedGiven;  // the whole sheet is looked at
};

// The edits inside one part expect the untouched part to stay without a node. The two that insert
// or take a whole part expect it to be given one.
const PASS_CASE kCases[] = {
    {"PointsTakenFromAMajor", [](CEditPrint& r, CUndoGroup& g) { TakePoints(r, 0, g); }, false},
    {"PointsTakenWithTheLineEndAfter", [](CEditPrint& r, CUndoGroup& g) { TakePointsAndLineEnd(r, 1, g); }, false},
    {"PointsTakenFromAnAnswerField", [](CEditPrint& r, CUndoGroup& g) { TakePoints(r, 5, g); }, false},
    {"PointsMovedInTheirPart", [](CEditPrint& r, CUndoGroup& g) { MovePointsToStart(r, 3, g); }, false},
    {"LineEndTyped", [](CEditPrint& r, CUndoGroup& g) {
       auto* lineEnd = new CEditCR;
       Part(r, 3)->InsertChild(0, lineEnd);
       g.AddIndexAction(UNDO_INSERT_AT, lineEnd, nullptr, 0, Part(r, 3), 0, 0);
       // At index 0 the new line end precedes the points node. The call gets the same group, so
       // that what it does belongs to this one edit.
       KeepHiddenPointsBeforeFirstLineEnd(Part(r, 3), nullptr, &g);
     }, false},
    {"MajorQuestionInserted", [](CEditPrint& r, CUndoGroup& g) { InsertPart(r, {Q, 3, 0, false}, g); }, true},
    {"AnswerPartTaken", [](CEditPrint& r, CUndoGroup& g) { TakeAt(&r, Part(r, 2), g); }, true},
};

class PointsPassTest : public ::testing::TestWithParam<PASS_CASE> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_doc.OnNewDocument());
    // The new document's own content goes first, so that child indices match the table.
    Root().DeleteAllChildren();
    for (const PART_SPEC& spec : kParts) Root().AppendChild(MakePart(spec));
  }
  CEditPrint& Root() { return *m_doc.GetPrint(); }

  // Declared before the document, which keeps its address: it is built earlier and destroyed
  // later.
  CScriptedMessages m_messages;
  CVorelDoc m_doc{&m_messages};
};

TEST_P(PointsPassTest, GivesEveryPartTheGroupCanHaveLeftWithoutItsNode) {
  const PASS_CASE& c = GetParam();
  // The three parts are looked up before the edit, because taking part 2 moves the later ones down
  // by one. The answer part is still read through its pointer after it has been detached.
  CEditNode* untouched = Part(Root(), kUntouched);
  CEditNode* answer = Part(Root(), 2);
  CEditNode* answerField = Part(Root(), 5);
  auto* group = new CUndoGroup;
  c.edit(Root(), *group);
  m_doc.PushUndo(group);
  // Built after the push, so that an inserted question 3.0 is walked as well.
  const CQuestionPartIndex index(Root());
  for (int major = 1; major <= index.MajorCount(); ++major)
    for (int minor = 0; minor <= index.MinorCount(major); ++minor) {
      CEditSentence* part = index.Find(major, minor, 0);
      if (part == untouched) continue;
      EXPECT_TRUE(part && part->FindDescendant(NTYPE_EDITHAITEN)) << major << "." << minor;
    }
  EXPECT_EQ(untouched->FindDescendant(NTYPE_EDITHAITEN) != nullptr, c.bUntouchedGiven);
  // None is given where reading gives none, and no part holds two.
  EXPECT_EQ(answer->FindDescendant(NTYPE_EDITHAITEN), nullptr);
  // An answer field that loses its node is not given another, so that one case expects none.
  EXPECT_EQ(answerField->FindDescendant(NTYPE_EDITHAITEN) != nullptr,
            std::string(c.name) != "PointsTakenFromAnAnswerField");
  for (int i = 0; i < Root().GetChildCount(); ++i) EXPECT_LE(PointsNodes(Root().GetChildAt(i)), 1) << "part " << i;
}

// The case name becomes part of the test name, where GoogleTest takes only letters, digits and
// underscores. One name is also compared in the test body.
INSTANTIATE_TEST_SUITE_P(Edits, PointsPassTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PASS_CASE>& info) { return std::string(info.param.name); });

}  // namespace
