#pragma once
// The main frame's palette bar: a float-only dock window holding the palette's tabs. Its
// characters go to the frame, which hands them to the active view; closing it, or Esc while it
// has the keyboard, hides it: Esc there is the bar's, not a shortcut of the frame.

#include <QDockWidget>

#include "platform/WinTypes.h"

class CPaletteTabCtrl;
class QMainWindow;

class CCharPaletteBar : public QDockWidget {
  Q_OBJECT

 public:
  explicit CCharPaletteBar(QWidget* pParent = nullptr);

  // Adds the bar to the frame, floating at the screen's corner and hidden, with the pages of
  // the mode (only PALETTE_MODE_GAIJI); FALSE for another mode or without a frame.
  BOOL Create(QMainWindow* pParent, int nMode, BOOL bVertical);
  CPaletteTabCtrl* GetTabCtrl() const { return m_pTabCtrl; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  CPaletteTabCtrl* m_pTabCtrl = nullptr;
  bool m_bPlaced = false;
};
