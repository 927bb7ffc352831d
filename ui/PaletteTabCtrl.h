#pragma once
// The tab control of a palette host: one tab per page over one glyph window, which shows the
// selected tab's page.

#include <QFont>
#include <QWidget>

#include "platform/WinTypes.h"

class CCharPaletteWnd;
class CPaletteTabStrip;
class QFrame;

// The only layout of this product: the gaiji pages.
constexpr int PALETTE_MODE_GAIJI = 2;

class CPaletteTabCtrl : public QWidget {
  Q_OBJECT

 public:
  explicit CPaletteTabCtrl(QWidget* pParent = nullptr);

  // Makes the control a visible child over rect; FALSE without a parent.
  BOOL Create(const RECT& rect, QWidget* pParent);
  // The twelve gaiji tabs and their pages, the vertical flag, and tab 0 selected. A page that
  // cannot be added is skipped, so its tab shows the next page.
  void AddGaijiPages(BOOL bVertical);

  int InsertItem(int nItem, const QString& label);
  int GetItemCount() const;
  QString GetItemText(int nItem) const;
  int GetCurSel() const;
  void SetCurSel(int nItem);
  CCharPaletteWnd* GetPaletteWnd() const { return m_pPaletteWnd; }
  CPaletteTabStrip* GetTabStrip() const { return m_pTabStrip; }

  // Both hosts' templates: 183 x 231 dialog units in ＭＳ Ｐゴシック 9, in pixels at these dots
  // per inch.
  static QSize HostClientSize(int nDpiX, int nDpiY);
  // The host's client rectangle inset by a fiftieth of its width and height.
  void FitToHost(const QSize& client);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnSelChange(int nItem);
  // The tabs on top, the display area with the glyph window under them.
  void PlaceChildren();

  CPaletteTabStrip* m_pTabStrip;
  QFrame* m_pDisplay;
  CCharPaletteWnd* m_pPaletteWnd;
  QFont m_font;
};
