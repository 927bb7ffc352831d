#pragma once
// The about box: the product name and a line under it, with an OK button.

#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  CAboutDlg(const QString& productName, QWidget* pParent);
  // The line under the title in place of the product's version line.
  void SetVersionText(const QString& text);

 private:
  QLabel* m_pVersion;
};
