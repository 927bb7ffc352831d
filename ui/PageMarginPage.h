#pragma once
// The page "余白" of the page-setup sheet: the four margins in whole millimetres, 0 to 100.

#include "platform/WinTypes.h"
#include "ui/PropertyPage.h"

class CMessageService;
class CSpinEdit;

class CPageMarginPage : public CPropertyPage {
  Q_OBJECT

 public:
  explicit CPageMarginPage(QWidget* pParent = nullptr, CMessageService* pMessages = nullptr);

  void OnInitDialog() override;
  bool OnOK() override { return TakeMargins(); }
  bool OnKillActive() override { return TakeMargins(); }

  CSpinEdit* GetBottomEdit() const { return m_pBottom; }
  CSpinEdit* GetLeftEdit() const { return m_pLeft; }
  CSpinEdit* GetRightEdit() const { return m_pRight; }
  CSpinEdit* GetTopEdit() const { return m_pTop; }

  UINT m_nBottom = 0;
  UINT m_nLeft = 0;
  UINT m_nRight = 0;
  UINT m_nTop = 0;

 private:
  // Bottom, left, right, top in this order; a refused field keeps the sheet open on it.
  bool TakeMargins();

  CMessageService* m_pMessages;
  CSpinEdit* m_pBottom;
  CSpinEdit* m_pLeft;
  CSpinEdit* m_pRight;
  CSpinEdit* m_pTop;
};
