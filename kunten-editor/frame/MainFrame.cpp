/*
 * Puts up the editor's own window and carries out its file and status-bar commands. Commands and
 * menu updates enter through OnOwnCmdMsg, whose table picks the handler. Update and save-copy take
 * different routes out of the same document: one through the container, the other through
 * StoreText to a file. The exit command only calls close(), so it ends in closeEvent just as the
 * close box does.
 */
#include "kunten-editor/frame/MainFrame.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <string>

#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/frame/OrvikResource.h"
#include "platform/OleServerChannel.h"
#include "platform/WholeFile.h"
#include "ui/CmdUI.h"
#include "ui/MainStatusBar.h"
#include "ui/MessageService.h"
#include "ui/ToolBarNotify.h"

namespace orvik {

namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
constexpr char16_t kCopyNotSaved[] = u"ファイルの保存に失敗しました。\n";
constexpr char16_t kSaveCopyTitle[] = u"ｺﾋﾟｰに名前を付けて保存";

// An existing folder other than the one the program runs in: that is the session's, which goes
// with the session and would take a copy saved there with it.
bool IsCopyFolder(const QString& folder) {
  const QFileInfo info(folder);
  // The isDir test matters here: canonicalFilePath is empty for a missing path and would pass as
  // different. Canonical paths also resolve symbolic links, so a link to the working folder is
  // turned down.
  return !folder.isEmpty() && info.isAbsolute() && info.isDir() &&
         info.canonicalFilePath() != QDir::current().canonicalPath();
}

}  // namespace

QString CMainFrame::CopyFolder() {
  const QString sheet = qEnvironmentVariable(kOleDocumentFolderVariable);
  if (IsCopyFolder(sheet)) return sheet;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (IsCopyFolder(documents)) return documents;
  return QDir::homePath();
}

CMainFrame::CMainFrame(COrvikDoc* pDoc, int nDpi, QWidget* pParent) : COrvikFrame(pDoc, pParent) {
  setWindowTitle(QStringLiteral("ハルヴェルン\u3000セルミナ"));
  resize(kDefaultWidth, kDefaultHeight);
  // The status-bar handlers use this pointer without a null check, so it must be set before either
  // can run.
  m_pStatusBar = new CMainStatusBar(this);
  setStatusBar(m_pStatusBar);
  m_bCreated = CreateFrame(IDR_SRVR_EMBEDDED, IDR_ORVIK_TOOLBAR, IDR_ORVIK_FORMATBAR,
                           nDpi > 0 ? nDpi : ScreenDotsPerInch(), this);
}

BOOL CMainFrame::OnOwnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  static constexpr CMD_MAP_ENTRY<CMainFrame> kMap[] = {
      MapCommand(ID_FILE_UPDATE, &CMainFrame::OnFileUpdate),
      MapCommand(ID_FILE_SAVE, &CMainFrame::OnFileUpdate),
      MapCommand(ID_FILE_SAVE_COPY_AS, &CMainFrame::OnFileSaveCopyAs),
      MapCommand(ID_APP_EXIT, &CMainFrame::OnAppExit),
      MapCommand(AFX_IDW_STATUS_BAR, &CMainFrame::OnViewStatusBar),
      MapUpdate(AFX_IDW_STATUS_BAR, &CMainFrame::OnUpdateViewStatusBar),
      MapUpdate(ID_FILE_NEW, &CMainFrame::OnUpdateDisabled),
      MapUpdate(ID_FILE_OPEN, &CMainFrame::OnUpdateDisabled),
  };
  return DispatchCmdMsg<CMainFrame>(this, kMap, nID, nCode, pCmdUI);
}

void CMainFrame::OnFileUpdate() {
  if (!m_pDoc) return;
  // Raised first so that an unedited passage counts as changed too; cleared only when the update
  // succeeds.
  m_pDoc->SetModifiedFlag(TRUE);
  if (m_pDoc->OnUpdateDocument()) m_pDoc->SetModifiedFlag(FALSE);
}

void CMainFrame::OnFileSaveCopyAs() {
  const QString folder = CopyFolder();
  const QString path = m_askPath ? m_askPath(this, folder)
                                 : QFileDialog::getSaveFileName(this, QString::fromUtf16(kSaveCopyTitle), folder,
                                                                QStringLiteral("訓点ﾌｧｲﾙ (*.qvh)"));
  if (path.isEmpty()) return;
  // A name without a suffix gets one: "notes" becomes "notes.qvh", while "notes.txt" stays as
  // typed.
  const QString target = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".qvh") : path;
  CStringW why;
  if (SaveCopyAs(target, &why)) return;
  CStringW text(kCopyNotSaved + target.toStdU16String());
  if (!why.IsEmpty()) {
    text += u"\n\n";
    text += why;
  }
  const CStringW caption(GetProductName().toStdU16String());
  if (m_pMessages)
    m_pMessages->ShowMessage(text, caption, MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
  else
    QMessageBox::warning(this, GetProductName(), QString::fromStdU16String(text.str()));
}

BOOL CMainFrame::SaveCopyAs(const QString& path, CStringW* pWhy) {
  std::string bytes;
  // The size limit applies before the file is touched, so a refused passage writes nothing. A
  // failed write leaves pWhy as it was.
  if (!m_pDoc || !m_pDoc->StoreText(bytes, pWhy, size_t(kOleMaxNativeBytes))) return FALSE;
  return WriteWholeFile(QFile::encodeName(path).toStdString(), bytes) == 0;
}

void CMainFrame::OnAppExit() { close(); }

// isHidden tells the bar's own state, whereas isVisible would also be false while the window
// itself is not shown.
void CMainFrame::OnViewStatusBar() { m_pStatusBar->setVisible(m_pStatusBar->isHidden()); }

void CMainFrame::OnUpdateViewStatusBar(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_pStatusBar->isHidden() ? 0 : 1);
}

void CMainFrame::OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CMainFrame::OnClose() {
  if (!m_pDoc || m_pDoc->IsInPlaceActive()) return;
  m_pDoc->SetModifiedFlag(TRUE);
  // The result is not used, as closeEvent accepts either way; after a refused passage
  // CInteractiveRun can show the window again.
  m_pDoc->OnUpdateDocument();
  m_pDoc->NotifyAllItems();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Must precede closed(): CInteractiveRun answers that signal by closing the document with
  // OLECLOSE_NOSAVE.
  OnClose();
  event->accept();
  emit closed();
}

}  // namespace orvik
