#pragma once
// A popup with a column of command icons at the left, its texts in the menu font and the
// accelerators right-aligned; checked items are framed and show the check icon when their
// command has no icon of its own. Submenus made with AddIconMenu look the same.

#include <QImage>
#include <QString>

#include "platform/Font.h"
#include "ui/OwnerDrawMenu.h"

class CMenuIconTable;

class CIconMenu : public COwnerDrawMenu {
  Q_OBJECT

 public:
  // pIcons (not owned, may be null) outlives the menu.
  explicit CIconMenu(const CMenuIconTable* pIcons, QWidget* pParent = nullptr);
  ~CIconMenu() override;

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  // Measures on the given context.
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct, CDC* pDC);
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // Left-aligned, or split at a tab after the first character into a left and a right part.
  void DrawItemText(CDC* pDC, const QString& text, RECT* lpRect);

  CIconMenu* AddIconMenu(const QString& title);
  const QImage& GetCheckIcon() const { return m_checkIcon; }

 private:
  void DrawChecked(CDC* pDC, const CRect& rcItem, UINT nState, const QImage* pIcon, const QString& text);
  void DrawUnchecked(CDC* pDC, const CRect& rcItem, UINT nState, const QImage* pIcon, const QString& text);
  void DrawSeparator(CDC* pDC, const CRect& rcItem);
  void DrawTextPart(CDC* pDC, const QString& text, const CRect& rc, bool bRight);

  const CMenuIconTable* m_pIcons;
  LOGFONTA m_lfMenu{};
  int m_nMenuHeight = 0;
  CFont m_font;
  QImage m_checkIcon;
};
