/*
 * Holds pages in a tab widget and decides when one may be left and when the sheet may close.
 * m_nShownPage is the page last allowed to show; during a switch it lags behind the tab widget's
 * index, which lets OnCurrentChanged ask the page being left and return to it. Pages belong in the
 * sheet before OnInitDialog, which fills them and selects the first one shown.
 */
#include "ui/PropertySheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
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
  connect(m_pTabs, &QTabWidget::currentChanged, this, &CPropertySheet::OnCurrentChanged);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pTabs);
  layout->addWidget(m_pButtons);
}

void CPropertySheet::AddPage(CPropertyPage* pPage) { m_pTabs->addTab(pPage, pPage->GetTitle()); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const { return qobject_cast<CPropertyPage*>(m_pTabs->widget(nPage)); }

int CPropertySheet::GetPageCount() const { return m_pTabs->count(); }

CPropertyPage* CPropertySheet::GetActivePage() const { return qobject_cast<CPropertyPage*>(m_pTabs->currentWidget()); }

bool CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= m_pTabs->count()) return false;
  m_pTabs->setCurrentIndex(nPage);
  // OnCurrentChanged runs inside setCurrentIndex, so after a refusal the old index is already back
  // and the comparison gives false.
  return m_pTabs->currentIndex() == nPage;
}

// However a page is left (a tab, a key, a call), the shown one is asked first and a refusal
// brings it back.
void CPropertySheet::OnCurrentChanged(int nPage) {
  if (nPage == m_nShownPage) return;
  // While the first tab is being added m_nShownPage is still -1, and there is no page to ask.
  CPropertyPage* left = m_nShownPage >= 0 ? GetPage(m_nShownPage) : nullptr;
  if (left && !left->OnKillActive()) {
    const QSignalBlocker blocker(m_pTabs);
    m_pTabs->setCurrentIndex(m_nShownPage);
    return;
  }
  m_nShownPage = nPage;
}

void CPropertySheet::OnInitDialog() {
  for (int i = 0; i < GetPageCount(); ++i) GetPage(i)->OnInitDialog();
  // Choosing the opening page must not ask any page to let go, so the signal is blocked and
  // m_nShownPage is set by hand. An iSelectPage past the last page falls back to 0.
  const QSignalBlocker blocker(m_pTabs);
  m_nShownPage = int(m_iSelectPage) < GetPageCount() ? int(m_iSelectPage) : 0;
  m_pTabs->setCurrentIndex(m_nShownPage);
}

// The shown page is asked first, then the others in order; a page that refuses is shown.
bool CPropertySheet::OnOK() {
  CPropertyPage* active = GetActivePage();
  // Only the shown page gets OnKillActive here, as the others were asked when they were left. If
  // it refuses, its OnOK is not called.
  if (active && (!active->OnKillActive() || !active->OnOK())) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    if (page == active) continue;
    // Pages that agreed earlier in the loop keep the values they took, even though the sheet stays
    // open.
    if (!page->OnOK()) {
      // The active page has already agreed to be left; blocking the signal spares it a second
      // OnKillActive.
      const QSignalBlocker blocker(m_pTabs);
      m_nShownPage = i;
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
