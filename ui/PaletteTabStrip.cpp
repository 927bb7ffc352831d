/*
 * Breaks the tabs into rows that fit a width, then paints and hit-tests them from the rectangles
 * cached in m_rects. Changes of labels, selection or size go through Relayout, which rebuilds the
 * cache and schedules a repaint. The row of the current tab moves to the bottom, so a mere change
 * of selection can move other tabs too. SetCurrentIndex emits CurrentChanged once the new layout
 * is in place; InsertTab can shift the index without a signal.
 */
#include "ui/PaletteTabStrip.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int kPaddingX = 6;
constexpr int kPaddingY = 3;

}  // namespace

CPaletteTabStrip::CPaletteTabStrip(QWidget* pParent) : QWidget(pParent) {
  setFocusPolicy(Qt::NoFocus);
}

int CPaletteTabStrip::InsertTab(int nIndex, const QString& label) {
  nIndex = std::clamp(nIndex, 0, Count());
  m_labels.insert(nIndex, label);
  // The first tab becomes current. A tab put at or before the current one pushes it along, so the
  // same label stays selected: with tab 2 current, inserting at 1 makes it 3.
  if (m_nCurrent < 0)
    m_nCurrent = 0;
  else if (nIndex <= m_nCurrent)
    ++m_nCurrent;
  Relayout();
  return nIndex;
}

void CPaletteTabStrip::SetCurrentIndex(int nIndex) {
  if (nIndex < 0 || nIndex >= Count() || nIndex == m_nCurrent) return;
  m_nCurrent = nIndex;
  Relayout();
  emit CurrentChanged(nIndex);
}

// Compact as a multi-line tab control's tabs, so that the page keeps room.
QSize CPaletteTabStrip::TabSize(int nIndex) const {
  const QFontMetrics metrics = fontMetrics();
  return QSize(metrics.horizontalAdvance(m_labels[nIndex]) + 2 * kPaddingX, metrics.height() + 2 * kPaddingY);
}

std::vector<std::vector<int>> CPaletteTabStrip::Rows(int nWidth) const {
  std::vector<std::vector<int>> rows;
  int nUsed = 0;
  for (int i = 0; i < Count(); ++i) {
    const int cx = TabSize(i).width();
    // A tab wider than nWidth still gets a row to itself. Widths 40, 50 and 30 in 100 pixels give
    // the rows {0, 1} and {2}.
    if (rows.empty() || (nUsed + cx > nWidth && !rows.back().empty())) {
      rows.emplace_back();
      nUsed = 0;
    }
    rows.back().push_back(i);
    nUsed += cx;
  }
  auto selected = std::find_if(rows.begin(), rows.end(), [this](const std::vector<int>& row) {
    return std::find(row.begin(), row.end(), m_nCurrent) != row.end();
  });
  // Only the selected row changes its place among the others: rows A, B, C with the selection in A
  // become B, C, A.
  if (selected != rows.end()) std::rotate(selected, selected + 1, rows.end());
  return rows;
}

int CPaletteTabStrip::HeightForWidth(int nWidth) const {
  if (Count() == 0) return 0;
  // A tab's height comes from the font and not from its label, so tab 0 stands for every row.
  return int(Rows(nWidth).size()) * TabSize(0).height();
}

QRect CPaletteTabStrip::TabRect(int nIndex) const {
  return nIndex >= 0 && nIndex < int(m_rects.size()) ? m_rects[size_t(nIndex)] : QRect();
}

// Each row is stretched to the width, its spare pixels shared out from the left.
void CPaletteTabStrip::Relayout() {
  m_rects.assign(size_t(Count()), QRect());
  const int nRowHeight = Count() ? TabSize(0).height() : 0;
  int y = 0;
  for (const std::vector<int>& row : Rows(width())) {
    int nNatural = 0;
    for (int i : row) nNatural += TabSize(i).width();
    const int nSpare = std::max(0, width() - nNatural);
    int x = 0;
    for (size_t k = 0; k < row.size(); ++k) {
      // With 11 spare pixels and 3 tabs, each gets 3 and the remaining 2 go to the first two, so
      // the extras are 4, 4 and 3 and the row ends exactly at the width.
      const int extra = nSpare / int(row.size()) + (int(k) < nSpare % int(row.size()) ? 1 : 0);
      const int cx = TabSize(row[k]).width() + extra;
      m_rects[size_t(row[k])] = QRect(x, y, cx, nRowHeight);
      x += cx;
    }
    y += nRowHeight;
  }
  update();
}

void CPaletteTabStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

// The style draws each tab's shape; the label is centred in the whole tab.
void CPaletteTabStrip::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  for (int i = 0; i < Count(); ++i) {
    QStyleOptionTab option;
    option.initFrom(this);
    option.state &= ~QStyle::State_HasFocus;
    option.rect = TabRect(i);
    option.shape = QTabBar::RoundedNorth;
    option.position = QStyleOptionTab::Middle;
    if (i == m_nCurrent) option.state |= QStyle::State_Selected;
    painter.drawControl(QStyle::CE_TabBarTabShape, option);
    painter.drawItemText(option.rect, Qt::AlignCenter, palette(), isEnabled(), m_labels[i], QPalette::WindowText);
  }
}

void CPaletteTabStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < Count(); ++i) {
    if (TabRect(i).contains(event->position().toPoint())) {
      SetCurrentIndex(i);
      // The search must end here: the selection may have moved the rectangles, and another tab
      // could now lie under the same point.
      return;
    }
  }
}
