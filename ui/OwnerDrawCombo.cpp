/*
 * Brings the drop-down list and the closed field to one DrawItem. The delegate forwards each list
 * row and paintEvent the field; both meet in PaintItem, which packs index, state and data into a
 * DRAWITEMSTRUCT. The delegate is a child of the combo, so its back pointer needs no ownership.
 */
#include "ui/OwnerDrawCombo.h"

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QStylePainter>

#include "ui/ItemPainting.h"
#include "ui/SystemMetrics.h"

namespace {

class COwnerDrawDelegate : public QAbstractItemDelegate {
 public:
  explicit COwnerDrawDelegate(COwnerDrawCombo* pCombo) : QAbstractItemDelegate(pCombo), m_pCombo(pCombo) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const UINT state = (option.state & QStyle::State_Selected) ? ODS_SELECTED : 0;
    m_pCombo->PaintItem(painter, option.rect, index.row(), state);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), m_pCombo->GetItemHeight());
  }

 private:
  COwnerDrawCombo* m_pCombo;
};

}  // namespace

COwnerDrawCombo::COwnerDrawCombo(QWidget* pParent) : QComboBox(pParent) {
  setItemDelegate(new COwnerDrawDelegate(this));
}

COwnerDrawCombo::~COwnerDrawCombo() = default;

void COwnerDrawCombo::PaintItem(QPainter* pPainter, const QRect& rc, int nIndex, UINT nState) {
  PaintThroughDC(pPainter, rc, GetSysColor(COLOR_WINDOW), [&](CDC* pDC, const CRect& rcItem) {
    DRAWITEMSTRUCT dis;
    // For an empty field -1 wraps to the largest UINT, so DrawItem must compare with UINT(-1); no
    // data is looked up then.
    dis.itemID = UINT(nIndex);
    dis.itemState = nState;
    dis.pDC = pDC;
    dis.rcItem = rcItem;
    dis.itemData = nIndex >= 0 ? uintptr_t(itemData(nIndex).toULongLong()) : 0;
    DrawItem(&dis);
  });
}

// The frame and arrow as the style draws them, the current item in the field.
void COwnerDrawCombo::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The style gets neither text nor icon, because DrawItem paints the field's content over the
  // frame afterwards.
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // The edit flag lets DrawItem tell the field from a list row; with focus the state is 0x1000 |
  // 0x0001 | 0x0010 = 0x1011.
  const UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0);
  PaintItem(&painter, field, currentIndex(), state);
}
