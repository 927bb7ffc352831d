#include "ui/PropertyPage.h"

CPropertyPage::CPropertyPage(QWidget* pParent, const QString& title) : QWidget(pParent), m_title(title) {}
