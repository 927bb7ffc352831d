/*
 * Replays a recorded group of changes on the document, backwards for undo and forwards for redo.
 * Run first checks the whole group, then Apply passes each action to the mode, structure or value
 * handlers. Detached nodes move to the document's pending-delete list and leave it when they are
 * inserted again, so the pointers in the actions depend on that list being kept in step with the
 * tree. ReplayHistory ties this to the history and puts its index back when a group is refused.
 */
#include "model/UndoExecutor.h"

#include "model/BlockLineRelatedProperties.h"
#include "model/DocumentServices.h"
#include "model/EditNode.h"
#include "model/EditSentence.h"
#include "model/EditViewServices.h"
#include "model/UndoHistory.h"

namespace {

// Names the codes one by one in place of testing the insertion and removal bits, so an unknown
// code that carries such a bit is not treated as a tree change.
bool IsStructural(int code) {
  switch (code) {
    case UNDO_INSERT_BEFORE: case UNDO_INSERT_AT: case UNDO_INSERT_NAME_FIELD:
    case UNDO_REMOVE_BEFORE: case UNDO_REMOVE_SELECTED: case UNDO_REMOVE_AT: case UNDO_REMOVE_NAME_FIELD:
      return true;
    default:
      return false;
  }
}

// These codes record their place as parent and index; the other structural codes stand before a
// neighbour.
bool IsAtIndex(int code) {
  return code == UNDO_INSERT_AT || code == UNDO_INSERT_NAME_FIELD || code == UNDO_REMOVE_AT ||
         code == UNDO_REMOVE_NAME_FIELD;
}

// True when applying the action ends in name field editing: undoing a leave that started from that
// mode, or redoing an enter.
bool NeedsNameField(const CUndoAction& action, bool bUndo) {
  if (action.m_nCode == UNDO_LEAVE_NAME_FIELD) return bUndo && action.m_nOldValue == kModeNameFieldEditing;
  return action.m_nCode == UNDO_ENTER_NAME_FIELD && !bUndo;
}

// The int field that a value action of this code changes, or null.
LONG* IntField(CEditNode& node, int code) {
  switch (code) {
    case UNDO_SENTENCE_WIDTH: return &node.m_nAreaWidth;
    case UNDO_BACKGROUND_PATTERN: return &node.m_nBackgroundPattern;
    // Both codes write the same field, as do subscript and superscript below; the recorded value
    // carries the difference.
    case UNDO_EXPANDED: case UNDO_CONDENSED: return &node.m_nFontStretch;
    case UNDO_SUBSCRIPT: case UNDO_SUPERSCRIPT: return &node.m_nBaselineShift;
    case UNDO_UNDERLINE_STYLE: return &node.m_nUnderlineStyle;
    case UNDO_UNDERLINE_WIDTH: return &node.m_nUnderlineWidth;
    case UNDO_LINE_THROUGH_STYLE: return &node.m_nLineThroughStyle;
    case UNDO_LINE_THROUGH_WIDTH: return &node.m_nLineThroughWidth;
    case UNDO_BORDER_STYLE: return &node.m_nBorderStyle;
    case UNDO_BORDER_WIDTH: return &node.m_nBorderWidth;
    case UNDO_BORDER_BEFORE_STYLE: return &node.m_nBorderBeforeStyle;
    case UNDO_BORDER_BEFORE_WIDTH: return &node.m_nBorderBeforeWidth;
    case UNDO_BORDER_AFTER_STYLE: return &node.m_nBorderAfterStyle;
    case UNDO_BORDER_AFTER_WIDTH: return &node.m_nBorderAfterWidth;
    default: return nullptr;
  }
}

// The numbering field that a value action of this code changes, or null.
LONG KASEN_RENBAN_FIELDS::*KasenField(int code) {
  switch (code) {
    case UNDO_KASEN_STYLE: return &KASEN_RENBAN_FIELDS::nNumberStyle;
    case UNDO_KASEN_FONT_SIZE: return &KASEN_RENBAN_FIELDS::nNumberSize;
    case UNDO_KASEN_FORCED_NUMBER: return &KASEN_RENBAN_FIELDS::nForcedNumber;
    default: return nullptr;
  }
}

}  // namespace

CUndoExecutor::CUndoExecutor(CDocumentServices& document, CEditViewServices& view)
    : m_document(document), m_view(view) {}

UndoResult CUndoExecutor::Undo(const CUndoGroup& group) { return Run(group, true); }

UndoResult CUndoExecutor::Redo(const CUndoGroup& group) { return Run(group, false); }

// Every action is checked before the first one is applied, so a refused group changes nothing. An
// action with an unknown code does not stop the others; it only turns the result into
// AppliedNoRefresh.
UndoResult CUndoExecutor::Run(const CUndoGroup& group, bool bUndo) {
  const int count = group.GetCount();
  for (int i = 0; i < count; ++i)
    if (!CanApply(group.GetAt(i), bUndo)) return UndoResult::Refused;
  bool allKnown = true;
  for (int i = 0; i < count; ++i) {
    // Undo of three actions takes 2, 1, 0 and redo 0, 1, 2, so that each action meets the tree its
    // neighbours in the record left: a node inserted before another needs that other one in place.
    const CUndoAction& action = group.GetAt(bUndo ? count - 1 - i : i);
    if (!Apply(action, bUndo)) allKnown = false;
  }
  return allKnown ? UndoResult::Applied : UndoResult::AppliedNoRefresh;
}

// Tests the pointers and index that Apply will use without checking. Value actions pass even
// without a node, as Apply skips those.
bool CUndoExecutor::CanApply(const CUndoAction& action, bool bUndo) const {
  const int code = action.m_nCode;
  if (code == UNDO_LEAVE_NAME_FIELD || code == UNDO_ENTER_NAME_FIELD)
    // The mode is also entered and left with no field chosen yet: no node is then restored.
    return !NeedsNameField(action, bUndo) || !action.m_pNode || action.m_pNode->m_nType == NTYPE_EDITKIMEIRAN;
  if (!IsStructural(code)) return true;
  if (!action.m_pNode) return false;
  if (IsAtIndex(code)) return action.m_pParent && action.m_nIndex >= 0;
  return action.m_pNeighbour != nullptr;
}

// Returns false only for a code that no handler knows. A value action without a node counts as
// done.
bool CUndoExecutor::Apply(const CUndoAction& action, bool bUndo) {
  const int code = action.m_nCode;
  if (code == UNDO_LEAVE_NAME_FIELD || code == UNDO_ENTER_NAME_FIELD) {
    ApplyNameFieldMode(action, bUndo);
    return true;
  }
  if (IsStructural(code)) return ApplyStructure(action, bUndo);
  if (!action.m_pNode) return true;
  // Each handler answers false, with nothing changed, for codes that are not its own, so the chain
  // stops at the first that knows the code.
  if (!ApplyProperty(action, bUndo) && !ApplyFont(action, bUndo) && !ApplyKasen(action, bUndo) &&
      !ApplyQuestionNumbers(action, bUndo))
    return false;
  action.m_pNode->NoteLayoutChange();
  // These two codes note the layout change but do not mark the node itself for measuring.
  if (code != UNDO_SENTENCE_WIDTH && code != UNDO_KANBUN_HYPHEN) action.m_pNode->m_bNeedsMeasure = 1;
  return true;
}

bool CUndoExecutor::ApplyProperty(const CUndoAction& action, bool bUndo) {
  CEditNode& node = *action.m_pNode;
  const int value = bUndo ? action.m_nOldValue : action.m_nNewValue;
  switch (action.m_nCode) {
    // The font record is shared between nodes. Modify changes a copy and points this node at the
    // result, so the others keep their font.
    case UNDO_ITALIC: node.m_lf.Modify([&](LOGFONTA& lf) { lf.lfItalic = BYTE(value); }); return true;
    case UNDO_BOLD: node.m_lf.Modify([&](LOGFONTA& lf) { lf.lfWeight = value; }); return true;
    case UNDO_TEXT_COLOR: node.m_crColor = COLORREF(value); return true;
    case UNDO_BACKGROUND_COLOR: node.m_crBackground = COLORREF(value); return true;
    // Answers true even when the node is no line break or lacks paragraph properties: the code is
    // known, there is just nothing to set.
    case UNDO_TEXT_ALIGN:
      if (node.m_nType & NT_LINEBREAK)
        if (auto* paragraph = dynamic_cast<CBlockLineRelatedProperties*>(&node)) paragraph->m_nTextAlign = value;
      return true;
    case UNDO_KANBUN_HYPHEN:
      if (node.m_nType == NTYPE_EDITKAN) m_document.SetKanbunHyphen(&node, value);
      return true;
    default:
      break;
  }
  LONG* field = IntField(node, action.m_nCode);
  if (!field) return false;
  *field = value;
  return true;
}

bool CUndoExecutor::ApplyFont(const CUndoAction& action, bool bUndo) {
  CSharedRecord<LOGFONTA>& font = action.m_pNode->m_lf;
  switch (action.m_nCode) {
    case UNDO_FONT_SIZE: {
      const CSize& size = bUndo ? action.m_sizeOld : action.m_sizeNew;
      font.Modify([&](LOGFONTA& lf) {
        lf.lfWidth = size.cx;
        // GDI takes a negative height as character height and a positive one as cell height. Redo
        // turns a new 12 into -12 and leaves -12 alone; undo writes the old height back exactly as
        // recorded.
        lf.lfHeight = !bUndo && size.cy > 0 ? -size.cy : size.cy;
      });
      return true;
    }
    case UNDO_FONT_FACE:
    case UNDO_LOGFONT:
      font = bUndo ? action.m_lfOld : action.m_lfNew;
      return true;
    default:
      return false;
  }
}

bool CUndoExecutor::ApplyKasen(const CUndoAction& action, bool bUndo) {
  CEditNode& node = *action.m_pNode;
  // The pointer to member picks the field once, so a single Modify serves all three int codes.
  if (LONG KASEN_RENBAN_FIELDS::*field = KasenField(action.m_nCode)) {
    const int value = bUndo ? action.m_nOldValue : action.m_nNewValue;
    node.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { k.*field = value; });
    return true;
  }
  switch (action.m_nCode) {
    case UNDO_KASEN_FONT_FACE: {
      // Both branches name strings inside the action, so no temporary is made and the pointer
      // stays valid for the call below.
      const char* face = (bUndo ? action.m_strOld : action.m_strNew).c_str();
      node.m_kasen.Modify([&](KASEN_RENBAN_FIELDS& k) { CopyFaceName(k.szNumberFace, face); });
      return true;
    }
    case UNDO_KASEN_STRING:
      node.m_strKasenString = bUndo ? action.m_strOldText : action.m_strNewText;
      return true;
    default:
      return false;
  }
}

// A node that is not a sentence is left alone, but the code still counts as known.
bool CUndoExecutor::ApplyQuestionNumbers(const CUndoAction& action, bool bUndo) {
  if (action.m_nCode != UNDO_QUESTION_NUMBERS) return false;
  if (auto* part = dynamic_cast<CEditSentence*>(action.m_pNode)) {
    const CSize& numbers = bUndo ? action.m_sizeOld : action.m_sizeNew;
    part->SetMajor(numbers.cx);
    part->SetMinor(numbers.cy);
  }
  return true;
}

bool CUndoExecutor::ApplyStructure(const CUndoAction& action, bool bUndo) {
  const int code = action.m_nCode;
  const bool insertion = (code & UNDO_INSERTION_BIT) != 0;
  // Undoing an insertion and redoing a removal both take the node out; the other two cases put it
  // in. Undo of 0x10003 has the insertion bit and bUndo both true, so it detaches.
  if (insertion == bUndo)
    DetachNode(action.m_pNode);
  else if (IsAtIndex(code))
    InsertAt(action.m_pNode, action.m_pParent, action.m_nIndex);
  else
    InsertBefore(action.m_pNode, action.m_pNeighbour);
  // For the name field codes m_nOldValue is the page in both directions, not an earlier state.
  // Undo therefore sets a fixed flag: 0 after taking the field out, 1 after putting it back.
  if (code == UNDO_INSERT_NAME_FIELD) m_document.SetNameFieldOnPage(action.m_nOldValue, bUndo ? 0 : action.m_nNewValue);
  if (code == UNDO_REMOVE_NAME_FIELD) m_document.SetNameFieldOnPage(action.m_nOldValue, bUndo ? 1 : action.m_nNewValue);
  MoveCaret(action);
  return true;
}

// The node is not deleted here, because the recorded actions still point at it and a later replay
// may insert it again.
void CUndoExecutor::DetachNode(CEditNode* node) {
  node->Detach();
  m_document.AddPendingDelete(node);
}

// A node still in the tree or a target inside its own subtree is left where it is, so that
// no node ever gets two parents.
void CUndoExecutor::InsertBefore(CEditNode* node, CEditNode* neighbour) {
  if (node->GetParent() || neighbour == node || node->IsDescendant(neighbour)) return;
  neighbour->InsertBefore(node);
  // Tested again because the insertion may not have taken place; a node still without a parent has
  // to stay on the pending list.
  if (node->GetParent()) m_document.RemovePendingDelete(node);
}

// Keeps the same rule as InsertBefore, with the parent as the target: a node that already has a
// parent, or would end up inside itself, is not moved.
void CUndoExecutor::InsertAt(CEditNode* node, CEditNode* parent, int index) {
  if (node->GetParent() || parent == node || node->IsDescendant(parent)) return;
  parent->InsertChild(index, node);
  if (node->GetParent()) m_document.RemovePendingDelete(node);
}

// Without a neighbour the caret stays where it is.
void CUndoExecutor::MoveCaret(const CUndoAction& action) {
  if (action.m_pNeighbour) m_view.SetCaretNode(action.m_pNeighbour);
}

// Undo returns to the recorded mode, whatever it was, and names a field only if that mode was
// field editing reached by undoing a leave. Redo knows just two outcomes, editing for an enter and
// mode 0 for a leave, and only redo saves the caret context.
void CUndoExecutor::ApplyNameFieldMode(const CUndoAction& action, bool bUndo) {
  const bool entering = !bUndo && action.m_nCode == UNDO_ENTER_NAME_FIELD;
  if (bUndo) {
    m_view.SetInteractionMode(action.m_nOldValue);
    const bool editing = action.m_nCode == UNDO_LEAVE_NAME_FIELD && action.m_nOldValue == kModeNameFieldEditing;
    m_view.SetEditedNameField(editing ? action.m_pNode : nullptr);
  } else {
    m_view.SetInteractionMode(entering ? kModeNameFieldEditing : 0);
    m_view.SetEditedNameField(entering ? action.m_pNode : nullptr);
    m_view.SaveCaretContext();
  }
  MoveCaret(action);
}

// Returns the group for both applied results, and null when there was nothing to replay or the
// replay was refused.
const CUndoGroup* ReplayHistory(CUndoHistory& history, CDocumentServices& document, CEditViewServices& view,
                                bool bUndo) {
  // Taken before Undo or Redo is called on the history, so that a refused replay can put the index
  // back.
  const int nIndex = history.GetUndoIndex();
  CUndoGroup* group = bUndo ? history.Undo() : history.Redo();
  if (!group) return nullptr;
  UndoResult result = UndoResult::Refused;
  try {
    CUndoExecutor executor(document, view);
    result = bUndo ? executor.Undo(*group) : executor.Redo(*group);
  } catch (...) {
    result = UndoResult::Refused;
  }
  if (result != UndoResult::Refused) return group;
  history.SetUndoIndex(nIndex);
  return nullptr;
}
