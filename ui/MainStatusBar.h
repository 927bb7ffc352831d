#pragma once
// The status bar: the prompt and menu help on the left, then the page pane and the kana, caps,
// num and scroll lock indicators, each as wide as its string.

#include <QStatusBar>

#include <functional>

#include "platform/WinTypes.h"

class QLabel;

// The locks that are on, as LOCK_CAPS, LOCK_NUM and LOCK_SCROLL bits.
using LOCK_SOURCE = std::function<UINT()>;

class CMainStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit CMainStatusBar(QWidget* pParent = nullptr);

  void SetPageText(const QString& text);
  // The text of an indicator's pane; empty for an unknown id.
  QString GetPaneText(UINT nID) const;
  QLabel* GetPane(UINT nID) const;
  // Shows the lock indicators that are on; run at idle.
  void OnUpdateCmdUI();
  // Where the lock state comes from (the keyboard's indicators by default).
  void SetLockSource(LOCK_SOURCE source) { m_lockSource = std::move(source); }

 private:
  QLabel* AddIndicator(UINT nID);

  LOCK_SOURCE m_lockSource;
  QLabel* m_pPage;
  QLabel* m_pKana;
  QLabel* m_pCaps;
  QLabel* m_pNum;
  QLabel* m_pScroll;
};
