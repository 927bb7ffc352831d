/*
 * Lays out the dialog around the answer display grid and wires its buttons. The three preset
 * buttons change the ticks in the grid at once, while OK and Cancel only close the dialog, so the
 * caller fetches the result with GetRows after OK. Buttons carry their control id as object name,
 * which is how GetButton finds them again. The grid itself enters its frame only when the dialog
 * initialises.
 */
#include "ui/AnswerDisplayDlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "ui/SheetDialogSupport.h"

namespace {

constexpr UINT IDC_GRID_FRAME = 1017;
// The same value as the id of OK. GetButton still finds the button, as it looks only for push
// buttons directly under the dialog.
constexpr UINT IDC_GRID = 1;
constexpr UINT IDC_SHOW_ANSWER_FIELDS = 1022;
constexpr UINT IDC_SHOW_ANSWERS = 1023;
constexpr UINT IDC_SHOW_EXPLANATIONS = 1024;

}  // namespace

CAnswerDisplayDlg::CAnswerDisplayDlg(QWidget* pParent) : CModalDialog(pParent), m_pGridFrame(new QFrame(this)) {
  setWindowTitle(QStringLiteral("解答・解説　の表示・非表示"));
  SetTemplateFont(this);
  // Dialog units are measured by the dialog's font, so the font is set before any size is
  // computed.
  auto du = [this](int units) { return DialogUnitsToPixels(this, units); };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(du(7), du(7), du(8), du(7));
  layout->setSpacing(0);
  auto* whole = new QLabel(QStringLiteral(" 全体指定"), this);
  whole->setFixedHeight(du(11));
  layout->addWidget(whole);
  layout->addSpacing(du(2));
  const std::pair<UINT, const char*> presets[] = {
      {IDC_SHOW_ANSWER_FIELDS, " 問題 と 解答欄 を表示"},
      {IDC_SHOW_ANSWERS, " 問題 と 解答 を表示"},
      {IDC_SHOW_EXPLANATIONS, " 問題 と 解答、解説 を表示"}};
  // The template's sizes are a minimum: a button is as wide as its text needs.
  int widest = du(91);
  for (const auto& [id, text] : presets) {
    QPushButton* button = AddButton(id, QString::fromUtf8(text));
    button->setStyleSheet(QStringLiteral("text-align: left"));
    widest = std::max(widest, button->sizeHint().width());
  }
  // A second pass, because the common width is known only once all three buttons have been
  // measured.
  for (const auto& [id, text] : presets) {
    QPushButton* button = GetButton(id);
    button->setFixedSize(widest, du(15));
    auto* row = new QHBoxLayout;
    row->addSpacing(du(31));
    row->addWidget(button);
    row->addStretch();
    layout->addLayout(row);
  }
  connect(GetButton(IDC_SHOW_ANSWER_FIELDS), &QPushButton::clicked, this, [this] { m_grid.ShowQuestionsAndAnswerFields(); });
  connect(GetButton(IDC_SHOW_ANSWERS), &QPushButton::clicked, this, [this] { m_grid.ShowQuestionsAndAnswers(); });
  connect(GetButton(IDC_SHOW_EXPLANATIONS), &QPushButton::clicked, this,
          [this] { m_grid.ShowQuestionsAnswersAndExplanations(); });
  layout->addSpacing(du(8));
  auto* detail = new QLabel(QStringLiteral(" 詳細指定"), this);
  detail->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  detail->setFixedHeight(du(11));
  layout->addWidget(detail);
  layout->addSpacing(du(1));
  m_pGridFrame->setObjectName(QString::number(IDC_GRID_FRAME));
  m_pGridFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_pGridFrame->setFixedSize(du(134), du(123));
  auto* frameLayout = new QVBoxLayout(m_pGridFrame);
  // One pixel on each side keeps the grid from covering the frame's line.
  frameLayout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(m_pGridFrame);
  layout->addSpacing(du(10));
  QPushButton* cancel = AddButton(IDCANCEL, QStringLiteral("ｷｬﾝｾﾙ"));
  QPushButton* ok = AddButton(IDOK, QStringLiteral("OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &CAnswerDisplayDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CAnswerDisplayDlg::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addSpacing(du(25));
  for (QPushButton* button : {cancel, ok}) button->setFixedSize(du(50), du(14));
  buttons->addWidget(cancel);
  buttons->addSpacing(du(8));
  buttons->addWidget(ok);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addStretch();
  // In dialog units, 38 is the left margin of 7 plus the indent of 31. With buttons at their
  // minimum of 91 the sum is 38 + 91 + 20 = 149, so the dialog grows only when a text needs more.
  setFixedSize(std::max(du(149), du(38) + widest + du(20)), du(237));
}

QPushButton* CAnswerDisplayDlg::AddButton(UINT nID, const QString& text) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(QString::number(nID));
  return button;
}

// Null when no button has been added under that id.
QPushButton* CAnswerDisplayDlg::GetButton(UINT nID) const {
  return findChild<QPushButton*>(QString::number(nID), Qt::FindDirectChildrenOnly);
}

// Rows must have been handed over by now, since the grid sizes and fills itself from them in its
// setup.
void CAnswerDisplayDlg::OnInitDialog() {
  PlaceGridInFrame(this, m_pGridFrame, m_grid, IDC_GRID);
  m_grid.setFocus();
}
