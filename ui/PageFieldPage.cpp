/*
 * Lets the user pick a pattern, shows the matching picture, and passes three buttons on to the
 * document. The pattern travels through m_nPattern: OnInitDialog loads it into the box,
 * OnPatternChanged and OnOK take it back. The buttons act on m_pDocument immediately and do not
 * wait for OnOK, so the owner has to set that pointer, m_nPattern and m_bVertical before the page
 * is used.
 */
#include "ui/PageFieldPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/MessageService.h"
#include "ui/PageFieldDocument.h"

namespace {

struct PATTERN_PICTURES {
  int nHorizontal;
  int nVertical;
};

constexpr const char16_t* kPatterns[] = {u"しない", u"パターン１", u"パターン２", u"パターン３"};
// Indexed by the position in kPatterns, so both tables must keep the same order and length: index
// 1 shows 347, or 403 when m_bVertical is set.
constexpr PATTERN_PICTURES kPictures[] = {{349, 405}, {347, 403}, {348, 404}, {346, 402}};
constexpr char16_t kResetQuestion[] =
    u"この操作を行うと、全てのフィールドのサイズがリセットされます。\n\n実行してよろしいですか？";

}  // namespace

CPageFieldPage::CPageFieldPage(QWidget* pParent, CMessageService* pMessages)
    : CPropertyPage(pParent, QStringLiteral("別紙解答")),
      m_pMessages(pMessages),
      m_pPattern(new QComboBox(this)),
      m_pPicture(new QLabel(this)) {
  m_pPattern->setObjectName(QStringLiteral("1032"));
  for (const char16_t* pattern : kPatterns) m_pPattern->addItem(QString::fromUtf16(pattern));
  m_pPicture->setObjectName(QStringLiteral("1033"));
  m_pPicture->setMinimumSize(150, 96);
  // QComboBox::activated fires on a user's choice but not on setCurrentIndex, which is why
  // OnInitDialog calls OnPatternChanged itself.
  connect(m_pPattern, &QComboBox::activated, this, &CPageFieldPage::OnPatternChanged);
  auto* display = new QPushButton(QStringLiteral("解答・解説　表示・非表示..."), this);
  auto* kimeiran = new QPushButton(QStringLiteral("記名欄..."), this);
  auto* reset = new QPushButton(QStringLiteral("フィールドサイズのリセット"), this);
  display->setObjectName(QStringLiteral("1192"));
  kimeiran->setObjectName(QStringLiteral("1193"));
  reset->setObjectName(QStringLiteral("1314"));
  connect(display, &QPushButton::clicked, this, &CPageFieldPage::OnAnswerDisplay);
  connect(kimeiran, &QPushButton::clicked, this, &CPageFieldPage::OnKimeiran);
  connect(reset, &QPushButton::clicked, this, &CPageFieldPage::OnResetFieldSizes);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("別紙解答"), this), 0, 0);
  grid->addWidget(m_pPattern, 0, 1);
  grid->addWidget(m_pPicture, 1, 0, 1, 2, Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(display);
  layout->addWidget(kimeiran);
  layout->addWidget(reset);
}

void CPageFieldPage::OnInitDialog() {
  // A stored value outside the list, say 7, selects nothing; since index -1 is never copied back,
  // OnOK leaves the 7 as it was.
  m_pPattern->setCurrentIndex(m_nPattern >= 0 && m_nPattern < m_pPattern->count() ? m_nPattern : -1);
  OnPatternChanged();
}

// A pattern outside the list keeps the picture.
void CPageFieldPage::OnPatternChanged() {
  if (m_pPattern->currentIndex() >= 0) m_nPattern = m_pPattern->currentIndex();
  if (m_nPattern < 0 || m_nPattern >= int(std::size(kPictures))) return;
  const int nPicture = m_bVertical ? kPictures[m_nPattern].nVertical : kPictures[m_nPattern].nHorizontal;
  const QPixmap picture(QStringLiteral(":/bitmaps/%1.png").arg(nPicture));
  // A picture that fails to load leaves the label and m_nShownPicture alone, so the two keep
  // agreeing.
  if (picture.isNull()) return;
  m_pPicture->setPixmap(picture);
  m_nShownPicture = nPicture;
}

bool CPageFieldPage::OnOK() {
  if (m_pPattern->currentIndex() >= 0) m_nPattern = m_pPattern->currentIndex();
  return true;
}

void CPageFieldPage::OnAnswerDisplay() {
  // Without a document the button does nothing. The parent is window(), the top-level window,
  // rather than this page.
  if (m_pDocument) m_pDocument->EditAnswerDisplay(window());
}

void CPageFieldPage::OnKimeiran() {
  if (m_pDocument) m_pDocument->EditKimeiranPages(window());
}

// The reset asks first.
void CPageFieldPage::OnResetFieldSizes() {
  if (!m_pDocument) return;
  // With no message service nobody can confirm, so the answer counts as Cancel and the sizes stay.
  const int answer = m_pMessages ? m_pMessages->ShowMessage(CStringW(kResetQuestion), CStringW(kMessageCaption),
                                                            MB_BUTTONS_OKCANCEL, MB_ICON_INFORMATION)
                                 : ANSWER_CANCEL;
  if (answer == ANSWER_OK) m_pDocument->ResetFieldSizes();
}
