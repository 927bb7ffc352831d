#pragma once
// The popup of line samples under the underline (kind 0), strike-out (kind 1) and frame-line
// (kind 2) buttons. Style codes: 1 single, 2 double, 3 thick, 4 dashed, 5 dotted, 6 dash-dot,
// 7 dash-dot-dot, 8 wave, 0 none.

#include "platform/Font.h"
#include "platform/Pen.h"
#include "ui/OwnerDrawMenu.h"

class CLineStyleMenu : public COwnerDrawMenu {
  Q_OBJECT

 public:
  explicit CLineStyleMenu(QWidget* pParent = nullptr);

  // Fills the popup with the kind's samples; any other kind leaves it empty.
  BOOL Create(int nKind);
  // The style code of the id in this kind's table, 0 when absent.
  int GetStyle(UINT nID) const;
  // The id's index in the underline table, else the strike-out, else the frame-line table;
  // -1 otherwise.
  static int FindCommand(UINT nID);
  // The style code of the id in whichever kind's table holds it, 0 when none does.
  static int GetCommandStyle(UINT nID);

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 private:
  void DrawSample(CDC* pDC, const CRect& rc, int nStyle);
  void DrawWave(CDC* pDC, const CRect& rc, int d);

  int m_nKind = -1;
  CPen m_thickPen;
  CFont m_font;
};
