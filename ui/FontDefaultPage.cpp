#include "ui/FontDefaultPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include <cstdlib>
#include <cstring>

#include "model/Units.h"
#include "model/FontList.h"
#include "ui/FaceListFill.h"
#include "ui/FontSizeCombo.h"
#include "ui/ToolBarNotify.h"

namespace {

struct ROW_CONTROLS {
  const char16_t* label;
  int nList;
  int nItalic;
};

constexpr ROW_CONTROLS kRows[] = {{u"全角", 1000, 1201}, {u"半角アルファベット", 1209, 1211}, {u"半角数字", 1258, 1202}};
constexpr int kSizeBox = 1001;

}  // namespace

CFontDefaultPage::CFontDefaultPage(QWidget* pParent)
    : CPropertyPage(pParent, QStringLiteral("文字")), m_pSize(new CFontSizeCombo(this)) {
  for (FONT_DEFAULT_ROW& row : m_text) row = FONT_DEFAULT_ROW{LOGFONTA{}, 370, 0};
  m_text[RowHankaku].bItalic = 1;
  auto* grid = new QGridLayout(this);
  for (int row = 0; row < RowCount; ++row) {
    const ROW_CONTROLS& controls = kRows[row];
    auto* list = new QComboBox(this);
    list->setObjectName(QString::number(controls.nList));
    list->setFont(ToolBarBoxFont());
    list->setMinimumWidth(200);
    auto* italic = new QCheckBox(QStringLiteral("斜体"), this);
    italic->setObjectName(QString::number(controls.nItalic));
    m_faceLists[size_t(row)] = list;
    m_italicBoxes[size_t(row)] = italic;
    grid->addWidget(new QLabel(QString::fromUtf16(controls.label), this), row, 0);
    grid->addWidget(list, row, 1);
    grid->addWidget(italic, row, 2);
  }
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, RowCount, 0, 1, 3);
  m_pSize->setObjectName(QString::number(kSizeBox));
  grid->addWidget(new QLabel(QStringLiteral("フォントサイズ"), this), RowCount + 1, 0);
  grid->addWidget(m_pSize, RowCount + 1, 1, Qt::AlignLeft);
  grid->setRowStretch(RowCount + 2, 1);
}

// A face that is not installed shows no selection, so that every listed face can be chosen.
void CFontDefaultPage::OnInitDialog() {
  for (int row = 0; row < RowCount; ++row) {
    QComboBox* list = m_faceLists[size_t(row)];
    FillFaceList(list);
    list->setCurrentIndex(FindFaceItem(list, m_text[size_t(row)].lf.lfFaceName));
    m_italicBoxes[size_t(row)]->setChecked(m_text[size_t(row)].bItalic != 0);
  }
  m_pSize->SetSize(std::abs(m_text[RowDefault].nHeight));
  m_faceLists[RowDefault]->setFocus();
}

// Any chosen face gives its row a plain 10.5-point font of that face; a row without a choice
// keeps its font. One size applies to all three formats; a text that is no size gives the
// 10.5-point height with a negative sign, which openers take as its absolute value.
bool CFontDefaultPage::OnOK() {
  for (int row = 0; row < RowCount; ++row) {
    FONT_DEFAULT_ROW& format = m_text[size_t(row)];
    ApplyFace(format, m_faceLists[size_t(row)]->currentIndex());
    format.bItalic = m_italicBoxes[size_t(row)]->isChecked() ? 1 : 0;
  }
  int height = 0;
  if (!m_pSize->GetSize(&height)) height = -PointsToHimetric(10, 5);
  for (FONT_DEFAULT_ROW& format : m_text) format.nHeight = height;
  return true;
}

void CFontDefaultPage::ApplyFace(FONT_DEFAULT_ROW& format, int index) const {
  LOGFONTA face{};
  if (index < 0 || GetFontLogFont(index, &face) != index) return;
  LOGFONTA& lf = format.lf;
  lf = LOGFONTA{};
  lf.lfHeight = -PointsToHimetric(10, 5);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = face.lfCharSet;
  lf.lfOutPrecision = face.lfOutPrecision;
  lf.lfClipPrecision = face.lfClipPrecision;
  lf.lfQuality = face.lfQuality;
  lf.lfPitchAndFamily = face.lfPitchAndFamily;
  std::memcpy(lf.lfFaceName, face.lfFaceName, LF_FACESIZE);
}
