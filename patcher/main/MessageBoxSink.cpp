/*
 * Shows each message in a modal Qt box, so a QApplication must exist and the caller waits until
 * the box is closed.
 */
#include "patcher/main/MessageBoxSink.h"

#include <QMessageBox>

bool CMessageBoxSink::Show(const QString& text, const QString& caption, Kind kind) {
  switch (kind) {
    case QUESTION:
      // Closing the box or pressing Escape counts as Cancel and gives false.
      return QMessageBox::question(nullptr, caption, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
             QMessageBox::Ok;
    case INFORMATION:
      QMessageBox::information(nullptr, caption, text);
      return true;
    case WARNING:
      QMessageBox::warning(nullptr, caption, text);
      return true;
  }
  return false;
}
