#pragma once
// The character-spacing dialog "文字間": one spacing in points up to 10.

#include "ui/PointSpacingDlg.h"

class CCharSpaceDlg : public CPointSpacingDlg {
  Q_OBJECT

 public:
  explicit CCharSpaceDlg(QWidget* pParent, CMessageService* pMessages = nullptr);
};
