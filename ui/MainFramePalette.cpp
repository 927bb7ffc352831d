#include "ui/CharPaletteBar.h"
#include "ui/CmdUI.h"
#include "ui/MainFrame.h"
#include "ui/PaletteTabCtrl.h"

// In the application's default writing direction, which is vertical.
void CMainFrame::CreatePaletteBar() {
  m_pPaletteBar = new CCharPaletteBar(this);
  m_pPaletteBar->Create(this, PALETTE_MODE_GAIJI, m_bVertical);
}

void CMainFrame::OnInsertGaijiPalette() {
  if (m_pPaletteBar) m_pPaletteBar->setVisible(m_pPaletteBar->isHidden());
}

void CMainFrame::OnUpdateInsertGaijiPalette(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_pPaletteBar && !m_pPaletteBar->isHidden() ? 1 : 0);
}

LRESULT CMainFrame::OnPaletteChar(char16_t ch, const LOGFONTA* pFont) {
  return m_pViewPalette ? m_pViewPalette->OnPaletteChar(ch, pFont) : 0;
}
