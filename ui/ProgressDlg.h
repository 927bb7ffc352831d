#pragma once
// The conversion progress window: a status text and a bar that the builder advances. It is
// made visible without taking the focus, and the user cannot close it: no close button, and
// Enter and Esc do nothing.

#include <QDialog>

#include "convert/ConvertProgress.h"

class QLabel;
class QProgressBar;

class CProgressDlg : public QDialog, public CConvertProgress {
  Q_OBJECT

 public:
  explicit CProgressDlg(QWidget* pParent);

  // Shows the text at once.
  void SetStatusText(const QString& text);
  void ShowWithoutActivating();

  void SetRange32(int nLower, int nUpper) override;
  void SetPos(int nPos) override;
  void Repaint() override { PaintNow(); }
  // Draws the window into its backing store and shows it at once. The toolkit paints a window
  // only after the event loop has told it that the window is on screen, and the export does
  // not run the event loop.
  void PaintNow();

  QLabel* GetStatic() const { return m_pStatus; }
  QProgressBar* GetProgress() const { return m_pProgress; }

  void accept() override {}
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* pEvent) override;

 private:
  QLabel* m_pStatus;
  QProgressBar* m_pProgress;
};
