#include "kunten-editor/frame/InPlaceFrame.h"

#include <QCloseEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <iterator>

#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/frame/OrvikResource.h"
#include "kunten-editor/view/OrvikView.h"
#include "ui/ToolBarNotify.h"

namespace orvik {

namespace {

// Placings not yet reported by the window system that are kept to tell its reports apart.
constexpr size_t kMostPlacingsReported = 16;

// The top left corner, moved as little as needed for a rectangle of that size to stay on the
// area as far as it fits.
QPoint KeptOnArea(const QPoint& place, const QSize& size, const QRect& area) {
  return QPoint(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
                std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
}

}  // namespace

CInPlaceFrame::CInPlaceFrame(COrvikDoc* pDoc, int nDpi, QWidget* pParent)
    : COrvikFrame(pDoc, pParent), m_pBars(std::make_unique<QMainWindow>(this, Qt::Tool)) {
  setWindowTitle(QStringLiteral("ハルヴェルン\u3000セルミナ"));
  m_pBars->setWindowTitle(windowTitle());
  m_pBars->setCentralWidget(new QWidget(m_pBars.get()));
  m_pBars->centralWidget()->setFixedHeight(0);
  m_bCreated = CreateFrame(IDR_SRVR_INPLACE, IDR_SRVR_INPLACE, IDR_ORVIK_IPFORMATBAR,
                           nDpi > 0 ? nDpi : ScreenDotsPerInch(), m_pBars.get());
}

CInPlaceFrame::~CInPlaceFrame() = default;

QPoint CInPlaceFrame::BarHostPlace(const QRect& frame, const QSize& bars, const QRect& available) {
  const QPoint above(frame.left(), frame.top() - bars.height());
  if (!available.isValid()) return above;
  // The bars never cover the window where the area has room beside it: above it, else below
  // it, else to its right or left at its top.
  const QPoint candidates[] = {above, QPoint(frame.left(), frame.bottom() + 1),
                               QPoint(frame.right() + 1, frame.top()), QPoint(frame.left() - bars.width(), frame.top())};
  for (const QPoint& place : candidates) {
    const QRect kept(KeptOnArea(place, bars, available), bars);
    if (!kept.intersects(frame) && available.contains(kept)) return kept.topLeft();
  }
  return KeptOnArea(above, bars, available);
}

void CInPlaceFrame::PlaceBarHost() {
  if (!m_pBars || !isVisible()) return;
  m_pBars->adjustSize();
  const QRect frame = frameGeometry();
  const QScreen* screen = this->screen();
  m_pBars->move(BarHostPlace(frame, m_pBars->frameGeometry().size(), screen ? screen->availableGeometry() : QRect()));
}

void CInPlaceFrame::showEvent(QShowEvent* event) {
  COrvikFrame::showEvent(event);
  m_pBars->show();
  PlaceBarHost();
}

void CInPlaceFrame::hideEvent(QHideEvent* event) {
  COrvikFrame::hideEvent(event);
  m_pBars->hide();
}

// The window system raises the window it activates: the bars go back over it.
void CInPlaceFrame::changeEvent(QEvent* event) {
  COrvikFrame::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_pBars->isVisible()) m_pBars->raise();
}

void CInPlaceFrame::moveEvent(QMoveEvent* event) {
  COrvikFrame::moveEvent(event);
  PlaceBarHost();
}

BOOL CInPlaceFrame::OnOwnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  static constexpr CMD_MAP_ENTRY<CInPlaceFrame> kMap[] = {
      MapCommand(ID_CANCEL_EDIT_SRVR, &CInPlaceFrame::OnCancelEditSrvr),
  };
  return DispatchCmdMsg<CInPlaceFrame>(this, kMap, nID, nCode, pCmdUI);
}

void CInPlaceFrame::OnCancelEditSrvr() { Deactivate(); }

QRect CInPlaceFrame::ViewRect() const {
  const QWidget* view = centralWidget();
  if (!view) return {};
  return QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
}

QRect CInPlaceFrame::WindowPlace(const QRect& wanted, const QRect& available) {
  if (!available.isValid()) return wanted;
  const QSize size = wanted.size().boundedTo(available.size());
  return QRect(KeptOnArea(QPoint(wanted.right() + 1 - size.width(), wanted.top()), size, available), size);
}

// The window grows by what surrounds the view, so that the view has the item's size where the
// screen has room for it.
void CInPlaceFrame::OnSetItemRects(const QRect& rcItem) {
  if (!rcItem.isValid()) return;
  QWidget* view = centralWidget();
  // A scroll area's own least size would make a narrow item's view wider than the item.
  if (view && view->minimumSize() != QSize(1, 1)) {
    view->setMinimumSize(1, 1);
    if (layout()) layout()->activate();
  }
  const QSize chrome = view ? size() - view->size() : QSize();
  const QPoint viewOffset = view ? view->mapTo(this, QPoint(0, 0)) : QPoint();
  // The window system's frame around the window takes room of the screen as well; the place is
  // the window's own, inside that frame, so that the view stands on the item.
  const QMargins decoration(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                            frameGeometry().right() - geometry().right(),
                            frameGeometry().bottom() - geometry().bottom());
  const QScreen* screen = this->screen();
  QRect available = screen ? screen->availableGeometry() : QRect();
  if (available.isValid()) available = available.marginsRemoved(decoration);
  const QRect place = WindowPlace(QRect(rcItem.topLeft() - viewOffset, rcItem.size() + chrome), available);
  if (m_placedSizes.size() >= kMostPlacingsReported) m_placedSizes.pop_front();
  m_placedSizes.push_back(place.size());
  m_bPlacing = true;
  setGeometry(place);
  m_bPlacing = false;
  if (m_pDoc) {
    const RECT rc{rcItem.left(), rcItem.top(), rcItem.left() + rcItem.width(), rcItem.top() + rcItem.height()};
    m_pDoc->OnSetItemRects(&rc, &rc);
  }
}

// The window system may pass over placings and report only a later one; a size it reports
// may come again, so it stays.
bool CInPlaceFrame::TakePlacedSize(const QSize& size) {
  const auto found = std::find(m_placedSizes.rbegin(), m_placedSizes.rend(), size);
  if (found == m_placedSizes.rend()) return false;
  m_placedSizes.erase(m_placedSizes.begin(), std::prev(found.base()));
  return true;
}

// A size the user gives the window is a request to the container. The size the window was
// placed at is not, nor the window system's placing of a window that is not yet active: the
// window system reports a size after the window asked for it, not while it does.
void CInPlaceFrame::resizeEvent(QResizeEvent* event) {
  COrvikFrame::resizeEvent(event);
  PlaceBarHost();
  if (m_bPlacing || TakePlacedSize(event->size()) || !m_pDoc || !isVisible() || !isActiveWindow()) return;
  const QRect view = ViewRect();
  if (!view.isValid()) return;
  m_pDoc->RequestItemRect(RECT{view.left(), view.top(), view.left() + view.width(), view.top() + view.height()});
}

void CInPlaceFrame::Deactivate() {
  if (m_bDeactivated) return;
  m_bDeactivated = TRUE;
  if (m_pDoc) {
    m_pDoc->OnDeactivateUI(FALSE);
    m_pDoc->OnDeactivate();
  }
  hide();
  emit deactivated();
}

void CInPlaceFrame::Reactivate() {
  m_bDeactivated = FALSE;
  show();
}

void CInPlaceFrame::closeEvent(QCloseEvent* event) {
  Deactivate();
  event->accept();
}

}  // namespace orvik
