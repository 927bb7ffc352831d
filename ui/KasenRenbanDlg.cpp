/*
 * Runs the dialog by copying values between public members and controls. OnInitDialog turns the
 * members into control values and fills the lists; OnOK checks the size first and only then copies
 * everything back. One start number, m_nStart, serves several kinds of numbering: ExchangeValues
 * hands it to the member of the chosen style, and TakeStart fetches it from there. In the lists
 * the start number is the item index, with 0 standing for automatic.
 */
#include "ui/KasenRenbanDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <string>

#include "model/Units.h"
#include "model/FontList.h"
#include "ui/DialogExchange.h"
#include "ui/FaceListFill.h"
#include "ui/LineStyleCombo.h"
#include "ui/PointValueText.h"
#include "ui/SpinEdit.h"

namespace {

constexpr int kLineStyles = 8;
constexpr int kMaxTypedStart = 100;
const QString kAutomatic = QStringLiteral("自動");
constexpr char16_t kInvalidNumber[] = u"数値が正しくありません。";
constexpr char16_t kSizeCaption[] = u"フォントサイズ";
constexpr char16_t kKatakana[] = u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン";

// The automatic item takes index 0, so each character's index is its start number: with kKatakana,
// (ア) is 1 and (ン) is 46.
QStringList Bracketed(const QString& characters) {
  QStringList items{kAutomatic};
  for (QChar c : characters) items << QStringLiteral("(") + c + QStringLiteral(")");
  return items;
}

// "自動", then ① to ⑳.
QStringList CircledItems() {
  QStringList items{kAutomatic};
  // The circled numbers have consecutive code points, so the loop adds 20 items, and ⑤ lands on
  // index 5.
  for (char16_t c = u'①'; c <= u'⑳'; ++c) items << QString(QChar(c));
  return items;
}

QString Letters(char16_t first) {
  QString letters;
  for (int i = 0; i < 26; ++i) letters += QChar(char16_t(first + i));
  return letters;
}

// The control number becomes the object name, by which the control can be found.
QComboBox* MakeList(QWidget* pParent, UINT nID, const QStringList& items) {
  auto* list = new QComboBox(pParent);
  list->setObjectName(QString::number(nID));
  list->addItems(items);
  list->setMaxVisibleItems(12);
  return list;
}

// The leading whole number of a text made only of digits and spaces; 0 for anything else.
int StartFromText(const QString& text) {
  // One foreign character spoils the whole text: "自動", "-5" and "12a" all give 0, which means
  // automatic.
  for (QChar c : text)
    if (c != u' ' && (c < u'0' || c > u'9')) return 0;
  const QString trimmed = text.trimmed();
  long long value = 0;
  // Reading stops at the first space after the digits, so " 12 34" gives 12, and an empty or blank
  // text gives 0. Each step is capped at INT_MAX, so the next multiplication by ten cannot
  // overflow the long long.
  for (int i = 0; i < trimmed.size() && trimmed[i] != u' '; ++i)
    value = std::min<long long>(value * 10 + (trimmed[i].unicode() - u'0'), INT_MAX);
  return int(value);
}

}  // namespace

CKasenRenbanDlg::CKasenRenbanDlg(QWidget* pParent, CMessageService* pMessages)
    : CModalDialog(pParent),
      m_pLineStyle(new CLineStyleCombo(this)),
      m_pCircled(MakeList(this, 1226, CircledItems())),
      m_pNumber(new CSpinEdit(this)),
      m_pKana(MakeList(this, 1228, Bracketed(QString::fromUtf16(kKatakana)))),
      m_pLower(MakeList(this, 1229, Bracketed(Letters(u'ａ')))),
      m_pUpper(MakeList(this, 1230, Bracketed(Letters(u'Ａ')))),
      m_pOwn(new QLineEdit(this)),
      m_pFace(new QComboBox(this)),
      m_pSize(new QLineEdit(this)),
      m_strFace(u"ＭＳ Ｐゴシック"),
      m_pMessages(pMessages),
      m_pStyles(new QButtonGroup(this)) {
  // The member controls and the button group already exist here, which MakeStyles and MakeFont
  // rely on when they place them.
  setWindowTitle(QStringLiteral("下線連番設定"));
  m_pLineStyle->setObjectName(QStringLiteral("1218"));
  m_pNumber->setObjectName(QStringLiteral("1233"));
  m_pOwn->setObjectName(QStringLiteral("1225"));
  m_pFace->setObjectName(QStringLiteral("1000"));
  m_pSize->setObjectName(QStringLiteral("1232"));
  auto* line = new QHBoxLayout;
  line->addWidget(new QLabel(QStringLiteral("下線の種類"), this));
  line->addWidget(m_pLineStyle, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(line);
  layout->addWidget(MakeStyles());
  layout->addWidget(MakeFont());
  layout->addWidget(MakeOkCancel());
}

QWidget* CKasenRenbanDlg::MakeStyles() {
  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout(box);
  const char16_t* labels[] = {u"①②③．．．", u"(１)(２)(３)．．．", u"(ア)(イ)(ウ)．．．",
                              u"(ａ)(ｂ)(ｃ)．．．", u"(Ａ)(Ｂ)(Ｃ)．．．", u""};
  // Both arrays are indexed by Style, so their order must follow the enum.
  QWidget* starts[] = {m_pCircled, m_pNumber, m_pKana, m_pLower, m_pUpper, m_pOwn};
  for (int style = StyleCircled; style <= StyleOwn; ++style) {
    auto* radio = new QRadioButton(QString::fromUtf16(labels[style]), box);
    radio->setObjectName(QString::number(1219 + style));
    // The group id is the style itself, so checkedId() can be stored in m_nStyle directly.
    // StyleKana, 2, gets id 2 and object name 1221.
    m_pStyles->addButton(radio, style);
    // The own-text radio has no label; its edit field sits right beside it in place of one.
    if (style == StyleOwn) {
      auto* own = new QHBoxLayout;
      own->addWidget(radio);
      own->addWidget(m_pOwn, 1);
      grid->addLayout(own, style, 0);
    } else {
      grid->addWidget(radio, style, 0);
      grid->addWidget(starts[style], style, 1);
    }
  }
  return box;
}

QWidget* CKasenRenbanDlg::MakeFont() {
  auto* box = new QWidget(this);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("フォント"), box));
  layout->addWidget(m_pFace, 1);
  m_pSize->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("00000")) + 12);
  layout->addWidget(m_pSize);
  layout->addWidget(new QLabel(QStringLiteral("pt"), box));
  return box;
}

void CKasenRenbanDlg::OnInitDialog() {
  // The order matters: ExchangeValues prepares the members SetControls shows, and the line style
  // items must exist before an index can be selected among them.
  ExchangeValues();
  // Item i carries code i + 1, so the codes run from 1 to 8 while m_nLineStyle runs from 0 to 7.
  for (int code = 1; code <= kLineStyles; ++code) m_pLineStyle->addItem(QString(), code);
  m_pNumber->SetRange(0, kMaxTypedStart);
  SetControls();
  FillFaces();
  // The start controls and the own-text radio with its field are turned off; the other radios, the
  // line style, the face and the size stay usable.
  if (m_bDisable)
    for (QWidget* control : std::initializer_list<QWidget*>{m_pCircled, m_pNumber, m_pKana, m_pLower, m_pUpper,
                                                            m_pStyles->button(StyleOwn), m_pOwn})
      control->setEnabled(false);
}

// The start number into the member of its style's control, the size into its text.
void CKasenRenbanDlg::ExchangeValues() {
  m_strNumber = kAutomatic;
  // Only the chosen style's member receives m_nStart. With StyleKana and 3, m_nKana becomes 3 and
  // the list opens at (ウ), while the other lists keep their own members' values. The own-text
  // style has no start control and shares the default branch with the circled numbers, here and in
  // TakeStart.
  switch (m_nStyle) {
    case StyleDigits: m_strNumber = m_nStart > 0 ? QString::number(m_nStart) : kAutomatic; break;
    case StyleKana: m_nKana = m_nStart; break;
    case StyleLower: m_nLower = m_nStart; break;
    case StyleUpper: m_nUpper = m_nStart; break;
    default: m_nCircled = m_nStart; break;
  }
  std::string size;
  FormatHalfPoints(m_nSize, size);
  // m_strOpenedSize keeps the text as first shown; OnOK compares against it to see whether the
  // user changed the size.
  m_strSize = m_strOpenedSize = QString::fromStdString(size);
}

void CKasenRenbanDlg::SetControls() {
  m_pLineStyle->setCurrentIndex(m_nLineStyle);
  // A style without a radio leaves none checked, and TakeControls then keeps m_nStyle.
  if (QAbstractButton* radio = m_pStyles->button(m_nStyle)) radio->setChecked(true);
  m_pCircled->setCurrentIndex(m_nCircled);
  m_pNumber->SetText(m_strNumber);
  m_pKana->setCurrentIndex(m_nKana);
  m_pLower->setCurrentIndex(m_nLower);
  m_pUpper->setCurrentIndex(m_nUpper);
  m_pOwn->setText(QString::fromUtf16(m_strOwn.GetString()));
  m_pSize->setText(m_strSize);
}

// A face that is not installed shows no selection and stays the face.
void CKasenRenbanDlg::FillFaces() {
  m_pFace->clear();
  const int count = GetFontCount();
  for (int i = 0; i < count; ++i) {
    LOGFONTA lf{};
    GetFontLogFont(i, &lf);
    m_pFace->addItem(FaceText(lf.lfFaceName));
  }
  // findText gives -1 for a face missing from the list, which clears the selection; OnOK takes
  // that as a sign to leave m_strFace alone.
  m_pFace->setCurrentIndex(m_pFace->findText(QString::fromUtf16(m_strFace.GetString()), Qt::MatchExactly));
}

void CKasenRenbanDlg::TakeControls() {
  m_nLineStyle = m_pLineStyle->currentIndex();
  m_nStyle = m_pStyles->checkedId() >= 0 ? m_pStyles->checkedId() : m_nStyle;
  m_nCircled = m_pCircled->currentIndex();
  m_strNumber = m_pNumber->GetText();
  m_nKana = m_pKana->currentIndex();
  m_nLower = m_pLower->currentIndex();
  m_nUpper = m_pUpper->currentIndex();
  // The view points into a temporary string that lives until the end of this statement, so the
  // CStringW has to be built within it.
  m_strOwn = CStringW(std::u16string_view(m_pOwn->text().toStdU16String()));
  m_strSize = m_pSize->text();
}

int CKasenRenbanDlg::TakeStart() const {
  switch (m_nStyle) {
    case StyleDigits: return StartFromText(m_strNumber);
    case StyleKana: return m_nKana;
    case StyleLower: return m_nLower;
    case StyleUpper: return m_nUpper;
    default: return m_nCircled;
  }
}

// A size text left as it opened keeps the stored size exactly. A refused size leaves every
// member as it was, for a Cancel that follows.
bool CKasenRenbanDlg::OnOK() {
  // The parsed size waits in a local variable, so a refused text returns before any member is
  // touched.
  int size = m_nSize;
  const QString sizeText = m_pSize->text();
  if (sizeText != m_strOpenedSize && !ParsePointValue(sizeText.toStdString(), &size)) {
    ShowInformation(m_pMessages, kInvalidNumber, kSizeCaption);
    m_pSize->setFocus();
    m_pSize->selectAll();
    return false;
  }
  TakeControls();
  // TakeStart reads m_nStyle and the style's member, so it must follow TakeControls. A list
  // without a selection reports -1, which max turns into 0, automatic.
  m_nStart = std::max(0, TakeStart());
  m_nSize = size;
  if (m_pFace->currentIndex() >= 0) m_strFace = CStringW(std::u16string_view(m_pFace->currentText().toStdU16String()));
  return true;
}
