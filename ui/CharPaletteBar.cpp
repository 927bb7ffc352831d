#include "ui/CharPaletteBar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>

#include "resources/Resource.h"
#include "ui/PaletteTabCtrl.h"

namespace {

bool IsPlainEscape(const QKeyEvent* event) {
  return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
}

}  // namespace

CCharPaletteBar::CCharPaletteBar(QWidget* pParent) : QDockWidget(pParent) {}

BOOL CCharPaletteBar::Create(QMainWindow* pParent, int nMode, BOOL bVertical) {
  if (!pParent || nMode != PALETTE_MODE_GAIJI) return FALSE;
  setParent(pParent);
  // Named by its control id, as the frame's saved layout names every bar.
  setObjectName(QString::number(IDC_GAIJI_PALETTE_BAR));
  setWindowTitle(QStringLiteral("外字パレット"));
  // It floats only: it cannot be docked, nor be made to dock by a double click.
  setAllowedAreas(Qt::NoDockWidgetArea);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  auto* pClient = new QWidget(this);
  pClient->setFixedSize(CPaletteTabCtrl::HostClientSize(logicalDpiX(), logicalDpiY()));
  setWidget(pClient);
  m_pTabCtrl = new CPaletteTabCtrl;
  m_pTabCtrl->Create(RECT{0, 0, pClient->width(), pClient->height()}, pClient);
  m_pTabCtrl->FitToHost(pClient->size());
  m_pTabCtrl->AddGaijiPages(bVertical);
  pClient->installEventFilter(this);
  pParent->addDockWidget(Qt::TopDockWidgetArea, this);
  setFloating(true);
  hide();
  move(0, 0);
  return TRUE;
}

// The frame's window shortcuts reach into its floating tool windows: Esc is claimed for the bar
// before the frame's Esc command takes it.
bool CCharPaletteBar::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && IsPlainEscape(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QDockWidget::event(event);
}

bool CCharPaletteBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && m_pTabCtrl && watched == widget())
    m_pTabCtrl->FitToHost(widget()->size());
  return QDockWidget::eventFilter(watched, event);
}

void CCharPaletteBar::keyPressEvent(QKeyEvent* event) {
  if (!IsPlainEscape(event)) return QDockWidget::keyPressEvent(event);
  close();
}

// The window manager places a new window where it likes; the bar starts at the screen's corner.
void CCharPaletteBar::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  if (m_bPlaced || !isFloating()) return;
  m_bPlaced = true;
  move(0, 0);
}
