/*
 * Shows the two counts in spin edits and takes them back on OK, checking both texts against the
 * same limits that bound the spin steps. The counts change together or not at all.
 */
#include "ui/TableInsertDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/DialogExchange.h"
#include "ui/SpinEdit.h"

namespace {

constexpr UINT kMin = 1;
constexpr UINT kMax = 99;

}  // namespace

CTableInsertDlg::CTableInsertDlg(QWidget* pParent, CMessageService* pMessages)
    : CModalDialog(pParent), m_pMessages(pMessages), m_pRows(new CSpinEdit(this)), m_pColumns(new CSpinEdit(this)) {
  setWindowTitle(QStringLiteral("表組み"));
  m_pRows->setObjectName(QStringLiteral("1002"));
  m_pColumns->setObjectName(QStringLiteral("1003"));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("行数"), this), 0, 0);
  grid->addWidget(m_pRows, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("列数"), this), 1, 0);
  grid->addWidget(m_pColumns, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(MakeOkCancel());
}

void CTableInsertDlg::OnInitDialog() {
  m_pRows->SetText(QString::number(m_nRows));
  m_pColumns->SetText(QString::number(m_nColumns));
  // A count still at 0 is shown as "0", since the range does not touch the text; the first step in
  // either direction brings it to 1.
  for (CSpinEdit* edit : {m_pRows, m_pColumns}) edit->SetRange(int(kMin), int(kMax));
  m_pRows->setFocus();
  m_pRows->selectAll();
}

bool CTableInsertDlg::OnOK() {
  UINT rows = 0;
  UINT columns = 0;
  // Rows come first: when they fail, the columns are not looked at.
  if (!ExchangeUInt(m_pRows, kMin, kMax, m_pMessages, &rows)) return false;
  if (!ExchangeUInt(m_pColumns, kMin, kMax, m_pMessages, &columns)) return false;
  // Stored only now, so a bad column count does not leave a new row count behind.
  m_nRows = rows;
  m_nColumns = columns;
  return true;
}
