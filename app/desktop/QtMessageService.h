#pragma once
// Message boxes and file dialogs shown with Qt widgets. On a platform nobody sees (offscreen,
// minimal) nothing would ever answer them: there a message goes to the error output and takes
// its box's default answer, and a dialog is cancelled.

#include <QString>

#include "ui/MessageService.h"

class QDialog;
class QWidget;

class CQtMessageService : public CMessageService {
 public:
  explicit CQtMessageService(QWidget* pOwner = nullptr) : m_pOwner(pOwner) {}
  void SetOwner(QWidget* pOwner) { m_pOwner = pOwner; }
  // For tests of the boxes themselves: shown whatever the platform.
  void ShowOnAnyPlatform() { m_bShowAnywhere = true; }
  // The queue the user last chose in the print dialogs, which they start on; empty: none yet.
  void SetChosenPrinter(const QString& name) { m_strChosenPrinter = name; }
  const QString& GetChosenPrinter() const { return m_strChosenPrinter; }

  int ShowMessage(const CStringW& text, const CStringW& caption, int nButtons, int nIcon) override;
  BOOL AskOpenPath(const CStringW& title, const std::vector<FILE_FILTER>& filters, std::string* pPath) override;
  BOOL AskSavePath(const CStringW& title, const CStringW& initialName, const CStringW& defaultExt,
                   const std::vector<FILE_FILTER>& filters, std::string* pPath, int* pFilter) override;
  BOOL AskPrint(QPrinter* pPrinter, int nMinPage, int nMaxPage, int* pFirst, int* pLast) override;
  BOOL AskPrintSetup(QPrinter* pPrinter) override;
  // Qt's print dialog starts on the system's default queue, else on whichever comes first: it
  // starts on the queue the user chose, else on none, and takes no OK until one is chosen.
  static void PreselectPrinter(QDialog& dialog, const QString& chosen);

 private:
  bool CanBeSeen() const;
  void PreselectChosenPrinter(QDialog& dialog, const QPrinter& printer) const;
  void KeepChosenPrinter(const QPrinter& printer);

  QWidget* m_pOwner;
  QString m_strChosenPrinter;
  bool m_bShowAnywhere = false;
};
