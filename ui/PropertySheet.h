#pragma once
// A modal dialog of tabbed pages with OK and Cancel: opening fills every page, OK checks and
// takes back every page and closes only when all agree.

#include "platform/WinTypes.h"
#include "ui/ModalDialog.h"

class CPropertyPage;
class QDialogButtonBox;
class QTabWidget;

class CPropertySheet : public CModalDialog {
  Q_OBJECT

 public:
  // The caption is the string nIDCaption; iSelectPage is the page shown first.
  CPropertySheet(QWidget* pParent, UINT nIDCaption, UINT iSelectPage);

  // The sheet takes the page as a tab of its title.
  void AddPage(CPropertyPage* pPage);
  CPropertyPage* GetPage(int nPage) const;
  int GetPageCount() const;
  CPropertyPage* GetActivePage() const;
  // Shows the page when the shown one lets go; false otherwise.
  bool SetActivePage(int nPage);
  QTabWidget* GetTabWidget() const { return m_pTabs; }
  // Closes with the code when every page takes its values, as OK does; false keeps it open.
  bool PressButton(int nResult);

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  void OnCurrentChanged(int nPage);

  QTabWidget* m_pTabs;
  QDialogButtonBox* m_pButtons;
  UINT m_iSelectPage;
  int m_nShownPage = -1;
};
