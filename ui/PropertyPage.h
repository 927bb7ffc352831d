#pragma once
// One page of a property sheet: filled from its public members when the sheet opens, checked
// and written back when OK is pressed.

#include <QWidget>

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

 private:
  QString m_title;
};
