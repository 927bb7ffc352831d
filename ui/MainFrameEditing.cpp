#include <QMetaObject>

#include "ui/MainFrame.h"

void CMainFrame::BeginModalEditing(std::function<void()> fnEndAsClosed) {
  m_fnEndEditing = fnEndAsClosed ? std::move(fnEndAsClosed) : [] {};
  m_bCloseAfterEditing = false;
}

// A close asked for meanwhile goes through the usual road, the save question included.
void CMainFrame::EndModalEditing() {
  m_fnEndEditing = nullptr;
  if (!m_bCloseAfterEditing) return;
  m_bCloseAfterEditing = false;
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

BOOL CMainFrame::PassesEditing(UINT nID) const { return !IsModalEditing() || nID == ID_APP_EXIT; }
