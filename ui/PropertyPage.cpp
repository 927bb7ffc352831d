/*
 * Keeps a page's title and passes its button presses up to the enclosing sheet, which decides
 * whether it may close.
 */
#include "ui/PropertyPage.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "resources/Resource.h"
#include "ui/PropertySheet.h"

CPropertyPage::CPropertyPage(QWidget* pParent, const QString& title) : QWidget(pParent), m_title(title) {}

void CPropertyPage::PressButton(int nResult) {
  // The tab widget reparents its pages, so the sheet is found as the top-level window and not as
  // the parent. In any other window the cast gives null and the press does nothing.
  if (auto* sheet = qobject_cast<CPropertySheet*>(window())) sheet->PressButton(nResult);
}

QLayout* CPropertyPage::MakePrintButtons() {
  auto* print = new QPushButton(QStringLiteral("印刷..."), this);
  auto* preview = new QPushButton(QStringLiteral("印刷プレビュー"), this);
  print->setObjectName(QString::number(IDC_PRINT));
  preview->setObjectName(QString::number(IDC_PRINT_PREVIEW));
  connect(print, &QPushButton::clicked, this, [this] { PressButton(IDC_PRINT); });
  connect(preview, &QPushButton::clicked, this, [this] { PressButton(IDC_PRINT_PREVIEW); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(print);
  buttons->addWidget(preview);
  return buttons;
}
