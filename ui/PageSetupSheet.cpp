/*
 * Creates each page with the sheet as parent, so the reference members need no delete here, and
 * adds them in the order that iSelectPage counts.
 */
#include "ui/PageSetupSheet.h"

#include "resources/Resource.h"
#include "ui/PageFieldPage.h"
#include "ui/PageMarginPage.h"
#include "ui/PageSizePage.h"

CPageSetupSheet::CPageSetupSheet(QWidget* pParent, UINT iSelectPage, CMessageService* pMessages)
    : CPropertySheet(pParent, IDS_PAGE_SETUP, iSelectPage),
      m_sizePage(*new CPageSizePage(this, pMessages)),
      m_marginPage(*new CPageMarginPage(this, pMessages)),
      m_fieldPage(*new CPageFieldPage(this, pMessages)) {
  AddPage(&m_sizePage);
  AddPage(&m_marginPage);
  AddPage(&m_fieldPage);
}
