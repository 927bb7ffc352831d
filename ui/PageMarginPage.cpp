/*
 * Shows four margins in spin edits and reads them back as whole numbers. OnInitDialog copies the
 * members into the edits; TakeMargins does the reverse and serves both OnOK and OnKillActive, so
 * the members can change before the sheet is closed. A field that ExchangeUInt refuses makes
 * either of them return false.
 */
#include "ui/PageMarginPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "resources/Resource.h"
#include "ui/DialogExchange.h"
#include "ui/SpinEdit.h"

namespace {

constexpr UINT kMaxMargin = 100;

// The edit followed by "mm", under its label.
QLayout* Field(QWidget* pParent, const QString& label, CSpinEdit* pEdit, int nId) {
  pEdit->setObjectName(QString::number(nId));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(label, pParent));
  row->addWidget(pEdit);
  row->addWidget(new QLabel(QStringLiteral("mm"), pParent));
  return row;
}

}  // namespace

CPageMarginPage::CPageMarginPage(QWidget* pParent, CMessageService* pMessages)
    : CPropertyPage(pParent, QStringLiteral("余白")),
      m_pMessages(pMessages),
      m_pBottom(new CSpinEdit(this)),
      m_pLeft(new CSpinEdit(this)),
      m_pRight(new CSpinEdit(this)),
      m_pTop(new CSpinEdit(this)) {
  auto* picture = new QLabel(this);
  picture->setPixmap(QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(IDB_MARGINS)));
  auto* grid = new QGridLayout;
  // A grid of three by three: the picture sits in the centre cell and each margin on the side it
  // belongs to.
  grid->addLayout(Field(this, QStringLiteral("上"), m_pTop, 1005), 0, 1, Qt::AlignCenter);
  grid->addLayout(Field(this, QStringLiteral("左"), m_pLeft, 1007), 1, 0, Qt::AlignCenter);
  grid->addWidget(picture, 1, 1, Qt::AlignCenter);
  grid->addLayout(Field(this, QStringLiteral("右"), m_pRight, 1008), 1, 2, Qt::AlignCenter);
  grid->addLayout(Field(this, QStringLiteral("下"), m_pBottom, 1006), 2, 1, Qt::AlignCenter);
  QLayout* buttons = MakePrintButtons();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
}

void CPageMarginPage::OnInitDialog() {
  const std::pair<CSpinEdit*, UINT> fields[] = {{m_pBottom, m_nBottom}, {m_pLeft, m_nLeft}, {m_pRight, m_nRight}, {m_pTop, m_nTop}};
  for (const auto& [edit, value] : fields) {
    edit->SetText(QString::number(value));
    // The same limit, kMaxMargin, is passed to ExchangeUInt in TakeMargins; keep both on the one
    // constant.
    edit->SetRange(0, int(kMaxMargin));
  }
}

bool CPageMarginPage::TakeMargins() {
  // Values gather here first, so the members change together or not at all: if the right edit (i =
  // 2) is refused, a new bottom and left are dropped too. The order of edits must match the
  // assignments below.
  UINT values[4] = {};
  CSpinEdit* edits[] = {m_pBottom, m_pLeft, m_pRight, m_pTop};
  for (int i = 0; i < 4; ++i) {
    if (!ExchangeUInt(edits[i], 0, kMaxMargin, m_pMessages, &values[i])) return false;
  }
  m_nBottom = values[0];
  m_nLeft = values[1];
  m_nRight = values[2];
  m_nTop = values[3];
  return true;
}
