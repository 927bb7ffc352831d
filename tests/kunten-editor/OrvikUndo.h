/*
 * Replays the newest undo group of a document from outside the view. UndoLastGroup takes the group
 * from the history, lets CUndoExecutor apply it through COrvikHistoryServices, which passes node
 * bookkeeping back to that same history, and then updates the view.
 */
#pragma once
// Undo of the kunten document's last group, as the view's undo command replays it.

#include <gtest/gtest.h>

#include "elements/EditKan.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/view/OrvikView.h"
#include "model/DocumentServices.h"
#include "model/UndoExecutor.h"
#include "model/UndoGroup.h"

class COrvikHistoryServices : public CDocumentServices {
 public:
  explicit COrvikHistoryServices(CUndoHistory& history) : m_history(history) {}
  int PushUndo(CUndoGroup* pGroup) override { return m_history.PushUndo(pGroup); }
  void AddPendingDelete(CEditNode* pNode) override { m_history.AddPendingDelete(pNode); }
  void RemovePendingDelete(CEditNode* pNode) override { m_history.RemovePendingDelete(pNode); }
  void SetNameFieldOnPage(int, int) override {}
  void SetKanbunHyphen(CEditNode* pKanbunBlock, int bHyphen) override {
    // A node that is no CEditKan, or null, is left alone.
    if (auto* block = dynamic_cast<CEditKan*>(pKanbunBlock)) block->m_bHyphen = bHyphen;
  }

 private:
  CUndoHistory& m_history;
};

inline void UndoLastGroup(COrvikDoc& doc, COrvikView& view) {
  COrvikHistoryServices services(doc.GetHistory());
  CUndoGroup* group = doc.GetHistory().Undo();
  // A null group ends only this function; the calling test runs on.
  ASSERT_NE(group, nullptr);
  CUndoExecutor(services, view).Undo(*group);
  view.OnUpdate(nullptr, 0, nullptr);
}
