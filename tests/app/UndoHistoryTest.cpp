/*
 * Checks the undo history as a list of groups with an index, and as the keeper of nodes taken out
 * of the sheet. Table-driven steps cover push, undo and redo, and further tests cover the size
 * limit and a null group. The deletion tests park counted nodes, directly or by pushing a group
 * that removes them, then clear or destroy the history and compare the global deletion count. The
 * last test runs the history together with the undo executor, joined by a small document class
 * that forwards to it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/UndoHistory.h"
#include "elements/EditPrint.h"
#include "model/DocumentServices.h"
#include "model/UndoExecutor.h"
#include "model/UndoGroup.h"
#include "tests/support/FakeDocumentServices.h"

namespace {

int g_nDeleted = 0;

// A character that counts its deletions.
class CCountedNode : public CEditNode {
 public:
  CCountedNode() : CEditNode(0x01001001) {}
  ~CCountedNode() override { ++g_nDeleted; }
};

// With a node the group records its removal, and pushing such a group also parks the node in the
// history. Without one it holds a plain value change and parks nothing.
CUndoGroup* NewGroup(CEditNode* removed = nullptr) {
  auto* group = new CUndoGroup;
  if (removed)
    group->AddNodeAction(UNDO_REMOVE_SELECTED, removed, nullptr, 0, 0);
  else
    group->AddValueAction(UNDO_BOLD, nullptr, 0, 1);
  return group;
}

struct HISTORY_CASE {
  const char* steps;     // P push (groups A, B, C ... in order), U undo, R redo
  const char* answers;   // per U or R: the group it gave, '-' for none
  const char* list;      // the groups from the head
  int index;
};

TEST(UndoHistory, PushUndoAndRedoFollowTheStateTable) {
  // New groups enter at the head, and the index is that of the next group to undo: -1 for an empty
  // history, the group count when all are undone. In PPUP the list is BA, the undo gives B and
  // moves the index to 1, and the push of C drops B, leaving CA at index 0.
  const HISTORY_CASE cases[] = {
      {"", "", "", -1},
      {"UR", "--", "", -1},
      {"P", "", "A", 0},
      {"PUU", "A-", "A", 1},
      {"PR", "-", "A", 0},
      {"PRU", "-A", "A", 1},
      {"PPUP", "B", "CA", 0},
      {"PPUPR", "B-", "CA", 0},
      {"PPUUP", "BA", "C", 0},
      {"PPUUR", "BAA", "BA", 1},
      {"PPPUURR", "CBBC", "CBA", 0},
      {"PPPUUU", "CBA", "CBA", 3},
      {"PPPUUUU", "CBA-", "CBA", 3},
  };
  for (const HISTORY_CASE& c : cases) {
    CUndoHistory history;
    std::map<const CUndoGroup*, char> names;
    std::string answers;
    char next = 'A';
    for (const char* step = c.steps; *step; ++step) {
      if (*step == 'P') {
        CUndoGroup* group = NewGroup();
        names[group] = next++;
        history.PushUndo(group);
      } else {
        // Null means there was nothing to undo or redo, and the case table shows it as a dash.
        CUndoGroup* group = *step == 'U' ? history.Undo() : history.Redo();
        answers += group ? names[group] : '-';
      }
    }
    std::string list;
    for (int i = 0; i < history.GetGroupCount(); ++i) list += names[history.GetGroupAt(i)];
    EXPECT_EQ(answers, c.answers) << c.steps;
    EXPECT_EQ(list, c.list) << c.steps;
    EXPECT_EQ(history.GetUndoIndex(), c.index) << c.steps;
  }
}

TEST(UndoHistory, TheOldestGroupGoesBeyond32769) {
  CUndoHistory history;
  CUndoGroup* first = NewGroup();
  CUndoGroup* second = NewGroup();
  history.PushUndo(first);
  history.PushUndo(second);
  // Two groups are in already, so the loop adds kMaxUndoGroups - 1 more and fills the history
  // exactly to its limit of kMaxUndoGroups + 1.
  for (int i = 2; i < kMaxUndoGroups + 1; ++i) history.PushUndo(NewGroup());
  ASSERT_EQ(history.GetGroupCount(), kMaxUndoGroups + 1);
  EXPECT_EQ(history.GetGroupAt(kMaxUndoGroups), first);
  history.PushUndo(NewGroup());
  EXPECT_EQ(history.GetGroupCount(), kMaxUndoGroups + 1);
  // The extra push dropped the first group, so the second is now the oldest and has moved to the
  // last index.
  EXPECT_EQ(history.GetGroupAt(kMaxUndoGroups), second);
}

TEST(UndoHistory, NullGroupIsIgnored) {
  CUndoHistory history;
  history.PushUndo(nullptr);
  EXPECT_EQ(history.GetGroupCount(), 0);
  EXPECT_EQ(history.GetUndoIndex(), -1);
}

class UndoHistoryDeletes : public ::testing::Test {
 protected:
  // The counter is global and keeps its value between tests, so each one starts it from 0.
  void SetUp() override { g_nDeleted = 0; }
  CEditNode* AddTo(CEditNode& parent) {
    auto* node = new CCountedNode;
    parent.AppendChild(node);
    return node;
  }

  // Declared before the history, so destroyed after it: nodes that are parked but lie in the sheet
  // still exist when the history goes.
  CEditPrint sheet;
  CUndoHistory history;
};

TEST_F(UndoHistoryDeletes, ClearUndoDeletesEachDetachedNodeOnceAndKeepsTheSheet) {
  auto* part = new CEditNode(NTYPE_EDITSENTENCE);
  sheet.AppendChild(part);
  CEditNode* backInSheet = AddTo(*part);
  auto* field = new CEditNode(NTYPE_EDITSENTENCE);
  sheet.m_nodePageKimeiran.AppendChild(field);
  CEditNode* inFieldCopy = AddTo(*field);

  auto* parent = new CCountedNode;  // removed with a child that was parked before it
  CEditNode* child = AddTo(*parent);
  auto* upper = new CCountedNode;   // the other order: the child is parked last
  CEditNode* lower = AddTo(*upper);
  auto* twice = new CCountedNode;
  auto* removedByGroup = new CCountedNode;

  history.AddPendingDelete(backInSheet);
  history.AddPendingDelete(inFieldCopy);
  history.AddPendingDelete(child);
  history.AddPendingDelete(parent);
  history.AddPendingDelete(upper);
  history.AddPendingDelete(lower);
  history.AddPendingDelete(twice);
  history.AddPendingDelete(twice);
  history.PushUndo(NewGroup(removedByGroup));
  history.PushUndo(NewGroup(removedByGroup));
  // Ten parkings, two of them repeats (twice, and removedByGroup through the second group), leave
  // eight different nodes.
  EXPECT_EQ(history.GetPendingCount(), 8);

  // The list names the roots whose trees are kept. A parked node below one of them is only taken
  // off the list; lower has a parent too, but its tree ends at upper, which is no root, so it
  // goes.
  history.ClearUndo({&sheet, &sheet.m_nodePageKimeiran, &sheet.m_kimeiran});
  // The six are child, parent, upper, lower, twice and removedByGroup. A parent deletes its
  // children, so a child parked before or after it must not be deleted again.
  EXPECT_EQ(g_nDeleted, 6);
  EXPECT_EQ(history.GetPendingCount(), 0);
  EXPECT_EQ(history.GetGroupCount(), 0);
  EXPECT_EQ(history.GetUndoIndex(), -1);
  EXPECT_EQ(backInSheet->GetParent(), part);
  EXPECT_EQ(inFieldCopy->GetParent(), field);
  // A second clear finds nothing parked, so the count stays at six.
  history.ClearUndo({&sheet, &sheet.m_nodePageKimeiran, &sheet.m_kimeiran});
  EXPECT_EQ(g_nDeleted, 6);
}

// The name-field template is the sheet's too: an undo puts its former children back there.
TEST_F(UndoHistoryDeletes, ClearUndoKeepsWhatLiesInTheNameFieldTemplate) {
  CEditNode* inTemplate = AddTo(sheet.m_kimeiran);
  auto* gone = new CCountedNode;
  history.AddPendingDelete(inTemplate);
  history.AddPendingDelete(gone);
  history.ClearUndo({&sheet, &sheet.m_nodePageKimeiran, &sheet.m_kimeiran});
  EXPECT_EQ(g_nDeleted, 1);
  EXPECT_EQ(sheet.m_kimeiran.GetChildAt(0), inTemplate);
}

TEST_F(UndoHistoryDeletes, NodeTakenOffAndParkedAgainIsDeletedOnce) {
  auto* node = new CCountedNode;
  // Each round must leave no trace of the node; an entry left behind would have it deleted more
  // than once at the clear.
  for (int i = 0; i < 200; ++i) {
    history.AddPendingDelete(node);
    history.RemovePendingDelete(node);
  }
  history.AddPendingDelete(node);
  EXPECT_TRUE(history.IsPending(node));
  history.ClearUndo({&sheet, &sheet.m_nodePageKimeiran, &sheet.m_kimeiran});
  EXPECT_EQ(g_nDeleted, 1);
}

TEST_F(UndoHistoryDeletes, DetachedNodesLeftParkedGoWithTheHistory) {
  auto* part = new CEditNode(NTYPE_EDITSENTENCE);
  sheet.AppendChild(part);
  {
    // No roots are handed over here, as the destructor does the work: the detached pair is
    // deleted, and the node still under part survives.
    CUndoHistory local;
    auto* parent = new CCountedNode;
    local.AddPendingDelete(AddTo(*parent));
    local.AddPendingDelete(parent);
    local.AddPendingDelete(AddTo(*part));
  }
  EXPECT_EQ(g_nDeleted, 2);
  EXPECT_EQ(part->GetChildCount(), 1);
}

// The document's side of the model's seam, forwarding to the history.
class CHistoryDocument : public CDocumentServices {
 public:
  // Only a reference is held, so the history must outlive this object.
  explicit CHistoryDocument(CUndoHistory& history) : m_history(history) {}
  int PushUndo(CUndoGroup* pGroup) override { return m_history.PushUndo(pGroup); }
  void AddPendingDelete(CEditNode* pNode) override { m_history.AddPendingDelete(pNode); }
  void RemovePendingDelete(CEditNode* pNode) override { m_history.RemovePendingDelete(pNode); }
  void SetNameFieldOnPage(int, int) override {}
  void SetKanbunHyphen(CEditNode*, int) override {}

 private:
  CUndoHistory& m_history;
};

TEST_F(UndoHistoryDeletes, DeletedTypedBackByUndoAndRemovedByRedoIsParkedOnce) {
  auto* part = new CEditNode(NTYPE_EDITSENTENCE);
  sheet.AppendChild(part);
  CEditNode* removed = AddTo(*part);
  CEditNode* next = AddTo(*part);
  removed->Detach();
  auto* group = new CUndoGroup;
  // The node is detached first, and the sibling that followed it is recorded along with it.
  group->AddNodeAction(UNDO_REMOVE_SELECTED, removed, next, 0, 0);
  CHistoryDocument document(history);
  CFakeEditView view;
  CUndoExecutor executor(document, view);
  document.PushUndo(group);
  EXPECT_TRUE(history.IsPending(removed));

  // The history only picks the group and moves its index; the executor then changes the tree.
  // Putting the node back must also unpark it.
  ASSERT_EQ(executor.Undo(*history.Undo()), UndoResult::Applied);
  EXPECT_EQ(removed->GetParent(), part);
  EXPECT_FALSE(history.IsPending(removed));
  ASSERT_EQ(executor.Redo(*history.Redo()), UndoResult::Applied);
  EXPECT_EQ(removed->GetParent(), nullptr);
  // The redo parks the node again, as a single entry.
  EXPECT_EQ(history.GetPendingCount(), 1);

  history.ClearUndo({&sheet, &sheet.m_nodePageKimeiran, &sheet.m_kimeiran});
  // Only the removed node is deleted; its former sibling remains the one child of part.
  EXPECT_EQ(g_nDeleted, 1);
  EXPECT_EQ(part->GetChildCount(), 1);
}

}  // namespace
