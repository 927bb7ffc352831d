#pragma once
// The question toolbar: the question commands and the large search button.

#include "ui/CommandToolBar.h"

class CHoverButton;

class CMondaiToolBar : public CCommandToolBar {
  Q_OBJECT

 public:
  explicit CMondaiToolBar(QWidget* pParent = nullptr, ACTION_SOURCE source = {});

  CHoverButton* GetSearchButton() const { return m_pSearch; }

 private:
  CHoverButton* m_pSearch;
};
