/*
 * Moves a frame flag and a line width between public members and controls. The width is held in
 * 0.01 mm but edited as text in points, so FormatHalfPoints converts it on the way in and
 * ParseLineWidth on the way out. Only a valid width lets OnOK store both values and close the
 * dialog.
 */
#include "ui/TableFormatDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

#include "model/Units.h"
#include "ui/DialogExchange.h"
#include "ui/PointValueText.h"
#include "ui/SpinEdit.h"

CTableFormatDlg::CTableFormatDlg(QWidget* pParent, CMessageService* pMessages)
    : CModalDialog(pParent),
      m_pMessages(pMessages),
      m_pFrame(new QCheckBox(QStringLiteral("枠線"), this)),
      m_pKind(new QComboBox(this)),
      m_pWidth(new CSpinEdit(this)) {
  setWindowTitle(QStringLiteral("表書式"));
  m_pFrame->setObjectName(QStringLiteral("1027"));
  m_pKind->setObjectName(QStringLiteral("1030"));
  m_pKind->setEnabled(false);
  m_pWidth->setObjectName(QStringLiteral("1028"));
  auto* grid = new QGridLayout;
  grid->addWidget(m_pFrame, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("種類"), this), 1, 0);
  grid->addWidget(m_pKind, 1, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("線幅"), this), 2, 0);
  grid->addWidget(m_pWidth, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("pt"), this), 2, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(MakeOkCancel());
}

void CTableFormatDlg::OnInitDialog() {
  std::string text;
  FormatHalfPoints(m_nWidth, text);
  m_pWidth->SetText(QString::fromStdString(text));
  m_pFrame->setChecked(m_bFrame != 0);
  // Bounds the spin steps only; typed text is judged by ParseLineWidth when OK is pressed.
  m_pWidth->SetRange(1, 10);
}

// A fraction other than ".5" keeps the dialog open without a message.
bool CTableFormatDlg::OnOK() {
  // Parsed into a local first, so a rejected text leaves both members as they were.
  int width = 0;
  switch (ParseLineWidth(m_pWidth->GetText().toStdString(), &width)) {
    case LineWidthText::Valid:
      m_bFrame = m_pFrame->isChecked() ? 1 : 0;
      m_nWidth = width;
      return true;
    case LineWidthText::Refused:
      ShowInformation(m_pMessages, u"数値が正しくありません。", u"線幅");
      break;
    case LineWidthText::Unsettled:
      break;
  }
  // Reached for both rejected cases, after any message, so that the next key typed replaces the
  // text.
  m_pWidth->setFocus();
  m_pWidth->selectAll();
  return false;
}
