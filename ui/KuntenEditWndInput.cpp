/*
 * Turns keys, typed characters, palette picks and input method commits into edits and caret moves.
 * Edits run through RunEdit, which gathers their changes in one undo group, pushes it and then
 * refreshes layout, caret and view. Caret moves run through MoveCaret, which records nothing and
 * takes back a move that leaves the block. Both set m_bKeepX beforehand: 0 lets UpdateCaret take a
 * new desired position along the line, 1 keeps the old one while the caret goes from line to line.
 */
#include <QKeyEvent>

#include <algorithm>
#include <memory>
#include <string>

#include "model/EditNode.h"
#include "model/UndoGroup.h"
#include "platform/AnsiCodePage.h"
#include "platform/Utf16.h"
#include "ui/KuntenEditWnd.h"

namespace {

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// One printable unit is enough, and surrogate halves count as printable, so a character outside
// the 16-bit range passes.
bool HasPrintable(const std::u16string& units) {
  return std::any_of(units.begin(), units.end(), [](char16_t c) { return !IsControl(c); });
}

}  // namespace

// Returns what the edit returned, or FALSE without a caret or after an exception. The caret node
// is checked here, so an edit may use it at its start, but must check it again after a step that
// can change it.
BOOL CKuntenEditWnd::RunEdit(const std::function<BOOL(CUndoGroup*)>& edit, BOOL bPickFont) {
  if (!m_caret.m_pCaretNode) return FALSE;
  auto group = std::make_unique<CUndoGroup>();
  BOOL ok = FALSE;
  try {
    ok = edit(group.get());
  } catch (...) {
    ok = FALSE;
  }
  // What changed is recorded, also when the edit failed half way.
  const bool bChanged = group->GetCount() > 0;
  // The history takes over the group; an empty one is destroyed here and leaves no undo step.
  if (bChanged) PushUndo(group.release());
  // An edit that succeeded without a record is refreshed too, and so is one that failed after
  // changing something.
  if (ok || bChanged) AfterEdit(bPickFont);
  return ok;
}

// The layout comes first, because UpdateCaret copies the caret node's rectangle and would
// otherwise show the caret at its old place.
void CKuntenEditWnd::AfterEdit(BOOL bPickFont) {
  RecalcLayout();
  UpdateCaret(bPickFont);
  Invalidate();
}

// Lays out again and picks the caret's font anew after a deletion, so the text that follows is
// formatted after its new neighbour. Callers that save m_lfNew must do so after this call. The
// selection is dropped even when nothing was deleted.
void CKuntenEditWnd::DeleteSelectionInto(CUndoGroup* pUndo) {
  if (m_caret.m_pAnchor && m_caret.m_pCaretNode && m_caret.m_pCaretNode->DeleteSelection(&m_caret, pUndo)) {
    m_caret.m_pCaretNode->SetSentenceModified(1);
    AfterEdit(TRUE);
  }
  m_caret.ClearSelection();
}

// Each character is a node of its own, a surrogate pair one character; control characters are
// never inserted, and text of control characters alone leaves the selection. The caret's font is the same after a refused character as before it, and
// after every character when a font rule chose its font.
BOOL CKuntenEditWnd::TypeText(const CStringW& text, const INPUT_FONT_RULE& rule) {
  const std::u16string units(text.str());
  // Checked before the edit begins, since the edit deletes the selection first.
  if (!HasPrintable(units)) return FALSE;
  m_caret.m_bKeepX = 0;
  return RunEdit([&](CUndoGroup* pUndo) {
    DeleteSelectionInto(pUndo);
    BOOL inserted = FALSE;
    for (size_t i = 0; i < units.size();) {
      size_t length = 1;
      const char32_t c = CodePointAt(units, i, &length);
      // Takes one or two units: "a" followed by a surrogate pair gives two nodes, from units 0 and
      // 1 to 2.
      const CStringW one(std::u16string_view(units).substr(i, length));
      i += length;
      if (IsControl(c) || !m_caret.m_pCaretNode) continue;
      const LOGFONTA saved = m_caret.m_lfNew;
      // The rule sees the first unit only, which for a surrogate pair is its high half.
      if (rule) rule(one[0], &m_caret.m_lfNew);
      if (m_caret.m_pCaretNode->InsertNode(&m_caret, one, pUndo))
        inserted = TRUE;
      else
        m_caret.m_lfNew = saved;
      if (rule) m_caret.m_lfNew = saved;
    }
    return inserted;
  });
}

// A commit of the input method is taken whole.
BOOL CKuntenEditWnd::InsertComposition(const CStringW& text) { return TypeText(text, m_inputFontRule); }

// The command codes are the places of the Ctrl letters in the alphabet: 1 is A, 3 is C, 22 is V,
// 24 to 26 are X, Y and Z. Codes 8, 9 and 13 are Backspace, Tab and Enter.
void CKuntenEditWnd::TypeChar(UINT nChar) {
  switch (nChar) {
    case 1: SelectKanbunSentence(); return;
    case 3: OnEditCopy(); return;
    case 8: DoBackspace(); return;
    case 9: OnKeyDown(Qt::Key_Down, FALSE); return;
    case 13: DoNewLine(); return;
    case 22: OnEditPaste(); return;
    case 24: OnEditCut(); return;
    case 25: OnEditRedo(); return;
    case 26: OnEditUndo(); return;
    default: break;
  }
  // A value above 0xFF is a whole UTF-16 unit, so a lead byte still waiting can no longer get its
  // trail byte and is dropped.
  if (nChar > 0xFF) {
    m_bLeadByteHeld = false;
    TypeText(CStringW(std::u16string(1, char16_t(nChar))));
    return;
  }
  const auto byte = static_cast<unsigned char>(nChar);
  std::string bytes;
  // The held byte is tested before IsAnsiLeadByte, because a trail byte may itself lie in the lead
  // byte range. With code page 932, 0x82 is held and inserts nothing; 0xA0 then completes it to
  // U+3042.
  if (m_bLeadByteHeld) {
    bytes = {char(m_nLeadByte), char(byte)};
    m_bLeadByteHeld = false;
  } else if (IsAnsiLeadByte(byte)) {
    m_nLeadByte = byte;
    m_bLeadByteHeld = true;
    return;
  } else {
    bytes = std::string(1, char(byte));
  }
  TypeText(CStringW(AnsiToWide(bytes)));
}

BOOL CKuntenEditWnd::DoBackspace() {
  // The desired position is taken anew from where the deletion leaves the caret.
  m_caret.m_bKeepX = 0;
  return RunEdit([&](CUndoGroup* pUndo) { return m_caret.m_pCaretNode->DeleteBackward(&m_caret, pUndo); });
}

BOOL CKuntenEditWnd::DoDelete() {
  m_caret.m_bKeepX = 0;
  return RunEdit([&](CUndoGroup* pUndo) { return m_caret.m_pCaretNode->DeleteForward(&m_caret, pUndo); });
}

BOOL CKuntenEditWnd::DoNewLine() {
  m_caret.m_bKeepX = 0;
  return RunEdit([&](CUndoGroup* pUndo) { return m_caret.m_pCaretNode->InsertLineBreak(&m_caret, pUndo); });
}

// A palette's font lends its face, at normal weight and without italic, underline or
// strike-out; the caret's font is the same afterwards.
BOOL CKuntenEditWnd::OnPaletteChar(char16_t ch, const LOGFONTA* pFont) {
  // Focus moves to the pane, so typing can go on there after a pick from the palette.
  setFocus();
  if (!m_caret.m_pCaretNode) return FALSE;
  m_caret.m_bKeepX = 0;
  // The last argument, FALSE, keeps AfterEdit from picking the font of the character just
  // inserted; otherwise the next typed character would take the palette's face.
  return RunEdit(
      [&](CUndoGroup* pUndo) {
        DeleteSelectionInto(pUndo);
        // Saved after the deletion, which may have picked another font for the caret.
        const LOGFONTA saved = m_caret.m_lfNew;
        if (pFont) {
          m_caret.SetFaceName(pFont->lfFaceName);
          m_caret.m_lfNew.lfWeight = FW_NORMAL;
          m_caret.m_lfNew.lfItalic = 0;
          m_caret.m_lfNew.lfUnderline = 0;
          m_caret.m_lfNew.lfStrikeOut = 0;
        }
        BOOL ok = FALSE;
        try {
          ok = m_caret.m_pCaretNode && m_caret.m_pCaretNode->InsertNode(&m_caret, CStringW(std::u16string(1, ch)), pUndo);
        } catch (...) {
          m_caret.m_lfNew = saved;
          throw;
        }
        m_caret.m_lfNew = saved;
        return ok;
      },
      FALSE);
}

// In vertical writing lines run from right to left: Left and Right move between lines, Up and
// Down along the line. The caret never leaves the block.
BOOL CKuntenEditWnd::OnKeyDown(int nKey, BOOL bShift) {
  const bool bVertical = m_mapper.m_bVertical;
  switch (nKey) {
    case Qt::Key_Delete: return DoDelete();
    case Qt::Key_Left:
      // In vertical writing Left goes to the next line, so it maps to MoveCaretDown and keeps the
      // position along the line. In horizontal writing it is a step along the line, which sets
      // that position anew.
      m_caret.m_bKeepX = bVertical ? 1 : 0;
      return MoveCaret(bVertical ? &CEditNode::MoveCaretDown : &CEditNode::MoveCaretLeft, bShift);
    case Qt::Key_Up:
      m_caret.m_bKeepX = bVertical ? 0 : 1;
      return MoveCaret(bVertical ? &CEditNode::MoveCaretLeft : &CEditNode::MoveCaretUp, bShift);
    case Qt::Key_Right:
      m_caret.m_bKeepX = bVertical ? 1 : 0;
      return MoveCaret(bVertical ? &CEditNode::MoveCaretUp : &CEditNode::MoveCaretRight, bShift);
    case Qt::Key_Down:
      m_caret.m_bKeepX = bVertical ? 0 : 1;
      return MoveCaret(bVertical ? &CEditNode::MoveCaretRight : &CEditNode::MoveCaretDown, bShift);
    default: return FALSE;
  }
}

BOOL CKuntenEditWnd::MoveCaret(CEditNode* (CEditNode::*pfnMove)(CEditCaret*, BOOL), BOOL bExtend) {
  CEditNode* node = m_caret.m_pCaretNode;
  if (!node) return FALSE;
  // The whole caret is copied, so taking back a move also restores the anchor and with it the
  // selection.
  const CEditCaret saved = m_caret;
  CEditNode* moved = nullptr;
  try {
    moved = (node->*pfnMove)(&m_caret, bExtend);
  } catch (...) {
    m_caret = saved;
  }
  CEditNode* caret = m_caret.m_pCaretNode;
  // The root and its direct children are no resting places; reaching one means that the move left
  // the block's content.
  if (!caret || caret == &m_root || caret->GetParent() == &m_root) m_caret = saved;
  UpdateCaret(TRUE);
  Invalidate();
  return moved != nullptr;
}

void CKuntenEditWnd::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const bool bShift = modifiers & Qt::ShiftModifier;
  // Ctrl combinations are handled before anything else, so their letters are never typed as text;
  // those not listed go to the base class.
  if (modifiers & Qt::ControlModifier) {
    switch (event->key()) {
      case Qt::Key_A: return TypeChar(1);
      case Qt::Key_C: return TypeChar(3);
      case Qt::Key_V: return TypeChar(22);
      case Qt::Key_X: return TypeChar(24);
      case Qt::Key_Y: return TypeChar(25);
      case Qt::Key_Z: return TypeChar(26);
      default: return QWidget::keyPressEvent(event);
    }
  }
  switch (event->key()) {
    case Qt::Key_Backspace: DoBackspace(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: DoNewLine(); return;
    // Qt usually reports Shift+Tab as Key_Backtab, handled below. Either way it moves back and
    // extends the selection, as Shift with an arrow key does.
    case Qt::Key_Tab: OnKeyDown(bShift ? Qt::Key_Up : Qt::Key_Down, bShift); return;
    case Qt::Key_Backtab: OnKeyDown(Qt::Key_Up, TRUE); return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return;
    default: break;
  }
  // Delete ends here even when there was nothing to delete. Letters get FALSE from OnKeyDown and
  // go on to be typed.
  if (OnKeyDown(event->key(), bShift ? TRUE : FALSE) || event->key() == Qt::Key_Delete) return;
  // Esc and other control keys go on to the dialog.
  if (!(modifiers & Qt::AltModifier) && HasPrintable(event->text().toStdU16String())) {
    TypeText(CStringW(event->text().toStdU16String()));
    return;
  }
  QWidget::keyPressEvent(event);
}

// Tab and Shift+Tab move the caret inside the pane.
bool CKuntenEditWnd::focusNextPrevChild(bool) { return false; }
