#include "ui/PaletteTabCtrl.h"

#include <QFrame>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/AnsiCodePage.h"
#include "platform/FaceSubstitution.h"
#include "resources/Resource.h"
#include "ui/CharPaletteWnd.h"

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
    : QWidget(pParent), m_pTabBar(new QTabBar(this)), m_font(TabFont()) {
  m_pTabBar->setFocusPolicy(Qt::NoFocus);
  m_pTabBar->setUsesScrollButtons(true);
  m_pTabBar->setExpanding(false);
  m_pTabBar->setElideMode(Qt::ElideNone);
  m_pTabBar->setFont(m_font);
  auto* pDisplay = new QFrame(this);
  pDisplay->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_pPaletteWnd = new CCharPaletteWnd(pDisplay);
  auto* pDisplayLayout = new QVBoxLayout(pDisplay);
  pDisplayLayout->setContentsMargins(1, 1, 1, 1);
  pDisplayLayout->addWidget(m_pPaletteWnd);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->setSpacing(0);
  pLayout->addWidget(m_pTabBar);
  pLayout->addWidget(pDisplay, 1);
  connect(m_pTabBar, &QTabBar::currentChanged, this, &CPaletteTabCtrl::OnSelChange);
}

BOOL CPaletteTabCtrl::Create(const RECT& rect, QWidget* pParent) {
  if (!pParent) return FALSE;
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
  SetCurSel(0);
}

int CPaletteTabCtrl::InsertItem(int nItem, const QString& label) {
  // Signals stay off so that inserting the first tab does not select a page.
  const bool bBlocked = m_pTabBar->blockSignals(true);
  const int nAt = m_pTabBar->insertTab(nItem, label);
  m_pTabBar->blockSignals(bBlocked);
  // A hidden tab bar keeps its old height from the layout until told.
  m_pTabBar->updateGeometry();
  return nAt;
}

int CPaletteTabCtrl::GetItemCount() const { return m_pTabBar->count(); }

QString CPaletteTabCtrl::GetItemText(int nItem) const { return m_pTabBar->tabText(nItem); }

int CPaletteTabCtrl::GetCurSel() const { return m_pTabBar->currentIndex(); }

void CPaletteTabCtrl::SetCurSel(int nItem) {
  if (m_pTabBar->currentIndex() == nItem)
    OnSelChange(nItem);
  else
    m_pTabBar->setCurrentIndex(nItem);
}

void CPaletteTabCtrl::OnSelChange(int nItem) {
  if (nItem >= 0) m_pPaletteWnd->SetPage(nItem);
}

QSize CPaletteTabCtrl::HostClientSize(int nDpiX, int nDpiY) {
  return QSize(MulDiv(kTemplateWidth * kBaseUnitX, nDpiX, 4 * kScreenDpi),
               MulDiv(kTemplateHeight * kBaseUnitY, nDpiY, 8 * kScreenDpi));
}

void CPaletteTabCtrl::FitToHost(const QSize& client) {
  const int dx = client.width() / 50;
  const int dy = client.height() / 50;
  setGeometry(dx, dy, client.width() - 2 * dx, client.height() - 2 * dy);
}
