/*
 * Builds the status bar's indicator panes and keeps their text current. Each pane carries its id
 * as its object name, which is how GetPane finds it again. The lock panes are refreshed from the
 * lock source on each OnUpdateCmdUI, while the page pane shows what SetPageText was given.
 */
#include "ui/MainStatusBar.h"

#include <QLabel>

#include "platform/LockKeyState.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

// The length is passed because a string view need not end in a zero.
QString ResourceText(RESOURCE_ID nID) {
  const std::u16string_view text = FindResourceString(nID);
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// Unchanged text is left alone, which spares a new layout and repaint at each idle update.
void ShowText(QLabel* pPane, const QString& text) {
  if (pPane->text() != text) pPane->setText(text);
}

}  // namespace

// The kana pane stays empty: on Linux the input method owns the kana mode.
CMainStatusBar::CMainStatusBar(QWidget* pParent)
    : QStatusBar(pParent),
      m_lockSource(&GetLockKeyState),
      m_pPage(AddIndicator(ID_INDICATOR_PAGE)),
      m_pKana(AddIndicator(ID_INDICATOR_KANA)),
      m_pCaps(AddIndicator(ID_INDICATOR_CAPS)),
      m_pNum(AddIndicator(ID_INDICATOR_NUM)),
      m_pScroll(AddIndicator(ID_INDICATOR_SCRL)) {
  setObjectName(QString::number(AFX_IDW_STATUS_BAR));
}

// Called from the constructor's initialisers, which run in the order the members are declared, so
// that order sets the panes from left to right.
QLabel* CMainStatusBar::AddIndicator(UINT nID) {
  auto* pane = new QLabel(this);
  pane->setObjectName(QString::number(nID));
  // Measured from the full string although the pane starts empty, so an indicator can appear
  // without moving its neighbours: a text 30 pixels wide gives 34.
  pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(ResourceText(nID)) + 4);
  pane->setFrameShape(QFrame::Panel);
  pane->setFrameShadow(QFrame::Sunken);
  addPermanentWidget(pane);
  return pane;
}

void CMainStatusBar::SetPageText(const QString& text) { ShowText(m_pPage, text); }

QLabel* CMainStatusBar::GetPane(UINT nID) const {
  for (QLabel* pane : {m_pPage, m_pKana, m_pCaps, m_pNum, m_pScroll}) {
    if (pane->objectName() == QString::number(nID)) return pane;
  }
  return nullptr;
}

QString CMainStatusBar::GetPaneText(UINT nID) const {
  const QLabel* pane = GetPane(nID);
  return pane ? pane->text() : QString();
}

void CMainStatusBar::OnUpdateCmdUI() {
  // Calling an empty std::function throws, so a missing source counts as no locks on.
  const UINT locks = m_lockSource ? m_lockSource() : 0;
  ShowText(m_pCaps, (locks & LOCK_CAPS) ? ResourceText(ID_INDICATOR_CAPS) : QString());
  ShowText(m_pNum, (locks & LOCK_NUM) ? ResourceText(ID_INDICATOR_NUM) : QString());
  ShowText(m_pScroll, (locks & LOCK_SCROLL) ? ResourceText(ID_INDICATOR_SCRL) : QString());
}
