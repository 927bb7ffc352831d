#include <cstdlib>
#include <cstring>

#include "model/DefaultFonts.h"
#include "ui/CharPaletteBar.h"
#include "ui/CmdUI.h"
#include "ui/FontDefaultSheet.h"
#include "ui/FormatToolBar.h"
#include "ui/MainFrame.h"
#include "ui/PaletteTabCtrl.h"

// In the application's default writing direction, which is vertical.
BOOL CMainFrame::CreatePaletteBar() {
  m_pPaletteBar = new CCharPaletteBar(this);
  return m_pPaletteBar->Create(this, PALETTE_MODE_GAIJI, m_bVertical);
}

void CMainFrame::OnInsertGaijiPalette() {
  if (m_pPaletteBar) m_pPaletteBar->setVisible(m_pPaletteBar->isHidden());
}

void CMainFrame::OnUpdateInsertGaijiPalette(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_pPaletteBar && !m_pPaletteBar->isHidden() ? 1 : 0);
}

BOOL CMainFrame::HidePaletteOnEscape() {
  if (!m_pPaletteBar || m_pPaletteBar->isHidden()) return FALSE;
  m_pPaletteBar->close();
  return TRUE;
}

LRESULT CMainFrame::OnPaletteChar(char16_t ch, const LOGFONTA* pFont) {
  return m_pViewPalette ? m_pViewPalette->OnPaletteChar(ch, pFont) : 0;
}

BOOL CMainFrame::IsVerticalWriting() const {
  return m_pViewPalette ? m_pViewPalette->IsVerticalWriting() : m_bVertical;
}

LOGFONTA CMainFrame::GetInputFont() const {
  if (m_pViewPalette) return m_pViewPalette->GetInputFont();
  LOGFONTA lf{};
  GetDefaultFont(&lf, m_bVertical);
  lf.lfHeight = -std::abs(GetDefaultHeight());
  return lf;
}

void CMainFrame::SetInputFont(const LOGFONTA& lf) {
  if (m_pViewPalette) m_pViewPalette->SetInputFont(lf);
}

void CMainFrame::RefreshCaret() {
  if (m_pViewPalette) m_pViewPalette->RefreshCaret();
}

// The defaults are the program's, for new text and new sheets: the open sheet's text keeps its
// fonts. The input font takes the new full-width face with its kind (its weight and italic
// stay) and the one size of the sheet.
void CMainFrame::OnFormatFontDefault() {
  if (!m_pViewPalette) return;
  const BOOL bVertical = m_pViewPalette->IsVerticalWriting();
  CFontDefaultSheet sheet(this, IDS_FONT_DEFAULTS, 0);
  FillSheet(sheet, bVertical);
  if (sheet.DoModal() != IDOK) return;
  StoreProgramDefaults(sheet, bVertical);
  m_pViewPalette->TakeDefaultFonts();
  const FONT_DEFAULT_ROW& chosen = sheet.m_text[CFontDefaultSheet::RowDefault];
  LOGFONTA lf = m_pViewPalette->GetInputFont();
  lf.lfCharSet = chosen.lf.lfCharSet;
  lf.lfOutPrecision = chosen.lf.lfOutPrecision;
  lf.lfClipPrecision = chosen.lf.lfClipPrecision;
  lf.lfQuality = chosen.lf.lfQuality;
  lf.lfPitchAndFamily = chosen.lf.lfPitchAndFamily;
  std::memcpy(lf.lfFaceName, chosen.lf.lfFaceName, sizeof lf.lfFaceName);
  m_pFormatBar->SetFontName(chosen.lf.lfFaceName);
  m_pFormatBar->SetFontSize(std::abs(chosen.nHeight));
  lf.lfHeight = -std::abs(chosen.nHeight);
  lf.lfWidth = 0;
  m_pViewPalette->SetInputFont(lf);
  m_pViewPalette->RefreshCaret();
}
