#pragma once
// The line-spacing dialog "行間": one spacing in points up to 10.

#include "ui/PointSpacingDlg.h"

class CLineSpaceDlg : public CPointSpacingDlg {
  Q_OBJECT

 public:
  explicit CLineSpaceDlg(QWidget* pParent, CMessageService* pMessages = nullptr);
};
