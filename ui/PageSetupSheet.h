#pragma once
// The page-setup sheet "ページ設定": paper and spacing, margins, and the separate answer sheet.
// DoModal answers IDOK, IDCANCEL, IDC_PRINT or IDC_PRINT_PREVIEW.

#include "ui/PropertySheet.h"

class CMessageService;
class CPageFieldPage;
class CPageMarginPage;
class CPageSizePage;

class CPageSetupSheet : public CPropertySheet {
  Q_OBJECT

 public:
  // iSelectPage: 0 for the paper, 2 for the answer sheet.
  CPageSetupSheet(QWidget* pParent, UINT iSelectPage, CMessageService* pMessages = nullptr);

  CPageSizePage& m_sizePage;
  CPageMarginPage& m_marginPage;
  CPageFieldPage& m_fieldPage;
};
