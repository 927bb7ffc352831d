#pragma once
// One page of a property sheet: filled from its public members when the sheet opens, checked
// and written back when OK is pressed.

#include <QWidget>

class QLayout;

class CPropertyPage : public QWidget {
  Q_OBJECT

 public:
  CPropertyPage(QWidget* pParent, const QString& title);

  const QString& GetTitle() const { return m_title; }
  virtual void OnInitDialog() {}
  // Takes the controls' values; false keeps the sheet open on this page.
  virtual bool OnOK() { return true; }
  // Before another page is shown; false keeps this one.
  virtual bool OnKillActive() { return true; }

 protected:
  // A button that closes the sheet with its own code once every page takes its values, as OK.
  void PressButton(int nResult);
  // The print and preview buttons, right-aligned, pressing IDC_PRINT and IDC_PRINT_PREVIEW.
  QLayout* MakePrintButtons();

 private:
  QString m_title;
};
