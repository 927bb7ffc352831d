/*
 * Measures and paints menu items that have an icon column at the left, a text and an optional
 * right-aligned accelerator after a tab. Item id 0 marks a separator in both measuring and
 * drawing. DrawItem finds the icon, saves the context and hands over to DrawChecked or
 * DrawUnchecked, which paint background, text and icon and share DrawItemText. Measuring and
 * drawing must use the same font and the same mnemonic stripping, or texts would not fit their
 * items.
 */
#include "ui/IconMenu.h"

#include "platform/PainterBackend.h"
#include "resources/Resource.h"
#include "ui/ItemPainting.h"
#include "ui/MenuIconTable.h"
#include "ui/SystemMetrics.h"

namespace {

constexpr int kIconColumn = 20;
constexpr int kTextIndent = 24;
constexpr int kRightMargin = 20;
constexpr int kItemHeight = 20;
constexpr int kSeparatorWidth = 18;
constexpr int kIconWidth = 16;
constexpr int kIconHeight = 15;

// The text without its mnemonic marks: "&&" stays one "&".
QString WithoutMnemonics(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the mark and copies the character after it unseen, so "A&&B" gives "A&B" and "&File"
    // gives "File". A lone "&" at the very end has nothing to mark and is kept.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

}  // namespace

CIconMenu::CIconMenu(const CMenuIconTable* pIcons, QWidget* pParent)
    : COwnerDrawMenu(pParent),
      m_pIcons(pIcons),
      m_nMenuHeight(GetSystemMetrics(SM_CYMENU)),
      m_checkIcon(QStringLiteral(":/bitmaps/%1.png").arg(IDI_MENU_CHECK)) {
  // The log font must be filled before the font is created from it.
  GetMenuLogFont(&m_lfMenu);
  m_font.CreateFontIndirect(&m_lfMenu);
}

CIconMenu::~CIconMenu() = default;

// The submenu gets the same icon table pointer, so the table must outlive it too. As a child of
// this menu it is deleted along with it.
CIconMenu* CIconMenu::AddIconMenu(const QString& title) {
  auto* menu = new CIconMenu(m_pIcons, this);
  menu->setTitle(title);
  addMenu(menu);
  return menu;
}

void CIconMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  // Text can only be measured on a context, so a throwaway one over a single pixel serves; nothing
  // is drawn on it.
  QImage screen(1, 1, QImage::Format_RGB32);
  CDC dc(MakeImageBackend(&screen));
  MeasureItem(lpMeasureItemStruct, &dc);
}

void CIconMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct, CDC* pDC) {
  if (lpMeasureItemStruct->itemID == 0) {
    lpMeasureItemStruct->itemWidth = kSeparatorWidth;
    lpMeasureItemStruct->itemHeight = UINT(m_nMenuHeight / 2);
    return;
  }
  CFont* old = pDC->SelectObject(&m_font);
  QString shown = WithoutMnemonics(lpMeasureItemStruct->itemText);
  // The tab counts as one space, which leaves room for both parts and a gap between them.
  shown.replace(u'\t', u' ');
  const CSize size = pDC->GetTextExtent(ToU16(shown));
  // The caller's context must not be left holding this menu's font.
  pDC->SelectObject(old);
  lpMeasureItemStruct->itemWidth = UINT(size.cx + 42);
  lpMeasureItemStruct->itemHeight = kItemHeight;
}

void CIconMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = lpDrawItemStruct->pDC;
  const CRect& rcItem = lpDrawItemStruct->rcItem;
  if (lpDrawItemStruct->itemID == 0) {
    DrawSeparator(pDC, rcItem);
    return;
  }
  const UINT nState = lpDrawItemStruct->itemState;
  const QImage* pIcon = m_pIcons ? m_pIcons->GetIcon(lpDrawItemStruct->itemID) : nullptr;
  // Font, colours and background mode change below; RestoreDC gives the caller's settings back on
  // both paths.
  const int saved = pDC->SaveDC();
  pDC->SetBkMode(OPAQUE);
  pDC->SelectObject(&m_font);
  if (nState & ODS_CHECKED) {
    // The command's own icon wins; the check icon only fills an empty column.
    if (!pIcon && !m_checkIcon.isNull()) pIcon = &m_checkIcon;
    DrawChecked(pDC, rcItem, nState, pIcon, lpDrawItemStruct->itemText);
  } else {
    DrawUnchecked(pDC, rcItem, nState, pIcon, lpDrawItemStruct->itemText);
  }
  pDC->RestoreDC(saved);
}

void CIconMenu::DrawChecked(CDC* pDC, const CRect& rcItem, UINT nState, const QImage* pIcon, const QString& text) {
  const bool bGrayed = nState & ODS_GRAYED;
  const bool bSelected = nState & ODS_SELECTED;
  const CRect column(rcItem.left, rcItem.top, rcItem.left + kIconColumn, rcItem.bottom);
  if (!bGrayed && bSelected)
    pDC->FillSolidRect(&column, GetSysColor(COLOR_MENU));
  else if (!bSelected)
    DitherRect(pDC, column, GetSysColor(COLOR_BTNHIGHLIGHT));
  DrawSunkenFrame(pDC, column);
  // Inset by 1 and 2 pixels so that the 16 by 15 icon stays inside the frame of the 20 pixel
  // column.
  if (pIcon) DrawIconState(pDC, *pIcon, rcItem.left + 1, rcItem.top + 2, kIconWidth, kIconHeight, bGrayed && bSelected);
  const CRect right(rcItem.left + kIconColumn, rcItem.top, rcItem.right, rcItem.bottom);
  pDC->FillSolidRect(&right, GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_MENU));
  const int color = !bSelected ? COLOR_MENUTEXT : bGrayed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT;
  pDC->SetTextColor(GetSysColor(color));
  CRect textBox(rcItem.left + kTextIndent, rcItem.top, rcItem.right - kRightMargin, rcItem.bottom);
  DrawItemText(pDC, text, &textBox);
}

void CIconMenu::DrawUnchecked(CDC* pDC, const CRect& rcItem, UINT nState, const QImage* pIcon, const QString& text) {
  const bool bGrayed = nState & ODS_GRAYED;
  const bool bSelected = nState & ODS_SELECTED;
  const CRect right(rcItem.left + kIconColumn, rcItem.top, rcItem.right, rcItem.bottom);
  const CRect background = (pIcon && (bGrayed || bSelected)) ? right : rcItem;
  pDC->FillSolidRect(&background, GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_MENU));
  CRect textBox(rcItem.left + kTextIndent, rcItem.top, rcItem.right - kRightMargin, rcItem.bottom);
  // The embossed look of a grayed item: a highlight copy one pixel down and right, then the gray
  // text over it. The order matters, as the later text covers the earlier.
  if (bGrayed && !bSelected) {
    CRect shifted = textBox;
    shifted.OffsetRect(1, 1);
    pDC->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawItemText(pDC, text, &shifted);
    pDC->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
  } else {
    const int color = bGrayed ? COLOR_GRAYTEXT : bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    pDC->SetTextColor(GetSysColor(color));
  }
  DrawItemText(pDC, text, &textBox);
  if (!pIcon) return;
  const CRect column(rcItem.left, rcItem.top, rcItem.left + kIconColumn, rcItem.bottom);
  if (!bGrayed && bSelected) DrawRaisedFrame(pDC, column);
  DrawIconState(pDC, *pIcon, rcItem.left + 1, rcItem.top + 2, kIconWidth, kIconHeight, bGrayed);
}

// An etched line across the middle.
void CIconMenu::DrawSeparator(CDC* pDC, const CRect& rcItem) {
  pDC->FillSolidRect(&rcItem, GetSysColor(COLOR_MENU));
  // Two one-pixel lines meet at the middle: in an item 10 high starting at 0, the shadow is row 4
  // and the light row 5.
  const int y = rcItem.top + rcItem.Height() / 2 - 1;
  const CRect shadow(rcItem.left + 2, y, rcItem.right - 2, y + 1);
  const CRect light(rcItem.left + 2, y + 1, rcItem.right - 2, y + 2);
  pDC->FillSolidRect(&shadow, GetSysColor(COLOR_BTNSHADOW));
  pDC->FillSolidRect(&light, GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CIconMenu::DrawItemText(CDC* pDC, const QString& text, RECT* lpRect) {
  // Transparent, so that the text boxes do not paint over the background or over the embossed copy
  // beneath.
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const CRect rc(*lpRect);
  const qsizetype tab = text.indexOf(u'\t');
  if (tab > 0) {
    DrawTextPart(pDC, text.left(tab), rc, false);
    DrawTextPart(pDC, text.mid(tab + 1), rc, true);
  } else {
    // Reached without a tab or with one as the first character; there is no left part to split
    // off, so tabs become spaces.
    QString whole = text;
    DrawTextPart(pDC, whole.replace(u'\t', u' '), rc, false);
  }
  pDC->SetBkMode(oldMode);
}

// One line vertically centred, its mnemonic character underlined.
void CIconMenu::DrawTextPart(CDC* pDC, const QString& text, const CRect& rc, bool bRight) {
  const QString shown = WithoutMnemonics(text);
  if (shown.isEmpty()) return;
  TEXTMETRICA tm{};
  pDC->GetTextMetrics(&tm);
  const std::u16string wide = ToU16(shown);
  const CSize extent = pDC->GetTextExtent(wide);
  const int x = bRight ? rc.right - extent.cx : rc.left;
  // Centred by font height, not by the text's own shape, so both parts of an item share one
  // baseline.
  const int y = rc.top + (rc.Height() - tm.tmHeight) / 2;
  pDC->TextOut(x, y, wide);
  const qsizetype mark = text.indexOf(u'&');
  // No underline without a mark, for a mark at the end, or for "&&", which is a literal character.
  if (mark < 0 || mark + 1 >= text.size() || text[mark + 1] == u'&') return;
  // The underline starts after the stripped text before the mark: for "Open(&O)" it begins at the
  // width of "Open(" and is as wide as "O".
  const int from = x + pDC->GetTextExtent(ToU16(WithoutMnemonics(text.left(mark)))).cx;
  const int to = from + pDC->GetTextExtent(ToU16(text.mid(mark + 1, 1))).cx;
  const CRect underline(from, y + tm.tmAscent + 1, to, y + tm.tmAscent + 2);
  // Takes the current text colour, so the highlight copy of a grayed item gets a highlight
  // underline.
  pDC->FillSolidRect(&underline, pDC->GetTextColor());
}
