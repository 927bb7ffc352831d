/*
 * Joins two embedded controls to a command toolbar: a button that triggers and mirrors the
 * save-other action, and an editable zoom box. The zoom text is the only store of the percent;
 * GetZoom parses and clamps it on each call. The event filter follows the focus in m_nFocusId,
 * which decides both how the percent is shown and whether Enter is reported.
 */
#include "ui/StandardToolBar.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "resources/Resource.h"
#include "ui/HoverButton.h"
#include "ui/ToolBarNotify.h"

namespace {

constexpr int kMinZoom = 50;
constexpr int kMaxZoom = 500;
constexpr int kSaveOtherWidth = 100;
constexpr int kHeight = 30;

// The leading digits of the text; 0 without any.
int LeadingNumber(const QString& text) {
  // Stopping once the value passes the maximum keeps long digit runs from overflowing: "1234567"
  // ends at 1234, which GetZoom then clamps to 500.
  int value = 0;
  for (QChar c : text) {
    if (!c.isDigit() || value > kMaxZoom) break;
    value = value * 10 + c.digitValue();
  }
  return value;
}

}  // namespace

CStandardToolBar::CStandardToolBar(QWidget* pParent, ACTION_SOURCE source)
    : CCommandToolBar(pParent, AFX_IDW_TOOLBAR, QStringLiteral("標準"), std::move(source), kHeight),
      m_pZoom(new QComboBox(this)),
      m_pSaveOther(new CHoverButton(this)) {
  LoadToolBar(IDR_MAINFRAME, IDR_MAINFRAME, QSize(16, 15));
  m_pSaveOther->setObjectName(QString::number(ID_FILE_SAVE_OTHER));
  m_pSaveOther->SetBitmaps(IDB_SAVE_OTHER, IDB_SAVE_OTHER_PRESSED, IDB_SAVE_OTHER_HOVER, IDB_SAVE_OTHER_DISABLED);
  QAction* saveOther = GetCommandAction(ID_FILE_SAVE_OTHER);
  // The button is a widget of its own, so it copies the action's state here and again at each
  // change of the action.
  m_pSaveOther->setEnabled(saveOther->isEnabled());
  connect(m_pSaveOther, &CHoverButton::clicked, saveOther, &QAction::trigger);
  connect(saveOther, &QAction::changed, m_pSaveOther, [this, saveOther] { m_pSaveOther->setEnabled(saveOther->isEnabled()); });
  m_pZoom->setObjectName(QString::number(ID_ZOOM_COMBO));
  m_pZoom->setEditable(true);
  // Without this, Enter would add the typed text to the list.
  m_pZoom->setInsertPolicy(QComboBox::NoInsert);
  m_pZoom->setFont(ToolBarBoxFont());
  m_pZoom->setMaxVisibleItems(10);
  m_pZoom->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75%"),
                     QStringLiteral("50%")});
  m_pZoom->setCurrentIndex(m_pZoom->findText(QStringLiteral("100"), Qt::MatchStartsWith));
  // At most three characters are typed; the shown "%" comes from SetZoom.
  m_pZoom->lineEdit()->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,3}")), m_pZoom));
  // Both are watched, because keys and focus changes can arrive at the box or at its line edit.
  m_pZoom->installEventFilter(this);
  m_pZoom->lineEdit()->installEventFilter(this);
  // Leaving the box with a listed percent typed would count as a choice: only the list chooses.
  disconnect(m_pZoom->lineEdit(), &QLineEdit::editingFinished, m_pZoom, nullptr);
  // Only a user's choice emits activated, so SetZoom does not set off zoomSelected.
  connect(m_pZoom, &QComboBox::activated, this, &CStandardToolBar::zoomSelected);
}

void CStandardToolBar::LayoutControls() {
  ReplacePlaceholder(ID_FILE_SAVE_OTHER, m_pSaveOther, kSaveOtherWidth);
  ReplacePlaceholder(ID_ZOOM_COMBO, m_pZoom, ScreenDotsPerInch() > 96 ? 72 : 64);
}

// An empty box or "30" gives 50, and "999" gives 500.
int CStandardToolBar::GetZoom() const { return std::clamp(LeadingNumber(m_pZoom->currentText()), kMinZoom, kMaxZoom); }

void CStandardToolBar::SetZoom(int nPercent) { m_pZoom->setEditText(QString::number(nPercent) + QLatin1Char('%')); }

// Enter applies the box's value and goes no further; with the focus the box shows the bare
// number, selected, and "%" again when it loses it.
bool CStandardToolBar::eventFilter(QObject* pObject, QEvent* pEvent) {
  if (pObject == m_pZoom || pObject == m_pZoom->lineEdit()) {
    switch (pEvent->type()) {
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(pEvent)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_nFocusId == ID_ZOOM_COMBO) {
          emit notify(TBN_ZOOM_ENTER, ID_ZOOM_COMBO);
          return true;
        }
        break;
      }
      case QEvent::FocusIn:
        // A repeated focus event, such as the return from the popup list, must not overwrite what
        // is being typed.
        if (m_nFocusId != ID_ZOOM_COMBO) {
          m_nFocusId = ID_ZOOM_COMBO;
          m_pZoom->setEditText(QString::number(GetZoom()));
          m_pZoom->lineEdit()->selectAll();
        }
        break;
      case QEvent::FocusOut:
        // Opening the list takes the focus only for a while, so the box still counts as focused.
        if (static_cast<QFocusEvent*>(pEvent)->reason() != Qt::PopupFocusReason && !m_pZoom->hasFocus()) {
          m_nFocusId = 0;
          // Reading and writing back also settles the typed text: "7" becomes "50%".
          SetZoom(GetZoom());
        }
        break;
      default:
        break;
    }
  }
  return CCommandToolBar::eventFilter(pObject, pEvent);
}
