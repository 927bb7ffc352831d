#include "ui/PropertySheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "resources/StringTable.h"
#include "ui/PropertyPage.h"

CPropertySheet::CPropertySheet(QWidget* pParent, UINT nIDCaption, UINT iSelectPage)
    : CModalDialog(pParent),
      m_pTabs(new QTabWidget(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      m_iSelectPage(iSelectPage) {
  const std::u16string_view caption = FindResourceString(nIDCaption);
  setWindowTitle(QString::fromUtf16(caption.data(), qsizetype(caption.size())));
  m_pButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  m_pButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  connect(m_pButtons, &QDialogButtonBox::accepted, this, &CPropertySheet::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &CPropertySheet::reject);
  // A click on a tab asks the shown page first; the tab bar's own switch is then undone.
  connect(m_pTabs->tabBar(), &QTabBar::tabBarClicked, this, &CPropertySheet::OnTabBarClicked);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pTabs);
  layout->addWidget(m_pButtons);
}

void CPropertySheet::AddPage(CPropertyPage* pPage) { m_pTabs->addTab(pPage, pPage->GetTitle()); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const { return qobject_cast<CPropertyPage*>(m_pTabs->widget(nPage)); }

int CPropertySheet::GetPageCount() const { return m_pTabs->count(); }

CPropertyPage* CPropertySheet::GetActivePage() const { return qobject_cast<CPropertyPage*>(m_pTabs->currentWidget()); }

bool CPropertySheet::SetActivePage(int nPage) {
  if (nPage == m_pTabs->currentIndex()) return true;
  if (nPage < 0 || nPage >= m_pTabs->count()) return false;
  CPropertyPage* active = GetActivePage();
  if (active && !active->OnKillActive()) return false;
  m_pTabs->setCurrentIndex(nPage);
  return true;
}

void CPropertySheet::OnTabBarClicked(int nPage) {
  const int shown = m_pTabs->currentIndex();
  if (nPage < 0 || nPage == shown) return;
  CPropertyPage* active = GetActivePage();
  if (active && !active->OnKillActive()) {
    // The bar switches after this signal; switch back once it has.
    QMetaObject::invokeMethod(m_pTabs, [this, shown] { m_pTabs->setCurrentIndex(shown); }, Qt::QueuedConnection);
  }
}

void CPropertySheet::OnInitDialog() {
  for (int i = 0; i < GetPageCount(); ++i) GetPage(i)->OnInitDialog();
  m_pTabs->setCurrentIndex(int(m_iSelectPage) < GetPageCount() ? int(m_iSelectPage) : 0);
}

// The shown page is asked first, then the others in order; a page that refuses is shown.
bool CPropertySheet::OnOK() {
  CPropertyPage* active = GetActivePage();
  if (active && (!active->OnKillActive() || !active->OnOK())) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    if (page == active) continue;
    if (!page->OnOK()) {
      m_pTabs->setCurrentIndex(i);
      return false;
    }
  }
  return true;
}

bool CPropertySheet::PressButton(int nResult) {
  if (!OnOK()) return false;
  EndDialog(nResult);
  return true;
}
