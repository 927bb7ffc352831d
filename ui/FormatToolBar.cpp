#include "ui/FormatToolBar.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

#include "model/DefaultFonts.h"
#include "model/FontList.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "ui/FaceListFill.h"
#include "ui/FontSizeCombo.h"
#include "ui/ToolBarNotify.h"

namespace {

constexpr int kHeight = 30;
constexpr int kNameWidth = 200;
constexpr int kSizeItem = 3;  // "10.5"

// The status prompt before the "\n", the tool tip after it; an editable box's line edit covers
// the box, so it carries them too.
void ShowPrompt(QComboBox* pBox, UINT nID) {
  const std::u16string_view text = FindResourceString(nID);
  const QString prompt = QString::fromUtf16(text.data(), qsizetype(text.size()));
  for (QWidget* widget : {static_cast<QWidget*>(pBox), static_cast<QWidget*>(pBox->lineEdit())}) {
    if (!widget) continue;
    widget->setStatusTip(prompt.section(u'\n', 0, 0));
    widget->setToolTip(prompt.section(u'\n', 1, 1));
  }
}

}  // namespace

CFormatToolBar::CFormatToolBar(QWidget* pParent, ACTION_SOURCE source)
    : CCommandToolBar(pParent, IDR_FORMATBAR, QStringLiteral("書式設定"), std::move(source), kHeight),
      m_pName(new QComboBox(this)),
      m_pSize(new CFontSizeCombo(this)) {
  LoadToolBar(IDR_FORMATBAR, IDR_FORMATBAR, QSize(16, 16));
  CreateNameBox();
  CreateSizeBox();
}

// The Default face of horizontal writing is shown first: the view tells the writing direction
// later, and from then on the idle refresh shows the caret's face.
void CFormatToolBar::CreateNameBox() {
  m_pName->setObjectName(QString::number(ID_FONT_NAME_COMBO));
  m_pName->setFont(ToolBarBoxFont());
  m_pName->setMaxVisibleItems(16);
  ShowPrompt(m_pName, ID_FONT_NAME_COMBO);
  FillFaceList(m_pName);
  LOGFONTA lf{};
  GetDefaultFont(&lf, FALSE);
  const int index = FindFaceItem(m_pName, lf.lfFaceName);
  m_pName->setCurrentIndex(index >= 0 ? index : (m_pName->count() > 0 ? 0 : -1));
  ReplacePlaceholder(ID_FONT_NAME_COMBO, m_pName, kNameWidth);
  Watch(m_pName);
  connect(m_pName, &QComboBox::activated, this, &CFormatToolBar::fontNameSelected);
}

void CFormatToolBar::CreateSizeBox() {
  m_pSize->setObjectName(QString::number(ID_FONT_SIZE_COMBO));
  m_pSize->setCurrentIndex(kSizeItem);
  ShowPrompt(m_pSize, ID_FONT_SIZE_COMBO);
  // Never narrower than what shows "10.5" beside the style's arrow.
  const int width = std::max(ScreenDotsPerInch() > 96 ? 64 : 48, m_pSize->sizeHint().width());
  ReplacePlaceholder(ID_FONT_SIZE_COMBO, m_pSize, width);
  Watch(m_pSize);
  // Leaving the box with a listed size typed would count as a choice: only the list chooses.
  disconnect(m_pSize->lineEdit(), &QLineEdit::editingFinished, m_pSize, nullptr);
  connect(m_pSize, &QComboBox::activated, this, &CFormatToolBar::fontSizeSelected);
}

void CFormatToolBar::Watch(QComboBox* pBox) {
  pBox->installEventFilter(this);
  if (pBox->lineEdit()) pBox->lineEdit()->installEventFilter(this);
}

UINT CFormatToolBar::BoxId(QObject* pObject) const {
  if (pObject == m_pName) return ID_FONT_NAME_COMBO;
  if (pObject == m_pSize || pObject == m_pSize->lineEdit()) return ID_FONT_SIZE_COMBO;
  return 0;
}

int CFormatToolBar::SetFontName(const char* face) {
  const int index = FindFaceItem(m_pName, face);
  if (index >= 0) {
    if (index != m_pName->currentIndex()) m_pName->setCurrentIndex(index);
    return index;
  }
  m_pName->setPlaceholderText(FaceText(face));
  m_pName->setCurrentIndex(-1);
  return -1;
}

BOOL CFormatToolBar::GetFontSize(int* pnHeight) const { return m_pSize->GetSize(pnHeight); }

int CFormatToolBar::SetFontSize(int nHeight) { return m_pSize->SetSize(nHeight); }

int CFormatToolBar::GetSelectedFont(LOGFONTA* pLogFont) const {
  const int index = m_pName->currentIndex();
  if (index < 0) return -1;
  LOGFONTA lf{};
  if (GetFontLogFont(index, &lf) != index) return -1;
  int height = 0;
  if (!GetFontSize(&height)) height = 0;
  lf.lfWidth = 0;
  lf.lfHeight = height;
  *pLogFont = lf;
  return index;
}

void CFormatToolBar::OnUpdateCmdUI() {
  if (m_nFocusId == 0) emit notify(TBN_FONT_REFRESH, ID_FONT_SIZE_COMBO);
}

// Enter in a box is reported once and goes no further; the focus decides which box reports.
bool CFormatToolBar::eventFilter(QObject* pObject, QEvent* pEvent) {
  const UINT nID = BoxId(pObject);
  if (nID == 0) return CCommandToolBar::eventFilter(pObject, pEvent);
  switch (pEvent->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(pEvent)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_nFocusId != 0) {
        emit notify(TBN_FONT_ENTER, m_nFocusId);
        return true;
      }
      break;
    }
    case QEvent::FocusIn:
      m_nFocusId = nID;
      break;
    case QEvent::FocusOut:
      if (static_cast<QFocusEvent*>(pEvent)->reason() != Qt::PopupFocusReason) m_nFocusId = 0;
      break;
    default:
      break;
  }
  return CCommandToolBar::eventFilter(pObject, pEvent);
}
