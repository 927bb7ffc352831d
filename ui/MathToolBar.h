#pragma once
// The mathematics toolbar: the formula-template commands. This product creates it hidden.

#include "ui/CommandToolBar.h"

class CMathToolBar : public CCommandToolBar {
  Q_OBJECT

 public:
  explicit CMathToolBar(QWidget* pParent = nullptr, ACTION_SOURCE source = {});
};
