/*
 * Edits one percent through a spin edit: the member fills the text when the dialog opens and takes
 * the checked number on OK.
 */
#include "ui/ZoomDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/DialogExchange.h"
#include "ui/SpinEdit.h"

namespace {

constexpr UINT kMinPercent = 50;
constexpr UINT kMaxPercent = 200;

}  // namespace

CZoomDlg::CZoomDlg(QWidget* pParent, CMessageService* pMessages)
    : CModalDialog(pParent), m_pMessages(pMessages), m_pPercent(new CSpinEdit(this)) {
  setWindowTitle(QStringLiteral("表示倍率"));
  m_pPercent->setObjectName(QStringLiteral("1190"));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("表示倍率"), this));
  row->addWidget(m_pPercent);
  row->addWidget(new QLabel(QStringLiteral("%"), this));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(MakeOkCancel());
}

void CZoomDlg::OnInitDialog() {
  m_pPercent->SetText(QString::number(m_nPercent));
  // Limits steps, not the text just set: a starting 300 is shown as it is, and a step up or down
  // brings it to 200.
  m_pPercent->SetRange(int(kMinPercent), int(kMaxPercent));
  m_pPercent->selectAll();
  m_pPercent->setFocus();
}

bool CZoomDlg::OnOK() {
  UINT percent = 0;
  // A refused text keeps the dialog open and the member unchanged.
  if (!ExchangeUInt(m_pPercent, kMinPercent, kMaxPercent, m_pMessages, &percent)) return false;
  // Fits an int, as the upper limit is 200.
  m_nPercent = int(percent);
  return true;
}
