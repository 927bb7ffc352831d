/*
 * Lays out a fixed-size dialog with a framed grid above Cancel and OK, and passes the grid's
 * result back to the opener. The grid is placed when the dialog starts, not in the constructor,
 * because the opener fills m_grid.m_flags in between. The flags change only in OnOK, through
 * ReadFlags.
 */
#include "ui/KimeiranDlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/SheetDialogSupport.h"

namespace {

constexpr UINT IDC_GRID_FRAME = 1017;
constexpr UINT IDC_GRID = 1;

}  // namespace

CKimeiranDlg::CKimeiranDlg(QWidget* pParent)
    : CModalDialog(pParent),
      m_pGridFrame(new QFrame(this)),
      m_pOK(new QPushButton(QStringLiteral("OK"), this)),
      m_pCancel(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this)) {
  setWindowTitle(QStringLiteral("記名欄"));
  // The font comes before the first du() call, since dialog units are measured by the dialog's
  // font.
  SetTemplateFont(this);
  auto du = [this](int units) { return DialogUnitsToPixels(this, units); };
  m_pGridFrame->setObjectName(QString::number(IDC_GRID_FRAME));
  m_pOK->setObjectName(QString::number(IDOK));
  m_pCancel->setObjectName(QString::number(IDCANCEL));
  m_pGridFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_pGridFrame->setFixedSize(du(123), du(166));
  auto* frameLayout = new QVBoxLayout(m_pGridFrame);
  // One pixel is left free on each side so the grid doesn't cover the frame's line.
  frameLayout->setContentsMargins(1, 1, 1, 1);
  m_pOK->setDefault(true);
  for (QPushButton* button : {m_pOK, m_pCancel}) button->setFixedSize(du(50), du(14));
  connect(m_pOK, &QPushButton::clicked, this, &CKimeiranDlg::accept);
  connect(m_pCancel, &QPushButton::clicked, this, &CKimeiranDlg::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addSpacing(du(14));
  buttons->addWidget(m_pCancel);
  buttons->addSpacing(du(8));
  buttons->addWidget(m_pOK);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(du(7), du(9), du(8), du(10));
  layout->setSpacing(du(10));
  layout->addWidget(m_pGridFrame);
  layout->addLayout(buttons);
  // The size is the sum of the parts: 7 + 123 + 8 = 138 across, and 9 + 166 + 10 + 14 + 10 = 209
  // down. Changing a margin or the frame means changing these too.
  setFixedSize(du(138), du(209));
}

void CKimeiranDlg::OnInitDialog() {
  PlaceGridInFrame(this, m_pGridFrame, m_grid, IDC_GRID);
  m_grid.setFocus();
}

bool CKimeiranDlg::OnOK() {
  m_grid.ReadFlags();
  return true;
}
