#pragma once
// What one word-processor export holds for its duration: the progress window, kept drawn while
// the export waits, and the wait cursor, the quiet flag of the command line, and the export's
// messages with the product name as caption.

#include <memory>

#include "model/StringW.h"

class CBusyRepaint;
class CMessageService;
class CProgressDlg;
class QString;

class CExportRun {
 public:
  CExportRun(CMessageService* pMessages, const char16_t* pszStatus);
  ~CExportRun();
  CExportRun(const CExportRun&) = delete;
  CExportRun& operator=(const CExportRun&) = delete;

  void BeginWaitCursor();
  void ShowWarning(const CStringW& text);
  // A warning that leaves the export a success: a quiet run writes it to the log and goes on.
  void ShowWarningOrLog(const CStringW& text);
  CProgressDlg* GetProgress() const { return m_pProgress.get(); }
  // The command line's "wq" or "tq": the word processor quits when the export is done.
  static BOOL IsQuiet();
  static QString ProductName();

 private:
  CMessageService* m_pMessages;
  std::unique_ptr<CProgressDlg> m_pProgress;
  // Keeps the progress window drawn while the export waits for the word processor.
  std::unique_ptr<CBusyRepaint> m_pRepaint;
  BOOL m_bWaitCursor = FALSE;
};
