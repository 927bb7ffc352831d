/*
 * Lets the user pick one numbering style for major and one for minor questions. The constructor
 * builds a row of two radio buttons and a shared label for each style, and the row index is the
 * style number throughout. OnInitDialog copies the public fields into the buttons and OnOK copies
 * the checked rows back, so the fields must be set before OnInitDialog runs.
 */
#include "ui/BangoFormatDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Object names of the buttons, by style number. The numbers have gaps, so they are listed rather
// than counted up.
constexpr int kMajorIds[] = {1235, 1236, 1237, 1238, 1239, 1240, 1241, 1249,
                             1252, 1254, 1255, 1256, 1257, 1258, 1259, 1260};
constexpr int kMinorIds[] = {1242, 1243, 1244, 1245, 1246, 1247, 1248, 1250,
                             1253, 1261, 1262, 1263, 1264, 1265, 1266, 1267};
constexpr const char16_t* kLabels[] = {u"[1]", u"(1)", u"１",  u"１",  u"【1】", u"〔1〕", u"〈1〉", u"《1》",
                                       u"①　（⑳まで）", u"[一]", u"(一)", u"一", u"【一】", u"〔一〕", u"〈一〉", u"《一》"};
constexpr int kWritingLabel = 2;

int CheckedRow(const std::array<QRadioButton*, CBangoFormatDlg::kStyleCount>& buttons) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]->isChecked()) return int(i);
  }
  // Reached when no button of the column is checked, as after a style outside the range.
  return -1;
}

}  // namespace

CBangoFormatDlg::CBangoFormatDlg(QWidget* pParent) : CModalDialog(pParent) {
  setWindowTitle(QStringLiteral("問題番号書式"));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("大問"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("小問"), this), 0, 2);
  // Radio buttons with the same parent exclude each other by default; a group for each column lets
  // a major and a minor choice stand side by side.
  auto* majors = new QButtonGroup(this);
  auto* minors = new QButtonGroup(this);
  for (int i = 0; i < kStyleCount; ++i) {
    m_major[size_t(i)] = new QRadioButton(this);
    m_major[size_t(i)]->setObjectName(QString::number(kMajorIds[i]));
    m_minor[size_t(i)] = new QRadioButton(this);
    m_minor[size_t(i)]->setObjectName(QString::number(kMinorIds[i]));
    m_labels[size_t(i)] = new QLabel(QString::fromUtf16(kLabels[i]), this);
    majors->addButton(m_major[size_t(i)]);
    minors->addButton(m_minor[size_t(i)]);
    // Grid row 0 holds the headings, so style i sits in row i + 1.
    grid->addWidget(m_major[size_t(i)], i + 1, 0);
    grid->addWidget(m_labels[size_t(i)], i + 1, 1);
    grid->addWidget(m_minor[size_t(i)], i + 1, 2);
  }
  m_labels[kWritingLabel]->setObjectName(QStringLiteral("1251"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(MakeOkCancel());
}

// Row 2 reads "一" in vertical writing and "１" in horizontal writing.
void CBangoFormatDlg::OnInitDialog() {
  m_labels[kWritingLabel]->setText(m_bVertical ? QStringLiteral("一") : QStringLiteral("１"));
  // A style outside 0 to 15 checks nothing: 20 leaves the column empty, and OnOK then leaves the
  // 20 in place unless the user picks a row.
  if (m_nMajorStyle >= 0 && m_nMajorStyle < kStyleCount) m_major[size_t(m_nMajorStyle)]->setChecked(true);
  if (m_nMinorStyle >= 0 && m_nMinorStyle < kStyleCount) m_minor[size_t(m_nMinorStyle)]->setChecked(true);
}

// A column without a choice keeps its style.
bool CBangoFormatDlg::OnOK() {
  if (const int major = CheckedRow(m_major); major >= 0) m_nMajorStyle = major;
  if (const int minor = CheckedRow(m_minor); minor >= 0) m_nMinorStyle = minor;
  return true;
}
