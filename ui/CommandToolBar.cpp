/*
 * Builds a toolbar from a list of command ids and cuts the buttons' images out of one horizontal
 * bitmap strip. LoadButtons fills m_buttons and the button size, and SetBitmap then uses both, so
 * the buttons must be loaded first. m_buttons holds the image order; the replace methods swap an
 * entry in place so that the buttons after it keep their images.
 */
#include "ui/CommandToolBar.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QWidgetAction>

#include "resources/ToolBarTable.h"

namespace {

QImage LoadStrip(UINT nIDBitmap) { return QImage(QStringLiteral(":/bitmaps/%1.png").arg(nIDBitmap)); }

}  // namespace

CCommandToolBar::CCommandToolBar(QWidget* pParent, UINT nIDBar, const QString& caption, ACTION_SOURCE source,
                                 int nHeight)
    : QToolBar(caption, pParent), m_source(std::move(source)), m_nHeight(nHeight) {
  setObjectName(QString::number(nIDBar));
  // The signal reports later changes of orientation only, so the starting one is applied here.
  ApplyHeight(orientation());
  connect(this, &QToolBar::orientationChanged, this, &CCommandToolBar::ApplyHeight);
}

// Docked along the top or bottom the bar keeps its height; upright it takes what it needs.
void CCommandToolBar::ApplyHeight(Qt::Orientation orientation) {
  if (m_nHeight <= 0) return;
  if (orientation == Qt::Horizontal) {
    setFixedHeight(m_nHeight);
  } else {
    // setFixedHeight set both the minimum and the maximum, so both have to be released.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

QAction* CCommandToolBar::GetCommandAction(UINT nID) {
  if (m_source) {
    if (QAction* action = m_source(nID)) return action;
  }
  auto* action = new QAction(this);
  action->setData(nID);
  return action;
}

BOOL CCommandToolBar::LoadToolBar(UINT nIDResource, UINT nIDBitmap, QSize buttonSize) {
  // When the bitmap is missing the result is FALSE, but the buttons stay on the bar without
  // images.
  return LoadButtons(FindToolBar(nIDResource), buttonSize) && SetBitmap(nIDBitmap);
}

BOOL CCommandToolBar::LoadButtons(std::span<const RESOURCE_ID> ids, QSize buttonSize) {
  if (ids.empty()) return FALSE;
  m_buttonSize = buttonSize;
  setIconSize(buttonSize);
  for (RESOURCE_ID nID : ids) {
    if (nID == 0) {
      // A separator gets no entry in m_buttons, so it uses up no cell of the strip.
      addSeparator();
      continue;
    }
    QAction* action = GetCommandAction(nID);
    addAction(action);
    m_buttons.append(action);
  }
  return TRUE;
}

BOOL CCommandToolBar::SetBitmap(UINT nIDBitmap) {
  const QImage strip = LoadStrip(nIDBitmap);
  if (strip.isNull()) return FALSE;
  for (qsizetype i = 0; i < m_buttons.size(); ++i) {
    // With buttons 16 wide, the button at index 2 takes the cell starting at x = 32.
    const QRect cell(int(i) * m_buttonSize.width(), 0, m_buttonSize.width(), m_buttonSize.height());
    // A strip that is too short leaves the remaining buttons' icons as they were.
    if (strip.rect().contains(cell)) m_buttons[i]->setIcon(QPixmap::fromImage(strip.copy(cell)));
  }
  return TRUE;
}

QAction* CCommandToolBar::FindButton(UINT nID) const {
  for (QAction* action : m_buttons) {
    // The id is read from the action's data, so an action from the source is found only if it
    // carries its id there.
    if (action->data().toUInt() == nID && actions().contains(action)) return action;
  }
  return nullptr;
}

BOOL CCommandToolBar::ReplacePlaceholder(UINT nID, QWidget* pControl, int nWidth) {
  QAction* placeholder = FindButton(nID);
  if (!placeholder) return FALSE;
  pControl->setFixedWidth(nWidth);
  // The placeholder marks the position, so the control goes in before the placeholder is removed.
  QAction* control = insertWidget(placeholder, pControl);
  control->setData(nID);
  removeAction(placeholder);
  // FindButton took the placeholder from m_buttons, so indexOf finds it here.
  m_buttons[m_buttons.indexOf(placeholder)] = control;
  return TRUE;
}

void CCommandToolBar::ReplaceButton(QAction* pOld, QAction* pNew) {
  insertAction(pOld, pNew);
  removeAction(pOld);
  const qsizetype index = m_buttons.indexOf(pOld);
  if (index >= 0) m_buttons[index] = pNew;
}
