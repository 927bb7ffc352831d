#pragma once
// The points dialog behind the view's points command.

#include "ui/HaitenDialogRunner.h"

class CHaitenDlgRunner : public CHaitenDialogRunner {
 public:
  BOOL Run(BOOL bSquare, BOOL bShow, std::vector<HAITEN_ROW>* pRows, int* pBracket) override;
};
