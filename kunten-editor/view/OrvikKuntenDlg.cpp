/*
 * Fits the shared settings dialog to this editor: the constructor sets the move codes that
 * CKuntenInput::CheckPass acts on and the pane's font rule, and OnPaletteChar filters palette
 * characters before the pane enters them.
 */
#include "kunten-editor/view/OrvikKuntenDlg.h"

#include "kunten-editor/view/OrvikView.h"
#include "model/EditNode.h"
#include "model/FontProperties.h"
#include "model/GaijiCode.h"
#include "model/NodeTypes.h"
#include "ui/KuntenEditWnd.h"

COrvikKuntenDlg::COrvikKuntenDlg() {
  m_nPreviousResult = kPreviousResult;
  m_nNextResult = kNextResult;
  GetPane()->SetInputFontRule(&COrvikView::TakeInputFontOf);
}

LRESULT COrvikKuntenDlg::OnPaletteChar(char16_t ch, const LOGFONTA* pFont) {
  CKuntenEditWnd* pane = GetPane();
  // The pane takes the focus even when the character is then refused.
  pane->setFocus();
  CEditNode* caret = pane->Caret().m_pCaretNode;
  CQVXMLNode* box = caret ? caret->GetParent() : nullptr;
  if (!box || (box->m_nType != NTYPE_EDITKUNTEN && box->m_nType != NTYPE_EDITOKURIGANA)) return 0;
  WORD unit = ch;
  if (!ToGaijiChar(WORD(ch), &unit)) {
    pane->OnPaletteChar(ch, pFont);
    return 0;
  }
  // A copy, so size and style stay as given and only the face changes.
  LOGFONTA gaiji = pFont ? *pFont : pane->Caret().m_lfNew;
  CopyFaceName(gaiji.lfFaceName, "@Halvern Gaiji");
  pane->OnPaletteChar(char16_t(unit), &gaiji);
  return 0;
}
