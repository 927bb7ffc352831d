/*
 * Ties an export's progress window, its repainting and the wait cursor to one object's lifetime:
 * the constructor shows the window, the destructor undoes it all, and warnings go to a message box
 * or, in a quiet run, the log.
 */
#include "app/export/ExportRun.h"

#include <QApplication>
#include <QCursor>
#include <QLoggingCategory>

#include "app/desktop/VorelApp.h"
#include "platform/BusyRepaint.h"
#include "ui/MainFrame.h"
#include "ui/MessageService.h"
#include "ui/ProgressDlg.h"

Q_LOGGING_CATEGORY(lcExport, "qr70.export")

CExportRun::CExportRun(CMessageService* pMessages, const char16_t* pszStatus) : m_pMessages(pMessages) {
  CVorelApp* app = GetVorelApp();
  m_pProgress = std::make_unique<CProgressDlg>(app ? app->GetMainFrame() : nullptr);
  m_pProgress->setWindowTitle(ProductName());
  m_pProgress->SetStatusText(QString::fromUtf16(pszStatus));
  m_pProgress->ShowWithoutActivating();
  m_pRepaint = std::make_unique<CBusyRepaint>([dialog = m_pProgress.get()] { dialog->PaintNow(); });
}

CExportRun::~CExportRun() {
  if (m_bWaitCursor) QApplication::restoreOverrideCursor();
  // The repaint callback holds a raw pointer to the dialog, so it has to go first.
  m_pRepaint.reset();
  m_pProgress.reset();
}

void CExportRun::BeginWaitCursor() {
  // Qt stacks override cursors and the destructor pops one, so a repeated call must not push
  // another.
  if (m_bWaitCursor) return;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  m_bWaitCursor = TRUE;
}

void CExportRun::ShowWarning(const CStringW& text) {
  if (m_pMessages)
    m_pMessages->ShowMessage(text, CStringW(ProductName().toStdU16String()), MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
}

void CExportRun::ShowWarningOrLog(const CStringW& text) {
  if (IsQuiet()) qCWarning(lcExport).noquote() << QString::fromStdU16String(text.str());
  else ShowWarning(text);
}

BOOL CExportRun::IsQuiet() {
  CVorelApp* app = GetVorelApp();
  // Without an application object no run counts as quiet.
  return app && (app->m_nCmdLineFlags & CMDLINE_QUIT);
}

QString CExportRun::ProductName() {
  CVorelApp* app = GetVorelApp();
  return app ? app->m_strAppTitle : QString::fromUtf16(kMessageCaption);
}
