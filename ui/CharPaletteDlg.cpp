/*
 * Hosts the palette's tab control in a fixed-size tool window. Create sets the owner and window
 * flags, then OnInitDialog builds the pages. Closing does not hide the window here but is passed
 * to the owner as a pick of (0, 0).
 */
#include "ui/CharPaletteDlg.h"

#include "ui/PaletteOwner.h"
#include "ui/PaletteTabCtrl.h"

CCharPaletteDlg::CCharPaletteDlg() : m_nMode(PALETTE_MODE_GAIJI) {}

BOOL CCharPaletteDlg::Create(QWidget* pOwner, int nMode) {
  m_pOwner = pOwner;
  m_nMode = nMode;
  if (m_nMode != PALETTE_MODE_GAIJI) return FALSE;
  setParent(pOwner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);
  return OnInitDialog();
}

BOOL CCharPaletteDlg::OnInitDialog() {
  // Sized first, since width() and height() below give the tab control its rectangle.
  setFixedSize(CPaletteTabCtrl::HostClientSize(logicalDpiX(), logicalDpiY()));
  m_pTabCtrl = new CPaletteTabCtrl;
  if (!m_pTabCtrl->Create(RECT{0, 0, width(), height()}, this)) return FALSE;
  m_pTabCtrl->FitToHost(size());
  setWindowTitle(QStringLiteral("外字パレット"));
  m_pTabCtrl->AddGaijiPages(m_bVertical);
  return TRUE;
}

void CCharPaletteDlg::accept() { OnOK(); }

void CCharPaletteDlg::reject() { OnCancel(); }

void CCharPaletteDlg::OnCancel() {
  if (!dynamic_cast<CPaletteOwner*>(m_pOwner.data())) return;
  QPointer<QWidget> owner = m_pOwner;
  // Queued, so the owner acts after this handler has returned; it may be destroyed by then, hence
  // the second check.
  QMetaObject::invokeMethod(
      this,
      [owner] {
        if (auto* pOwner = dynamic_cast<CPaletteOwner*>(owner.data())) pOwner->OnPalettePick(0, 0);
      },
      Qt::QueuedConnection);
}

void CCharPaletteDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (m_pTabCtrl) m_pTabCtrl->FitToHost(size());
}
