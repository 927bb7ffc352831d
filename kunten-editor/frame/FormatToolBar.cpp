/*
 * Runs a toolbar that has a font name box and a size box beside its buttons. Choices from the
 * lists leave as fontNameSelected and fontSizeSelected, Enter leaves as TBN_FONT_ENTER, and
 * SetFontName and SetFontSize bring the boxes up to date from outside. m_nFocusCombo, kept by
 * eventFilter, names the box in use and holds back the refresh. LayoutCombos puts the boxes in
 * place of their placeholders.
 */
#include "kunten-editor/frame/FormatToolBar.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

#include "kunten-editor/frame/ButtonImages.h"
#include "kunten-editor/frame/OrvikResource.h"
#include "kunten-editor/frame/OrvikTables.h"
#include "model/FontList.h"
#include "ui/FaceListFill.h"
#include "ui/FontSizeCombo.h"
#include "ui/ToolBarNotify.h"

namespace orvik {

namespace {

constexpr int kHeight = 30;

}  // namespace

CFormatToolBar::CFormatToolBar(QWidget* pParent, UINT nIDResource, ACTION_SOURCE source)
    : CCommandToolBar(pParent, nIDResource, QStringLiteral("書式設定"), std::move(source), kHeight),
      m_pName(new QComboBox(this)),
      m_pSize(new CFontSizeCombo(this)) {
  LoadButtons(FindToolBar(nIDResource), QSize(16, 16));
  for (QAction* button : GetButtons()) button->setIcon(QPixmap::fromImage(ButtonImage(button->data().toUInt())));
  m_pName->setObjectName(QString::number(ID_FONT_NAME));
  m_pName->setFont(ToolBarBoxFont());
  m_pName->setMaxVisibleItems(16);
  FillFaceList(m_pName);
  m_pName->setCurrentIndex(-1);  // the list starts with nothing selected
  m_pSize->setObjectName(QString::number(ID_FONT_SIZE));
  Watch(m_pName);
  Watch(m_pSize);
  // Qt sends activated only for the user's own choice, so the setCurrentIndex in SetFontName does
  // not come back as a selection.
  connect(m_pName, &QComboBox::activated, this, &CFormatToolBar::fontNameSelected);
  connect(m_pSize, &QComboBox::activated, this, &CFormatToolBar::fontSizeSelected);
  // Only Enter or the list applies a size: leaving the box does not.
  disconnect(m_pSize->lineEdit(), &QLineEdit::editingFinished, m_pSize, nullptr);
}

int CFormatToolBar::SizeBoxWidth(int nDpi) { return nDpi <= 96 ? 48 : 64; }

void CFormatToolBar::LayoutCombos(int nDpi) {
  ReplacePlaceholder(ID_FONT_NAME, m_pName, kNameWidth);
  // Never narrower than what shows "10.5" beside the style's arrow.
  ReplacePlaceholder(ID_FONT_SIZE, m_pSize, std::max(SizeBoxWidth(nDpi), m_pSize->sizeHint().width()));
}

void CFormatToolBar::Watch(QComboBox* pBox) {
  pBox->installEventFilter(this);
  // In an editable box the line edit gets the keys and the focus, so it is watched too, and BoxId
  // gives both the same id.
  if (pBox->lineEdit()) pBox->lineEdit()->installEventFilter(this);
}

UINT CFormatToolBar::BoxId(QObject* pObject) const {
  if (pObject == m_pName) return ID_FONT_NAME;
  if (pObject == m_pSize || pObject == m_pSize->lineEdit()) return ID_FONT_SIZE;
  return 0;
}

int CFormatToolBar::GetSelectedFont(LOGFONTA* pLogFont) const {
  const int index = m_pName->currentIndex();
  LOGFONTA lf{};
  // The row serves as the index into the font list, so the name box must keep that list's order.
  // The caller's structure is written only on success; without a size its height is 0.
  if (index < 0 || GetFontLogFont(index, &lf) != index) return -1;
  int height = 0;
  if (!GetFontSize(&height)) height = 0;
  lf.lfWidth = 0;
  lf.lfHeight = height;
  *pLogFont = lf;
  return index;
}

int CFormatToolBar::SetFontName(const char* face) {
  const int index = FindFaceItem(m_pName, face);
  if (index >= 0) {
    if (index != m_pName->currentIndex()) m_pName->setCurrentIndex(index);
    return index;
  }
  // With no row selected the box shows its placeholder text, so a face missing from the list can
  // still be read.
  m_pName->setPlaceholderText(FaceText(face));
  m_pName->setCurrentIndex(-1);
  return -1;
}

int CFormatToolBar::SetFontSize(int nHeight) { return m_pSize->SetSize(nHeight); }

BOOL CFormatToolBar::GetFontSize(int* pnHeight) const { return m_pSize->GetSize(pnHeight); }

void CFormatToolBar::OnUpdateCmdUI() {
  // A refresh while a box has the focus could overwrite a size being typed.
  if (m_nFocusCombo == 0) emit notify(TBN_FONT_REFRESH, ID_FONT_SIZE);
}

bool CFormatToolBar::eventFilter(QObject* pObject, QEvent* pEvent) {
  const UINT nID = BoxId(pObject);
  if (nID == 0) return CCommandToolBar::eventFilter(pObject, pEvent);
  switch (pEvent->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(pEvent)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_nFocusCombo != 0) {
        emit notify(TBN_FONT_ENTER, m_nFocusCombo);
        return true;
      }
      break;
    }
    case QEvent::FocusIn:
      m_nFocusCombo = nID;
      break;
    case QEvent::FocusOut:
      // Opening the drop-down list takes the focus with this reason, and the box still counts as
      // in use.
      if (static_cast<QFocusEvent*>(pEvent)->reason() != Qt::PopupFocusReason) m_nFocusCombo = 0;
      break;
    default:
      break;
  }
  return CCommandToolBar::eventFilter(pObject, pEvent);
}

}  // namespace orvik
