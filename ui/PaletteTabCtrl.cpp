/*
 * Joins a strip of tabs to one glyph window: the strip holds the current index, and OnSelChange
 * passes it on as a page number, so tabs and pages must be in the same order. A click arrives
 * through the strip's CurrentChanged signal, while SetCurSel blocks that signal and calls
 * OnSelChange itself. PlaceChildren divides the area between strip and framed display whenever a
 * tab is added or the control is resized.
 */
#include "ui/PaletteTabCtrl.h"

#include <QFrame>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/AnsiCodePage.h"
#include "platform/FaceSubstitution.h"
#include "resources/Resource.h"
#include "ui/CharPaletteWnd.h"
#include "ui/PaletteTabStrip.h"

namespace {

struct GAIJI_PAGE {
  const char16_t* label;
  RESOURCE_ID nID;
};

constexpr GAIJI_PAGE kGaijiPages[] = {
    {u"部首画数（２）", IDR_TEXT_GAIJI_2},
    {u"部首画数（３）－①", IDR_TEXT_GAIJI_3_1},
    {u"部首画数（３）－②", IDR_TEXT_GAIJI_3_2},
    {u"部首画数（３）－③", IDR_TEXT_GAIJI_3_3},
    {u"部首画数（３）－④", IDR_TEXT_GAIJI_3_4},
    {u"部首画数（３）－⑤", IDR_TEXT_GAIJI_3_5},
    {u"部首画数（４）－①", IDR_TEXT_GAIJI_4_1},
    {u"部首画数（４）－②", IDR_TEXT_GAIJI_4_2},
    {u"部首画数（５）", IDR_TEXT_GAIJI_5},
    {u"部首画数（６）", IDR_TEXT_GAIJI_6},
    {u"部首画数（７）～（８）－①", IDR_TEXT_GAIJI_7_8},
    {u"部首画数（８）－②、（９）～", IDR_TEXT_GAIJI_8_9},
};

constexpr int kTemplateWidth = 183;
constexpr int kTemplateHeight = 231;
// The template font's base units at 96 dots per inch: 6 x 12 pixels, so 1.5 pixels a unit.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 12;
constexpr int kScreenDpi = 96;
constexpr qreal kTabPointSize = 8.5;

QFont TabFont() {
  QFont font(ResolveFace(WideToAnsi(u"ＭＳ Ｐゴシック")).family);
  font.setPointSizeF(kTabPointSize);
  return font;
}

}  // namespace

CPaletteTabCtrl::CPaletteTabCtrl(QWidget* pParent)
    : QWidget(pParent), m_pTabStrip(new CPaletteTabStrip(this)), m_pDisplay(new QFrame(this)), m_font(TabFont()) {
  m_pTabStrip->setFont(m_font);
  m_pDisplay->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_pPaletteWnd = new CCharPaletteWnd(m_pDisplay);
  auto* pDisplayLayout = new QVBoxLayout(m_pDisplay);
  pDisplayLayout->setContentsMargins(1, 1, 1, 1);
  pDisplayLayout->addWidget(m_pPaletteWnd);
  connect(m_pTabStrip, &CPaletteTabStrip::CurrentChanged, this, &CPaletteTabCtrl::OnSelChange);
}

BOOL CPaletteTabCtrl::Create(const RECT& rect, QWidget* pParent) {
  if (!pParent) return FALSE;
  // setParent hides the widget, so show has to follow it. The right and bottom of rect are
  // exclusive: {10, 10, 110, 60} gives 100 x 50 pixels.
  setParent(pParent);
  setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  show();
  return TRUE;
}

void CPaletteTabCtrl::AddGaijiPages(BOOL bVertical) {
  for (const GAIJI_PAGE& page : kGaijiPages) {
    InsertItem(GetItemCount(), QString::fromUtf16(page.label));
    m_pPaletteWnd->AddPage(page.nID);
  }
  m_pPaletteWnd->SetVertical(bVertical);
  // On an empty strip the first insertion already made tab 0 current without a signal, so this
  // call is what tells the glyph window to show page 0.
  SetCurSel(0);
}

int CPaletteTabCtrl::InsertItem(int nItem, const QString& label) {
  const int nAt = m_pTabStrip->InsertTab(nItem, label);
  // One more label can start another row, which takes height from the display.
  PlaceChildren();
  return nAt;
}

int CPaletteTabCtrl::GetItemCount() const { return m_pTabStrip->Count(); }

QString CPaletteTabCtrl::GetItemText(int nItem) const { return m_pTabStrip->TabText(nItem); }

int CPaletteTabCtrl::GetCurSel() const { return m_pTabStrip->CurrentIndex(); }

// As the control's own selection, which does not notify: the glyph window is told here.
void CPaletteTabCtrl::SetCurSel(int nItem) {
  const QSignalBlocker blocker(m_pTabStrip);
  m_pTabStrip->SetCurrentIndex(nItem);
  // An index out of range leaves the strip's selection alone and the glyph window is not told.
  // Selecting the current tab again does pass the test and sets its page once more.
  if (m_pTabStrip->CurrentIndex() == nItem) OnSelChange(nItem);
}

void CPaletteTabCtrl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceChildren();
}

void CPaletteTabCtrl::PlaceChildren() {
  // The cap keeps the strip inside a low control, so the display's height never falls below 0.
  const int nStrip = std::min(height(), m_pTabStrip->HeightForWidth(width()));
  m_pTabStrip->setGeometry(0, 0, width(), nStrip);
  m_pDisplay->setGeometry(0, nStrip, width(), height() - nStrip);
}

void CPaletteTabCtrl::OnSelChange(int nItem) {
  if (nItem >= 0) m_pPaletteWnd->SetPage(nItem);
}

QSize CPaletteTabCtrl::HostClientSize(int nDpiX, int nDpiY) {
  // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height.
  // At 96 dots per inch that is 274.5 x 346.5, which MulDiv rounds to 275 x 347.
  return QSize(MulDiv(kTemplateWidth * kBaseUnitX, nDpiX, 4 * kScreenDpi),
               MulDiv(kTemplateHeight * kBaseUnitY, nDpiY, 8 * kScreenDpi));
}

void CPaletteTabCtrl::FitToHost(const QSize& client) {
  // The division drops the remainder: a client of 275 x 347 has insets of 5 and 6, leaving 265 x
  // 335.
  const int dx = client.width() / 50;
  const int dy = client.height() / 50;
  setGeometry(dx, dy, client.width() - 2 * dx, client.height() - 2 * dy);
}
