/*
 * Checks the pane's undo history, first with hand-made groups pushed straight into it and then
 * through real typing. The pane owns each group from PushUndo on, and the detached nodes named in
 * a group are freed with it.
 */
#include <gtest/gtest.h>

#include "elements/EditKanChar.h"
#include "elements/EditKunten.h"
#include "model/UndoAction.h"
#include "model/UndoGroup.h"
#include "tests/ui/KuntenPaneFixture.h"

namespace {

CUndoGroup* ValueGroup(int value) {
  auto* group = new CUndoGroup;
  // The value serves as both old and new, so a test can later tell which group it holds.
  group->AddValueAction(UNDO_KANBUN_HYPHEN, nullptr, value, value);
  return group;
}

CUndoGroup* RemovalGroup(std::initializer_list<CEditNode*> nodes) {
  auto* group = new CUndoGroup;
  for (CEditNode* node : nodes) group->AddNodeAction(UNDO_REMOVE_SELECTED, node, nullptr, 0, 0);
  return group;
}

}  // namespace

TEST(KuntenPaneHistory, RedoWithNothingToRedoKeepsTheHistory) {
  CKuntenEditWnd pane;
  CUndoGroup* older = ValueGroup(1);
  CUndoGroup* newer = ValueGroup(2);
  pane.PushUndo(older);
  pane.PushUndo(newer);
  // A redo with nothing undone must return null and leave the index at 0, so that the next undo
  // still yields the newest group.
  EXPECT_EQ(pane.GetRedoRecord(), nullptr);
  EXPECT_EQ(pane.GetUndoIndex(), 0);
  EXPECT_EQ(pane.GetUndoRecord(), newer);
  EXPECT_EQ(pane.GetUndoRecord(), older);
  EXPECT_EQ(pane.GetUndoRecord(), nullptr);
  EXPECT_EQ(pane.GetRedoRecord(), older);
  pane.ClearUndo();
  EXPECT_EQ(pane.GetUndoIndex(), -1);
  EXPECT_EQ(pane.GetUndoRecord(), nullptr);
}

TEST(KuntenPaneHistory, ThePushBeyondTheLimitDropsTheOldest) {
  CKuntenEditWnd pane;
  CUndoGroup* oldest = ValueGroup(0);
  pane.PushUndo(oldest);
  // With the first push this makes 32769 groups, values 0 to 32768. One more push keeps that count
  // by dropping value 0, so the last group undone is value 1.
  for (int i = 1; i < 32769; ++i) pane.PushUndo(ValueGroup(i));
  EXPECT_EQ(pane.GetUndoCount(), 32769);
  pane.PushUndo(ValueGroup(32769));
  EXPECT_EQ(pane.GetUndoCount(), 32769);
  EXPECT_FALSE(pane.IsInUndoRecords(nullptr));
  int undone = 0;
  CUndoGroup* last = nullptr;
  while (CUndoGroup* group = pane.GetUndoRecord()) {
    last = group;
    ++undone;
  }
  EXPECT_EQ(undone, 32769);
  EXPECT_NE(last, oldest);
  EXPECT_EQ(last->GetAt(0).m_nOldValue, 1);
}

// Detached nodes standing in two actions, or inside another detached node, are freed once
// (the sanitizer pass sees any second delete), and none while a record still holds it.
TEST(KuntenPaneHistory, DroppedGroupsFreeEachDetachedNodeOnce) {
  CKuntenEditWnd pane;
  auto* twice = new CEditKanChar(u'ア');
  auto* parent = new CEditKunten;
  auto* child = new CEditKanChar(u'イ');
  parent->AppendChild(child);
  auto* shared = new CEditKanChar(u'ウ');
  pane.PushUndo(RemovalGroup({shared}));
  pane.PushUndo(RemovalGroup({twice, twice, parent, child, shared}));
  pane.PushUndo(ValueGroup(0));
  EXPECT_TRUE(pane.IsInUndoRecords(child));
  // Undoing two and pushing a new group drops the two undone ones.
  pane.GetUndoRecord();
  pane.GetUndoRecord();
  // The two undone groups go, and the first group and this new one remain, which makes 2. The node
  // called shared was named in a dropped group as well, but the first group still holds it, so it
  // must survive until ClearUndo.
  pane.PushUndo(ValueGroup(1));
  EXPECT_EQ(pane.GetUndoCount(), 2);
  EXPECT_TRUE(pane.IsInUndoRecords(shared));
  pane.ClearUndo();
  EXPECT_EQ(pane.GetUndoCount(), 0);
}

TEST_F(KuntenPaneTest, UndoOfTypingPutsTheBoxBackAndRedoRepeatsIt) {
  CEditNode* kana = block->GetLeftKanaBox();
  auto* caret = static_cast<CEditNode*>(kana->GetChildAt(0));
  pane.Caret().m_pCaretNode = caret;
  const int before = kana->GetChildCount();
  pane.TypeText(CStringW(u"かき"));
  ASSERT_EQ(kana->GetChildCount(), before + 2);
  pane.OnEditUndo();
  EXPECT_EQ(kana->GetChildCount(), before);
  pane.OnEditRedo();
  EXPECT_EQ(kana->GetChildCount(), before + 2);
  // Nothing is left to redo, so this second call must not insert the characters again.
  pane.OnEditRedo();
  EXPECT_EQ(kana->GetChildCount(), before + 2);
  pane.OnEditUndo();
  EXPECT_EQ(kana->GetChildCount(), before);
  // A new edit after the undo frees the undone characters with the dropped group.
  pane.Caret().m_pCaretNode = static_cast<CEditNode*>(kana->GetChildAt(0));
  pane.TypeText(CStringW(u"く"));
  // The new edit replaced the undone group, so the history holds only the typing of く.
  EXPECT_EQ(pane.GetUndoCount(), 1);
}
