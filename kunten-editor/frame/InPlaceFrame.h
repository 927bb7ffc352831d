#pragma once
// The kunten editor's window while the object is active in place: a top-level window tied to
// the item, standing over the item's place where the screen has room, its view as large as
// the item's rectangle or as the screen lets it (the view then scrolls to the caret). Menu 4's
// own popups, the standard bar 4 and the format bar 134 are on a tool window of their own next
// to it and over it in the stacking, as a container's frame would carry them, so that a narrow
// item keeps its size; the gaiji palette floats. The user's resizing asks the container for a
// new rectangle; Esc, the close box and the container's deactivation all end the activation:
// the user interface goes, then the object saves and closes.

#include <deque>
#include <memory>

#include "kunten-editor/frame/OrvikFrame.h"

namespace orvik {

class CInPlaceFrame : public COrvikFrame {
  Q_OBJECT

 public:
  explicit CInPlaceFrame(COrvikDoc* pDoc, int nDpi = 0, QWidget* pParent = nullptr);
  ~CInPlaceFrame() override;
  BOOL IsCreated() const { return m_bCreated; }

  // The container's rectangle of the item in screen pixels: the view takes its place and size.
  void OnSetItemRects(const QRect& rcItem);
  // Ends the activation once: OnDeactivateUI, then OnDeactivate, then the window goes.
  void Deactivate();
  BOOL IsDeactivated() const { return m_bDeactivated; }
  // The activation goes on after all: the object stayed open.
  void Reactivate();
  void OnCancelEditSrvr();
  // Where the bars' window stands: over the window's left edge, below it when there is no room
  // above, beside its top when there is none below either, and always whole on the screen's
  // available area (when it has one); only a window that leaves no room anywhere has them over it.
  static QPoint BarHostPlace(const QRect& frame, const QSize& bars, const QRect& available);
  // Where the window stands for the place it wants: no larger than the screen's available
  // area (when it has one), its top right corner, where the passage starts, kept where it can
  // be, and whole on that area.
  static QRect WindowPlace(const QRect& wanted, const QRect& available);

 signals:
  void deactivated();

 protected:
  BOOL OnOwnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The view's rectangle in screen pixels.
  QRect ViewRect() const;
  // The bar window stands right above the view.
  void PlaceBarHost();
  // Whether the size is one the item's rectangle gave the window; the placings before it are
  // forgotten.
  bool TakePlacedSize(const QSize& size);

  std::unique_ptr<QMainWindow> m_pBars;
  BOOL m_bCreated = FALSE;
  BOOL m_bDeactivated = FALSE;
  bool m_bPlacing = false;
  // The sizes the item's rectangle gave the window, oldest first, that the window system may
  // still report.
  std::deque<QSize> m_placedSizes;
};

}  // namespace orvik
