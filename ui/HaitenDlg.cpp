/*
 * Joins the show and bracket radios, the scrolling list of rows and the grand total into one
 * dialog. The caller sets m_nShow, m_nBracket and the rows before the dialog opens; OnInitDialog
 * puts them into the controls and the list. A click is read back into the members by TakeRadios
 * and passed on to the list, which redraws its rows. The list in turn reports the grand total
 * through SetTotal.
 */
#include "ui/HaitenDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/HaitenListDlg.h"

namespace {

QFont TotalFont(const QFont& base) {
  QFont font(QStringLiteral("ＭＳ ゴシック"));
  font.setPointSizeF(base.pointSizeF());
  font.setWeight(QFont::ExtraBold);
  font.setFixedPitch(true);
  return font;
}

QRadioButton* MakeRadio(QWidget* pParent, const QString& text, UINT nID) {
  auto* radio = new QRadioButton(text, pParent);
  radio->setObjectName(QString::number(nID));
  return radio;
}

QLabel* MakeLabel(QWidget* pParent, const QString& text, UINT nID = 0) {
  auto* label = new QLabel(text, pParent);
  if (nID) label->setObjectName(QString::number(nID));
  return label;
}

}  // namespace

// The list takes this dialog twice, as the receiver of the total and as its Qt parent. m_pTotal is
// made only further down, in MakeTotalLine, so the list must not call SetTotal while it is being
// built.
CHaitenDlg::CHaitenDlg(QWidget* pParent) : CModalDialog(pParent), m_pList(new CHaitenListDlg(this, this)) {
  setWindowTitle(QStringLiteral("配点　表示設定"));
  m_pList->setObjectName(QStringLiteral("1254"));
  auto* headers = new QHBoxLayout;
  // The list's own column width and font, so that the two headings stand over the numbers it
  // paints.
  const int column = CHaitenListDlg::NumberColumnWidth(m_pList->font());
  for (const char16_t* text : {u"大", u"小"}) {
    QLabel* label = MakeLabel(this, QString::fromUtf16(text));
    label->setFixedWidth(column);
    label->setAlignment(Qt::AlignRight);
    headers->addWidget(label);
  }
  headers->addSpacing(column / 2);
  headers->addWidget(MakeLabel(this, QStringLiteral("配点表示　種類選択")));
  headers->addStretch(1);
  headers->setSpacing(0);
  headers->setContentsMargins(2, 0, 0, 0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeChoices());
  layout->addLayout(headers);
  layout->addWidget(m_pList);
  layout->addWidget(MakeTotalLine());
  layout->addWidget(MakeOkCancel());
}

QWidget* CHaitenDlg::MakeChoices() {
  auto* box = new QWidget(this);
  m_pHidden = MakeRadio(box, QStringLiteral("配点を表示しない。"), 1196);
  m_pShown = MakeRadio(box, QStringLiteral("配点を表示する。"), 1197);
  m_pRound = MakeRadio(box, QStringLiteral("(  )"), 1187);
  m_pSquare = MakeRadio(box, QStringLiteral("[  ]"), 1188);
  // All four radios share one parent and would exclude one another; the two groups make two
  // independent choices of them.
  auto* show = new QButtonGroup(box);
  show->addButton(m_pHidden, 0);
  show->addButton(m_pShown, 1);
  auto* bracket = new QButtonGroup(box);
  bracket->addButton(m_pRound, 0);
  bracket->addButton(m_pSquare, 1);
  // idClicked comes from the user's clicks, not from setChecked, so OnInitDialog can set the
  // radios without running these handlers.
  connect(show, &QButtonGroup::idClicked, this, &CHaitenDlg::OnShowClicked);
  connect(bracket, &QButtonGroup::idClicked, this, &CHaitenDlg::OnBracketClicked);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QRadioButton* radio : {m_pHidden, m_pShown}) layout->addWidget(radio);
  layout->addSpacing(24);
  for (QRadioButton* radio : {m_pRound, m_pSquare}) layout->addWidget(radio);
  layout->addStretch(1);
  return box;
}

QWidget* CHaitenDlg::MakeTotalLine() {
  auto* box = new QWidget(this);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch(1);
  m_pTotal = MakeLabel(box, QStringLiteral("0"), 1189);
  m_pTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (QLabel* label : {MakeLabel(box, QStringLiteral("配点の合計:"), 1198), m_pTotal, MakeLabel(box, QStringLiteral("点"), 1199)}) {
    label->setFont(TotalFont(font()));
    layout->addWidget(label);
  }
  return box;
}

void CHaitenDlg::SetRows(const HAITEN_ROW* pRows, int nCount) { m_pList->SetRows(pRows, nCount); }

BOOL CHaitenDlg::GetRows(HAITEN_ROW* pRows, int nCount) const { return m_pList->GetRows(pRows, nCount); }

void CHaitenDlg::SetTotal(int nTotal) { m_pTotal->setText(QString::number(nTotal)); }

void CHaitenDlg::OnInitDialog() {
  // With m_nShow at -1 neither show radio is checked and the points count as not shown, so the
  // bracket choice is disabled.
  EnableBracketChoice(m_nShow == 1);
  m_pHidden->setChecked(m_nShow == 0);
  m_pShown->setChecked(m_nShow == 1);
  m_pRound->setChecked(m_nBracket != 1);
  m_pSquare->setChecked(m_nBracket == 1);
  // The list gets both settings before its own OnInitDialog, whose refresh then draws the rows
  // with them.
  m_pList->SetPointsShown(m_nShow == 1);
  m_pList->SetBracketStyle(m_nBracket);
  m_pList->OnInitDialog();
}

void CHaitenDlg::TakeRadios() {
  // While neither radio is checked m_nShow keeps its value, so -1 survives; the bracket always
  // becomes 0 or 1.
  if (m_pHidden->isChecked()) m_nShow = 0;
  if (m_pShown->isChecked()) m_nShow = 1;
  m_nBracket = m_pSquare->isChecked() ? 1 : 0;
}

void CHaitenDlg::OnBracketClicked() {
  TakeRadios();
  m_pList->SetBracketStyle(m_nBracket);
}

void CHaitenDlg::OnShowClicked() {
  TakeRadios();
  EnableBracketChoice(m_nShow == 1);
  m_pList->SetPointsShown(m_nShow == 1);
}

void CHaitenDlg::EnableBracketChoice(bool bEnable) {
  // Disabled radios keep their check, so the bracket choice is still there when the points are
  // shown again.
  m_pRound->setEnabled(bEnable);
  m_pSquare->setEnabled(bEnable);
}

bool CHaitenDlg::OnOK() {
  TakeRadios();
  return true;
}
