#include "ui/PropertyPage.h"

#include "ui/PropertySheet.h"

CPropertyPage::CPropertyPage(QWidget* pParent, const QString& title) : QWidget(pParent), m_title(title) {}

void CPropertyPage::PressButton(int nResult) {
  if (auto* sheet = qobject_cast<CPropertySheet*>(window())) sheet->PressButton(nResult);
}
