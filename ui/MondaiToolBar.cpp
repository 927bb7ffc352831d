#include "ui/MondaiToolBar.h"

#include <QAction>

#include "resources/Resource.h"
#include "ui/HoverButton.h"

namespace {

constexpr int kHeight = 30;
constexpr int kSearchWidth = 38;

}  // namespace

// The search button sends its command like a button of the bar and follows its enabling, so
// it shows the disabled image while the sheet names no search program.
CMondaiToolBar::CMondaiToolBar(QWidget* pParent, ACTION_SOURCE source)
    : CCommandToolBar(pParent, IDR_MONDAIBAR, QStringLiteral("問題ツール"), std::move(source), kHeight),
      m_pSearch(new CHoverButton(this)) {
  LoadToolBar(IDR_MONDAIBAR, IDR_MONDAIBAR, QSize(16, 16));
  m_pSearch->setObjectName(QString::number(ID_QUESTION_SEARCH));
  m_pSearch->SetBitmaps(IDB_SEARCH, IDB_SEARCH_PRESSED, IDB_SEARCH_HOVER, IDB_SEARCH_DISABLED);
  QAction* search = GetCommandAction(ID_QUESTION_SEARCH);
  m_pSearch->setToolTip(search->toolTip());
  m_pSearch->setEnabled(search->isEnabled());
  connect(m_pSearch, &CHoverButton::clicked, search, &QAction::trigger);
  connect(search, &QAction::changed, m_pSearch, [this, search] { m_pSearch->setEnabled(search->isEnabled()); });
  ReplacePlaceholder(ID_QUESTION_SEARCH, m_pSearch, kSearchWidth);
}
