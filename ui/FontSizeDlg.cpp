/*
 * A dialog that sets three font heights by hand: a centre one from a combo box and a left and
 * right one from spin fields. Opening writes the heights as text and remembers what each box then
 * shows. On OK a height changes only if its box's text differs from the remembered one and is a
 * valid size. A refused text brings no message; the old height simply stays.
 */
#include "ui/FontSizeDlg.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

#include "model/Units.h"
#include "ui/FontSizeCombo.h"
#include "ui/SpinEdit.h"

namespace {

constexpr int kMinPoints = 1;
constexpr int kMaxPoints = 99;
constexpr int kMaxTyped = 4;

// A grey frame around one of the three boxes.
QFrame* Framed(QWidget* pParent, QWidget* pBox) {
  auto* frame = new QFrame(pParent);
  frame->setFrameShape(QFrame::Box);
  frame->setStyleSheet(QStringLiteral("QFrame { color: #a0a0a0; }"));
  auto* layout = new QVBoxLayout(frame);
  // The layout makes the frame the box's parent in place of the dialog.
  layout->addWidget(pBox);
  return frame;
}

QString HalfPointsText(int nHeight) {
  std::string text;
  FormatHalfPoints(nHeight, text);
  return QString::fromStdString(text);
}

// A side text that is no size from 1 to 99 points, or the text it opened with, keeps the
// height it had.
int SideHeight(const QString& text, const QString& opened, int nPrevious) {
  // Text can be coarser than the height behind it. A height of 185 is about 5.24 points, between
  // two half-point steps, so parsing an untouched text again would shift it.
  if (text == opened) return nPrevious;
  const std::string bytes = text.trimmed().toStdString();
  const double points = ParseDecimal(bytes.c_str());
  // The limits themselves are accepted: 1 and 99 pass, while 0.5 and 99.5 keep the previous
  // height.
  if (points < kMinPoints || points > kMaxPoints) return nPrevious;
  return ParseHalfPoints(bytes.c_str());
}

}  // namespace

// The side heights start as half the centre height, 185 for 370, so m_nCenter has to be
// initialised before them.
CFontSizeDlg::CFontSizeDlg(QWidget* pParent)
    : CModalDialog(pParent),
      m_nCenter(PointsToHimetric(10, 5)),
      m_nRight(m_nCenter / 2),
      m_nLeft(m_nCenter / 2),
      m_pCenter(new CFontSizeCombo(this)),
      m_pLeft(new CSpinEdit(this)),
      m_pRight(new CSpinEdit(this)) {
  setWindowTitle(QStringLiteral("フォントサイズ（手動）"));
  m_pCenter->setObjectName(QStringLiteral("1257"));
  m_pLeft->setObjectName(QStringLiteral("1305"));
  m_pRight->setObjectName(QStringLiteral("1306"));
  auto* boxes = new QGridLayout;
  boxes->addWidget(Framed(this, m_pLeft), 0, 0, Qt::AlignVCenter);
  boxes->addWidget(Framed(this, m_pCenter), 0, 1);
  boxes->addWidget(Framed(this, m_pRight), 0, 2, Qt::AlignVCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addWidget(new QLabel(QStringLiteral("※この画面では、フォントサイズを個別に指定します。"), this));
  layout->addWidget(MakeOkCancel());
}

void CFontSizeDlg::OnInitDialog() {
  for (CSpinEdit* edit : {m_pLeft, m_pRight}) {
    edit->SetRange(kMinPoints, kMaxPoints);
    edit->SetMaxLength(kMaxTyped);
  }
  // InitSizeList empties the box, so it must run before SetSize.
  m_pCenter->InitSizeList();
  m_pCenter->SetSize(m_nCenter);
  m_pLeft->SetText(HalfPointsText(m_nLeft));
  m_pRight->SetText(HalfPointsText(m_nRight));
  // The texts are read back from the boxes, not taken from the heights, so that OnOK compares with
  // what was really shown.
  m_strCenterOpened = m_pCenter->currentText();
  m_strLeftOpened = m_pLeft->GetText();
  m_strRightOpened = m_pRight->GetText();
  // A focus value other than centre or right goes to the left box.
  QWidget* focus = m_nFocus == FocusCenter ? static_cast<QWidget*>(m_pCenter)
                   : m_nFocus == FocusRight ? static_cast<QWidget*>(m_pRight)
                                            : static_cast<QWidget*>(m_pLeft);
  focus->setFocus();
}

// A centre text that is no size, or the one it opened with, keeps the centre height.
bool CFontSizeDlg::OnOK() {
  int center = 0;
  // The unchanged text is ruled out first, so a centre height that the text shows only roughly is
  // not parsed again.
  if (m_pCenter->currentText() != m_strCenterOpened && m_pCenter->GetSize(&center)) m_nCenter = center;
  m_nLeft = SideHeight(m_pLeft->GetText(), m_strLeftOpened, m_nLeft);
  m_nRight = SideHeight(m_pRight->GetText(), m_strRightOpened, m_nRight);
  // OK is accepted even when a text was refused, and each box is judged on its own.
  return true;
}
