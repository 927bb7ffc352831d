#include "ui/FontDefaultSheet.h"

CFontDefaultSheet::CFontDefaultSheet(QWidget* pParent, UINT nIDCaption, UINT iSelectPage)
    : CPropertySheet(pParent, nIDCaption, iSelectPage), m_pPage(new CFontDefaultPage(this)), m_text(m_pPage->m_text) {
  m_math = m_text;
  AddPage(m_pPage);
}
