/*
 * Edits paper size, orientation, columns and two spacings, held in public members that
 * OnInitDialog shows and OnOK writes back. Paper is kept as width and height: MatchPaper turns
 * these into a table row and a direction on opening, and OnOK turns the choice back into a size.
 * Spacings are integers shown as point texts; TakeSpacing compares with the text recorded at
 * opening, so OnInitDialog has to run before OnOK.
 */
#include "ui/PageSizePage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

#include "model/Units.h"
#include "resources/Resource.h"
#include "ui/DialogExchange.h"
#include "ui/PointValueText.h"
#include "ui/SpinEdit.h"

namespace {

struct PAPER {
  const char* name;
  int nWidth;
  int nHeight;
};

// Upright sizes in millimetres. The combo box is filled in this order, so its index is also the
// row here.
constexpr PAPER kPapers[] = {{"A4", 210, 297}, {"B4", 257, 364}, {"B5", 182, 257}};
constexpr int kMaxPoints = 10;

QPixmap Picture(RESOURCE_ID nID) { return QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(nID)); }

QString HalfPointsText(int nHeight) {
  std::string text;
  FormatHalfPoints(nHeight, text);
  return QString::fromStdString(text);
}

QRadioButton* Radio(QWidget* pParent, QButtonGroup* pGroup, int nId, int nValue, const QString& text) {
  auto* radio = new QRadioButton(text, pParent);
  radio->setObjectName(QString::number(nId));
  // The value becomes the button's id in the group: OnInitDialog finds the button by it and OnOK
  // gets it back from checkedId.
  pGroup->addButton(radio, nValue);
  return radio;
}

}  // namespace

CPageSizePage::CPageSizePage(QWidget* pParent, CMessageService* pMessages)
    : CPropertyPage(pParent, QStringLiteral("ページ")),
      m_pMessages(pMessages),
      m_pPaper(new QComboBox(this)),
      m_pOrientation(new QButtonGroup(this)),
      m_pColumnsGroup(new QButtonGroup(this)),
      m_pNoColumns(new QLabel(this)),
      m_pTwoColumns(new QLabel(this)),
      m_pLineSpacing(new CSpinEdit(this)),
      m_pCharSpacing(new CSpinEdit(this)) {
  QLayout* buttons = MakePrintButtons();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(MakePaperRows());
  layout->addLayout(MakeSpacingRows());
  layout->addWidget(new QLabel(QStringLiteral("※２段組を指定した場合は、表組みや画像がはみ出す場合があります。"), this));
  layout->addLayout(buttons);
}

QLayout* CPageSizePage::MakePaperRows() {
  m_pPaper->setObjectName(QStringLiteral("1004"));
  for (const PAPER& paper : kPapers) m_pPaper->addItem(QString::fromLatin1(paper.name));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("用紙サイズ"), this), 0, 0);
  grid->addWidget(m_pPaper, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("用紙の向き"), this), 1, 0);
  QRadioButton* upright = Radio(this, m_pOrientation, 1013, 0, QStringLiteral("縦"));
  QRadioButton* landscape = Radio(this, m_pOrientation, 1014, 1, QStringLiteral("横"));
  upright->setIcon(Picture(IDI_UPRIGHT));
  landscape->setIcon(Picture(IDI_LANDSCAPE));
  upright->setIconSize(QSize(32, 32));
  landscape->setIconSize(QSize(32, 32));
  grid->addWidget(upright, 1, 1);
  grid->addWidget(landscape, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("段組"), this), 2, 0);
  m_pNoColumns->setObjectName(QStringLiteral("1216"));
  m_pTwoColumns->setObjectName(QStringLiteral("1217"));
  grid->addWidget(Radio(this, m_pColumnsGroup, 1034, 0, QStringLiteral("なし")), 2, 1);
  grid->addWidget(Radio(this, m_pColumnsGroup, 1035, 1, QStringLiteral("２段組み")), 2, 2);
  grid->addWidget(m_pNoColumns, 3, 1);
  grid->addWidget(m_pTwoColumns, 3, 2);
  return grid;
}

QLayout* CPageSizePage::MakeSpacingRows() {
  auto* grid = new QGridLayout;
  const std::pair<CSpinEdit*, const char*> rows[] = {{m_pLineSpacing, "行間隔"}, {m_pCharSpacing, "文字間隔"}};
  m_pLineSpacing->setObjectName(QStringLiteral("1278"));
  m_pCharSpacing->setObjectName(QStringLiteral("1025"));
  for (int i = 0; i < 2; ++i) {
    rows[i].first->EnableDecimalStepping();
    grid->addWidget(new QLabel(QString::fromUtf8(rows[i].second), this), i, 0);
    grid->addWidget(rows[i].first, i, 1);
    grid->addWidget(new QLabel(QStringLiteral("pt"), this), i, 2);
  }
  return grid;
}

void CPageSizePage::OnInitDialog() {
  // The text put into each edit is also kept, as TakeSpacing's measure of whether the user changed
  // it.
  m_strLineOpened = HalfPointsText(m_nLineSpacing);
  m_strCharOpened = HalfPointsText(m_nCharSpacing);
  m_pLineSpacing->SetText(m_strLineOpened);
  m_pCharSpacing->SetText(m_strCharOpened);
  m_pNoColumns->setPixmap(Picture(m_bVertical ? IDB_COLUMNS_NONE_VERTICAL : IDB_COLUMNS_NONE));
  m_pTwoColumns->setPixmap(Picture(m_bVertical ? IDB_COLUMNS_TWO_VERTICAL : IDB_COLUMNS_TWO));
  for (CSpinEdit* edit : {m_pLineSpacing, m_pCharSpacing}) edit->SetRange(0, kMaxPoints);
  // Must come before the paper and orientation are selected, since it sets both indexes from the
  // stored size and overwrites whatever they held. It leaves the orientation at 0 or 1, so its
  // button exists.
  MatchPaper();
  m_pPaper->setCurrentIndex(m_nPaperIndex);
  m_pOrientation->button(m_nOrientation)->setChecked(true);
  // A column value without a button checks none, and OnOK then keeps the stored value.
  if (QAbstractButton* columns = m_pColumnsGroup->button(m_nColumns)) columns->setChecked(true);
}

// A size that is no paper of the table, either way round, opens as A4 upright.
void CPageSizePage::MatchPaper() {
  m_nPaperIndex = 0;
  m_nOrientation = 0;
  for (int i = 0; i < int(std::size(kPapers)); ++i) {
    const PAPER& paper = kPapers[i];
    // Both sides must match, because 257 is the width of B4 and also the height of B5. A stored
    // 257 x 182 fails on A4 and B4, then fits B5 turned round: index 2, orientation 1.
    if (m_nPaperWidth == paper.nWidth && m_nPaperHeight == paper.nHeight) {
      m_nPaperIndex = i;
      return;
    }
    if (m_nPaperWidth == paper.nHeight && m_nPaperHeight == paper.nWidth) {
      m_nPaperIndex = i;
      m_nOrientation = 1;
      return;
    }
  }
}

// An unchanged text keeps its stored spacing exactly.
bool CPageSizePage::TakeSpacing(CSpinEdit* pEdit, const QString& opened, const char16_t* caption, int* pSpacing) {
  const QString text = pEdit->GetText();
  // Leaves *pSpacing unwritten, so the caller must have put the stored value there beforehand.
  if (text == opened) return true;
  if (ParsePointValue(text.toStdString(), pSpacing)) return true;
  // The bad text stays in the edit, focused and selected, ready to be typed over.
  ShowInformation(m_pMessages, u"数値が正しくありません。", caption);
  pEdit->setFocus();
  pEdit->selectAll();
  return false;
}

// An invalid spacing keeps the sheet open on its field, so nothing is applied without it.
bool CPageSizePage::OnOK() {
  // The copies start from the stored spacings, which TakeSpacing leaves in place for unchanged
  // texts. The members are written only after both edits pass, so a bad character spacing does not
  // let a new line spacing through alone.
  int line = m_nLineSpacing;
  int character = m_nCharSpacing;
  if (!TakeSpacing(m_pLineSpacing, m_strLineOpened, u"行間", &line)) return false;
  if (!TakeSpacing(m_pCharSpacing, m_strCharOpened, u"文字間", &character)) return false;
  m_nLineSpacing = line;
  m_nCharSpacing = character;
  // checkedId is -1 when no button is checked.
  m_nColumns = m_pColumnsGroup->checkedId() >= 0 ? m_pColumnsGroup->checkedId() : m_nColumns;
  m_nOrientation = m_pOrientation->checkedId() == 1 ? 1 : 0;
  m_nPaperIndex = m_pPaper->currentIndex();
  if (m_nPaperIndex >= 0 && m_nPaperIndex < int(std::size(kPapers))) {
    const PAPER& paper = kPapers[m_nPaperIndex];
    // Landscape swaps the sides: B5 becomes 257 x 182, which MatchPaper recognises at the next
    // opening. A size that matched no paper was shown as A4 upright, so OK without another choice
    // stores 210 x 297.
    m_nPaperWidth = m_nOrientation ? paper.nHeight : paper.nWidth;
    m_nPaperHeight = m_nOrientation ? paper.nWidth : paper.nHeight;
  }
  return true;
}
