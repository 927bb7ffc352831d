/*
 * Edits one spacing as point text: OnInitDialog formats m_nSpacing and remembers the text, and
 * OnOK parses the edit back. The caller sets m_nSpacing before opening and reads it after OK; a
 * refused text leaves it unchanged.
 */
#include "ui/PointSpacingDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

#include "model/Units.h"
#include "ui/DialogExchange.h"
#include "ui/PointValueText.h"
#include "ui/SpinEdit.h"

namespace {

constexpr int kMaxPoints = 10;
constexpr char16_t kInvalidNumber[] = u"数値が正しくありません。";

}  // namespace

// The title's pointer is kept for the message caption, so the string must outlive the dialog.
CPointSpacingDlg::CPointSpacingDlg(QWidget* pParent, CMessageService* pMessages, const POINT_SPACING_IDS& ids)
    : CModalDialog(pParent), m_pMessages(pMessages), m_caption(ids.title), m_pEdit(new CSpinEdit(this)) {
  setWindowTitle(QString::fromUtf16(ids.title));
  m_pEdit->setObjectName(QString::number(ids.nEdit));
  m_pEdit->EnableDecimalStepping();
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QString::fromUtf16(ids.title), this));
  row->addWidget(m_pEdit);
  row->addWidget(new QLabel(QStringLiteral("pt"), this));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(MakeOkCancel());
}

void CPointSpacingDlg::OnInitDialog() {
  std::string text;
  FormatHalfPoints(m_nSpacing, text);
  m_strOpened = QString::fromStdString(text);
  m_pEdit->SetText(m_strOpened);
  m_pEdit->SetRange(0, kMaxPoints);
  m_pEdit->setFocus();
  m_pEdit->selectAll();
}

bool CPointSpacingDlg::OnOK() {
  const QString text = m_pEdit->GetText();
  // Parsing untouched text could change the value by rounding: a stored 100 is about 2.83 points,
  // which one decimal cannot express.
  if (text == m_strOpened) return true;
  int spacing = 0;
  if (!ParsePointValue(text.toStdString(), &spacing)) {
    ShowInformation(m_pMessages, kInvalidNumber, m_caption);
    m_pEdit->setFocus();
    m_pEdit->selectAll();
    return false;
  }
  m_nSpacing = spacing;
  return true;
}
