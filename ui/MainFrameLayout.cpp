/*
 * Saves and restores the bar layout through the host, and hides the rulers during print preview.
 * The layout takes two entries, because Qt's saveState covers toolbars and dock widgets but not
 * the status bar. Without a host, saving and loading both do nothing.
 */
#include <QLabel>
#include <QStatusBar>

#include "ui/CharPaletteBar.h"
#include "ui/FrameHost.h"
#include "ui/MainFrame.h"
#include "ui/MainStatusBar.h"

namespace {

// Whether each ruler showed when print preview began.
bool g_bHorzRulerBeforePreview = false;
bool g_bVertRulerBeforePreview = false;

constexpr char kStateEntry[] = "State";
constexpr char kStatusBarEntry[] = "StatusBar";
// Stored with the state; restoreState refuses a layout saved under a different number, so changing
// it discards the old layouts.
constexpr int kStateVersion = 1;

}  // namespace

void CMainFrame::SaveBarState() {
  if (!m_pHost) return;
  m_pHost->WriteBarLayout(kStateEntry, saveState(kStateVersion));
  // isHidden still tells the user's choice when the frame itself is already closed, where
  // isVisible would be false.
  m_pHost->WriteBarLayout(kStatusBarEntry, statusBar()->isHidden() ? "0" : "1");
}

// Qt checks the whole state before applying any of it and skips bars it does not have.
void CMainFrame::LoadBarState() {
  if (!m_pHost) return;
  const QByteArray state = m_pHost->GetBarLayout(kStateEntry);
  if (!state.isEmpty()) restoreState(state, kStateVersion);
  const QByteArray status = m_pHost->GetBarLayout(kStatusBarEntry);
  // Any other value, such as an entry never written, leaves the status bar as it is.
  if (status == "0" || status == "1") statusBar()->setVisible(status == "1");
  // The palette floats only.
  if (m_pPaletteBar && !m_pPaletteBar->isFloating()) {
    m_pPaletteBar->setFloating(true);
    m_pPaletteBar->move(0, 0);
  }
}

void CMainFrame::OnSetPreviewMode(BOOL bPreview) {
  m_bPreview = bPreview != FALSE;
  if (bPreview) {
    // Read before the hide calls, which would turn both answers to false.
    g_bHorzRulerBeforePreview = m_pHorzRuler->isVisible();
    g_bVertRulerBeforePreview = m_pVertRuler->isVisible();
    m_pHorzRuler->hide();
    m_pVertRuler->hide();
    if (QLabel* page = m_pStatusBar->GetPane(ID_INDICATOR_PAGE)) page->clear();
  } else {
    // Only a ruler that showed on entry comes back; both flags start as false.
    if (g_bHorzRulerBeforePreview) m_pHorzRuler->show();
    if (g_bVertRulerBeforePreview) m_pVertRuler->show();
  }
}
