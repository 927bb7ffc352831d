#pragma once
// The palette as a modeless tool window of its owner (the kunten settings dialog). Enter does
// nothing; Escape and the close box ask the owner to hide it and leave it open.

#include <QDialog>
#include <QPointer>

#include "platform/WinTypes.h"

class CPaletteTabCtrl;

class CCharPaletteDlg : public QDialog {
  Q_OBJECT

 public:
  CCharPaletteDlg();

  // Makes the dialog a tool window of pOwner; FALSE for a mode other than PALETTE_MODE_GAIJI.
  BOOL Create(QWidget* pOwner, int nMode);
  CPaletteTabCtrl* GetTabCtrl() const { return m_pTabCtrl; }
  BOOL IsVertical() const { return m_bVertical; }

  void accept() override;
  void reject() override;

 protected:
  BOOL OnInitDialog();
  void OnOK() {}
  // Posts WM_PALETTE_PICK (0, 0) to the owner, when there is one that takes it.
  void OnCancel();
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<QWidget> m_pOwner;
  CPaletteTabCtrl* m_pTabCtrl = nullptr;
  int m_nMode = 2;
  BOOL m_bVertical = TRUE;
};
