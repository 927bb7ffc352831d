#include "ui/OwnerDrawMenu.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "platform/PainterTools.h"
#include "resources/StringTable.h"
#include "ui/ItemPainting.h"
#include "ui/SystemMetrics.h"

namespace {

// The width the system adds to every owner-drawn item for its check mark.
constexpr int kCheckMarkWidth = 12;
// The id drawn for an item that opens a submenu; no command or icon has it.
constexpr UINT kSubmenuItem = 0xFFFFFFFF;

UINT StateOf(const QStyleOptionMenuItem& item) {
  UINT state = 0;
  if (item.state & QStyle::State_Selected) state |= ODS_SELECTED;
  if (!(item.state & QStyle::State_Enabled)) state |= ODS_GRAYED | ODS_DISABLED;
  if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) state |= ODS_CHECKED;
  return state;
}

// Hands each item of an owner-drawn menu to the menu; everything else stays the base style's
// but the panel: the items fill it edge to edge, so it takes the menu colour and a raised
// two-pixel edge of its own, as the system's menus have, or it would not stand out from the
// bars and the page under it.
class COwnerDrawMenuStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_MenuPanelWidth && qobject_cast<const COwnerDrawMenu*>(widget)) return kEdgeWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (!qobject_cast<const COwnerDrawMenu*>(widget) || (element != PE_PanelMenu && element != PE_FrameMenu)) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    const QRect rc = option->rect;
    if (element == PE_PanelMenu) {
      painter->fillRect(rc, ToQColor(GetSysColor(COLOR_MENU)));
      return;
    }
    DrawEdge(painter, rc, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DDKSHADOW));
    DrawEdge(painter, rc.adjusted(1, 1, -1, -1), GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    auto* menu = const_cast<COwnerDrawMenu*>(qobject_cast<const COwnerDrawMenu*>(widget));
    if (type != CT_MenuItem || !item || !menu) return QProxyStyle::sizeFromContents(type, option, size, widget);
    MEASUREITEMSTRUCT mis;
    mis.itemID = item->menuItemType == QStyleOptionMenuItem::Separator ? 0 : 1;
    mis.itemText = item->text;
    menu->MeasureItem(&mis);
    return QSize(int(mis.itemWidth) + kCheckMarkWidth, int(mis.itemHeight));
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    auto* menu = const_cast<COwnerDrawMenu*>(qobject_cast<const COwnerDrawMenu*>(widget));
    if (element != CE_MenuItem || !item || !menu) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    DRAWITEMSTRUCT dis;
    const bool bSeparator = item->menuItemType == QStyleOptionMenuItem::Separator;
    dis.itemID = bSeparator ? 0 : COwnerDrawMenu::CommandOf(menu->actionAt(option->rect.center()));
    // A submenu's item has no command but is no separator: it draws its text without an icon.
    if (!bSeparator && dis.itemID == 0) dis.itemID = kSubmenuItem;
    dis.itemState = StateOf(*item);
    dis.itemText = item->text;
    PaintThroughDC(painter, option->rect, GetSysColor(COLOR_MENU), [&](CDC* pDC, const CRect& rc) {
      pDC->SetBkColor(GetSysColor(COLOR_MENU));
      dis.pDC = pDC;
      dis.rcItem = rc;
      menu->DrawItem(&dis);
    });
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) DrawSubmenuArrow(*item, painter, widget);
  }

 private:
  static constexpr int kEdgeWidth = 2;

  static void DrawEdge(QPainter* painter, const QRect& rc, COLORREF topLeft, COLORREF bottomRight) {
    painter->fillRect(rc.left(), rc.top(), rc.width() - 1, 1, ToQColor(topLeft));
    painter->fillRect(rc.left(), rc.top(), 1, rc.height() - 1, ToQColor(topLeft));
    painter->fillRect(rc.right(), rc.top(), 1, rc.height(), ToQColor(bottomRight));
    painter->fillRect(rc.left(), rc.bottom(), rc.width(), 1, ToQColor(bottomRight));
  }

  void DrawSubmenuArrow(const QStyleOptionMenuItem& item, QPainter* painter, const QWidget* widget) const {
    QStyleOption arrow = item;
    const int size = item.rect.height() / 2;
    arrow.rect = QRect(item.rect.right() - size - 2, item.rect.top() + (item.rect.height() - size) / 2, size, size);
    QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
  }
};

}  // namespace

COwnerDrawMenu::COwnerDrawMenu(QWidget* pParent) : QMenu(pParent) {
  auto* style = new COwnerDrawMenuStyle;
  style->setParent(this);
  setStyle(style);
  connect(this, &QMenu::triggered, this, [this](QAction* pAction) {
    // A submenu's items reach every menu above it; only this menu's own are answered here.
    if (actions().contains(pAction)) {
      if (const UINT nID = CommandOf(pAction)) emit commandChosen(nID);
    }
  });
}

COwnerDrawMenu::~COwnerDrawMenu() = default;

QAction* COwnerDrawMenu::AppendCommand(UINT nID, const QString& text) {
  const std::u16string_view prompt = FindResourceString(nID);
  const QString tip = QString::fromUtf16(prompt.data(), qsizetype(prompt.size())).section(u'\n', 0, 0);
  // The text is never drawn by a palette, but names the item to accessibility tools.
  QAction* action = addAction(text.isEmpty() ? tip : text);
  action->setData(nID);
  action->setStatusTip(tip);
  return action;
}

UINT COwnerDrawMenu::CommandOf(const QAction* pAction) {
  if (!pAction || pAction->isSeparator() || pAction->menu()) return 0;
  return pAction->data().toUInt();
}
