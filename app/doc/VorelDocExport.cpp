// The document's conversions into word-processor documents: the two save commands with
// their enabling, and the exports that drive the word processor by automation.

#include <QString>
#include <QStringList>

#include "app/export/ExportRun.h"
#include "app/desktop/VorelApp.h"
#include "app/doc/VorelDoc.h"
#include "convert/TaroConverter.h"
#include "convert/WordWriter.h"
#include "elements/EditPrint.h"
#include "model/FoIdCounters.h"
#include "platform/FileProbe.h"
#include "platform/OleDispatchDriver.h"
#include "platform/OleDispatchException.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "ui/CmdUI.h"
#include "ui/FileBusyDlg.h"
#include "ui/MainFrame.h"
#include "ui/MessageService.h"
#include "ui/ProgressDlg.h"

// Takes the sheet into Word or Ichitaro by automation. A save command picks the table of its
// processor, and SaveForProcessor asks for a path, waits until that file can be written and calls
// the export the table points to. The export starts the processor, hides it, has a writer fill a
// new document and saves that through SaveInProcessor. QuitProcessor then lets the processor go,
// also after an automation error on the way. What the export returns is the outcome of the save,
// not of the steps around it.
struct CVorelDoc::EXPORT_WORDS {
  // Begins with the period: ProposedName appends it as it stands, while the save dialog gets it
  // from the second character on, "doc" for ".doc".
  const char* pszExt;
  const char16_t* pszDefaultName;
  const char16_t* pszTitle;
  const char16_t* pszFilter;
  const char16_t* pszPattern;
  BOOL (CVorelDoc::*pfnExport)(UINT, const std::string&);
};

namespace {

constexpr char16_t kTwoColumnWarning[] = u"２段組が設定されたデータを変換する場合、記名欄のデータは損なわれます。";
constexpr char kWordProgID[] = "Word.Application";
constexpr char kTaroProgID[] = "JXW.Application";
constexpr char16_t kKeyOption[] = u"JW型ｷｰ割付";

// The path with its file name's extension, if any, replaced; a leading period of the name
// starts no extension.
std::string ProposedName(const std::string& path, const char* pszExt) {
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  // The period must lie behind the first character of the name. "/a.b/sheet" has its last period
  // at 2 and its name at 5, so the folder's period is left alone and the result is
  // "/a.b/sheet.doc"; "/k/.qvf" becomes "/k/.qvf.doc", and "/k/a.1.qvf" becomes "/k/a.1.doc".
  const bool hasExt = dot != std::string::npos && dot > nameStart;
  return (hasExt ? path.substr(0, dot) : path) + pszExt;
}

CStringW Wide(const std::string& utf8) { return CStringW(QString::fromStdString(utf8).toStdU16String()); }

// Placeholders for optional arguments of an automation call, which the server fills with its own
// defaults.
std::vector<COleVariant> Missing(int nCount) { return std::vector<COleVariant>(nCount, COleVariant::Missing()); }

// One message for all the groups of an export, naming the first few.
CStringW KanbunLeftOutText(const std::vector<int>& groups) {
  constexpr size_t kNamed = 10;
  QStringList numbers;
  // With 12 groups the text gives the count 12, the first ten numbers and an ellipsis; with
  // exactly ten there is no ellipsis.
  for (size_t i = 0; i < groups.size() && i < kNamed; ++i) numbers << QString::number(groups[i]);
  if (groups.size() > kNamed) numbers << QStringLiteral("…");
  return CStringW(QStringLiteral("ワード文書に入らなかった漢文が %1 個あります（シートの先頭から数えて %2 番目）。")
                      .arg(groups.size())
                      .arg(numbers.join(u'、'))
                      .toStdU16String());
}

}  // namespace

const CVorelDoc::EXPORT_WORDS CVorelDoc::kWordWords{".doc", u"無題.doc", u"Word形式で保存", u"Wordファイル(*.doc)",
                                                    u"*.doc", &CVorelDoc::ExportToWord};
const CVorelDoc::EXPORT_WORDS CVorelDoc::kTaroWords{".jtd", u"無題.jtd", u"一太郎形式で保存",
                                                    u"一太郎ファイル(*.jtd)", u"*.jtd", &CVorelDoc::ExportToIchitaro};

void CVorelDoc::OnSaveAsWord() { SaveForProcessor(kWordWords); }

void CVorelDoc::OnSaveAsIchitaro() { SaveForProcessor(kTaroWords); }

void CVorelDoc::OnUpdateSaveAsWord(CCmdUI* pCmdUI) {
  CVorelApp* app = GetVorelApp();
  pCmdUI->Enable(app && app->m_bWordAvailable);
}

void CVorelDoc::OnUpdateSaveAsIchitaro(CCmdUI* pCmdUI) {
  CVorelApp* app = GetVorelApp();
  pCmdUI->Enable(app && app->m_bTaroAvailable);
}

void CVorelDoc::SaveForProcessor(const EXPORT_WORDS& words) {
  // WarnOfLostNameFields and the path question use both pointers unchecked, so this test has to
  // come first.
  if (!m_pPrint || !m_pMessages) return;
  WarnOfLostNameFields();
  std::string proposed = m_strPathName.empty() ? QString::fromUtf16(words.pszDefaultName).toStdString()
                                               : ProposedName(m_strPathName, words.pszExt);
  const std::vector<FILE_FILTER> filters{{words.pszFilter, words.pszPattern},
                                         {CStringW(FindResourceString(AFX_IDS_ALLFILTER)), u"*.*"}};
  // Only the choice to rename comes round again; a cancelled path question, an export or any other
  // choice ends the command.
  for (;;) {
    std::string path;
    int nFilter = 0;
    if (!m_pMessages->AskSavePath(words.pszTitle, Wide(proposed), CStringW(words.pszExt + 1), filters, &path,
                                  &nFilter))
      return;
    const int choice = WaitForFreeFile(path);
    if (choice == CFileBusyDlg::IDC_RENAME) {
      // The busy path becomes the next proposal, so the user edits the name just given and does
      // not start from the sheet's name again.
      proposed = path;
      continue;
    }
    if (choice == CFileBusyDlg::IDRETRY) (this->*words.pfnExport)(0, path);
    return;
  }
}

// IDRETRY once the file is free, or the user's other choice.
int CVorelDoc::WaitForFreeFile(const std::string& path) {
  // Any result but 0 counts as busy. Each retry probes again, so IDRETRY reaches the caller only
  // after a probe that gave 0, be it the first one with no dialog shown.
  while (ProbeFileForWriting(path) != 0) {
    CVorelApp* app = GetVorelApp();
    CFileBusyDlg dialog(app ? app->GetMainFrame() : nullptr);
    dialog.m_strCaption = CExportRun::ProductName();
    const int choice = dialog.DoModal();
    if (choice != CFileBusyDlg::IDRETRY) return choice;
  }
  return CFileBusyDlg::IDRETRY;
}

// The writers leave the name fields out of a sheet set in columns.
void CVorelDoc::WarnOfLostNameFields() {
  if (m_pPrint->m_page.m_nColumnCount <= 1) return;
  // Pages count from 1. The first one with a name field brings the message and ends the search, so
  // the user reads it once however many pages have one.
  for (int page = 1; page <= m_pPrint->m_nPageCount; ++page) {
    if (!m_pPrint->IsNameFieldPage(page)) continue;
    m_pMessages->ShowMessage(kTwoColumnWarning, CStringW(CExportRun::ProductName().toStdU16String()), MB_BUTTONS_OK,
                             MB_ICON_INFORMATION);
    return;
  }
}

// A failed save shows the word processor's description when it gave one.
BOOL CVorelDoc::SaveInProcessor(CExportRun& run, const std::function<void()>& save, int nFailureCode) {
  // Has its own try so that a failed save does not skip what the export still does after it, such
  // as putting the key option back and showing the window. The exit code is touched only here, on
  // failure; an export that breaks off before the save leaves it as it was.
  try {
    save();
    return TRUE;
  } catch (const COleDispatchException& e) {
    if (!e.m_strDescription.empty()) run.ShowWarning(CStringW(e.m_strDescription));
  } catch (...) {
  }
  if (CVorelApp* app = GetVorelApp()) app->m_nExitCode = nFailureCode;
  return FALSE;
}

BOOL CVorelDoc::ExportToWord(UINT, const std::string& path) {
  CExportRun run(m_pMessages, u"ワードへ変換中です．．．\n\nしばらくお待ち下さい．．．");
  if (!m_pPrint) return FALSE;
  run.BeginWaitCursor();
  COleDispatchDriver app;
  if (!app.CreateDispatch(kWordProgID)) {
    run.ShowWarning(u"ワードが起動できません。");
    return FALSE;
  }
  // Stays FALSE when automation fails before the save, and keeps the save's result when a later
  // step, such as showing the window, fails.
  BOOL bResult = FALSE;
  try {
    app.SetProperty("Visible", COleVariant::Bool(FALSE));
    COleDispatchDriver documents = app.GetDispatch("Documents");
    COleDispatchDriver document = documents.InvokeForDispatch("Add", Missing(2));
    const std::vector<int> leftOut = ConvertToWord(m_pPrint.get(), document, FO_ID_COUNTERS(), run.GetProgress());
    std::vector<COleVariant> saveArgs{COleVariant::FromUtf8(path)};
    // The path is the first of 11 arguments; the other ten are left to the server's defaults.
    saveArgs.resize(11, COleVariant::Missing());
    bResult = SaveInProcessor(run, [&] { document.InvokeMethod("SaveAs", saveArgs); }, 10);
    // The saved document lacks them; nothing else would tell the user.
    if (bResult && !leftOut.empty()) run.ShowWarningOrLog(KanbunLeftOutText(leftOut));
    // Outside a quiet run the processor is left open with the document in view, since
    // QuitProcessor then sends no Quit.
    if (!CExportRun::IsQuiet()) {
      app.SetProperty("Visible", COleVariant::Bool(TRUE));
      app.SetProperty("WindowState", COleVariant(LONG(1)));
    }
  } catch (const COleDispatchException&) {
  }
  QuitProcessor(app, Missing(3));
  return bResult;
}

BOOL CVorelDoc::ExportToIchitaro(UINT, const std::string& path) {
  CExportRun run(m_pMessages, u"一太郎へ変換中です．．．\n\nしばらくお待ち下さい．．．");
  if (!m_pPrint) return FALSE;
  run.BeginWaitCursor();
  COleDispatchDriver app;
  if (!app.CreateDispatch(kTaroProgID)) {
    run.ShowWarning(u"一太郎が起動できません。");
    return FALSE;
  }
  BOOL bResult = FALSE;
  try {
    app.SetProperty("Visible", COleVariant::Bool(FALSE));
    COleDispatchDriver lib = app.GetDispatch("TaroLibrary");
    lib.InvokeMethod("WarningMode", {COleVariant::Bool(FALSE)});
    lib.InvokeMethod("NewDocument");
    app.SetProperty("Visible", COleVariant::Bool(FALSE));
    const COleVariant saved = SwitchKeyOptionOff(lib);
    ConvertToIchitaro(m_pPrint.get(), lib, FO_ID_COUNTERS(), run.GetProgress());
    bResult = SaveInProcessor(run, [&] { lib.InvokeMethod("SaveDocument", {COleVariant::FromUtf8(path)}); }, 20);
    // Empty means the option was off already or could not be read, so there is nothing to put
    // back. It runs after a failed save too, as SaveInProcessor lets no exception out.
    if (saved.vt != VT_EMPTY) RestoreKeyOption(lib, saved);
    if (!CExportRun::IsQuiet()) {
      lib.InvokeMethod("WarningMode", {COleVariant::Bool(TRUE)});
      app.SetProperty("Visible", COleVariant::Bool(TRUE));
      app.SetProperty("WindowState", COleVariant(LONG(1)));
    }
  } catch (const COleDispatchException&) {
  }
  QuitProcessor(app, {COleVariant(LONG(3))});
  return bResult;
}

// Only a quiet run tells the word processor to quit; the application is released either way.
void CVorelDoc::QuitProcessor(COleDispatchDriver& app, const std::vector<COleVariant>& args) {
  if (CExportRun::IsQuiet()) {
    // A refused Quit is swallowed here so that the release below still takes place.
    try {
      app.InvokeMethod("Quit", args);
    } catch (const COleDispatchException&) {
    }
  }
  app.ReleaseDispatch();
}

// The key-assignment option's value when it was on and is now switched off; empty otherwise.
COleVariant CVorelDoc::SwitchKeyOptionOff(COleDispatchDriver& lib) {
  COleVariant saved;
  try {
    COleDispatchDriver env = lib.InvokeForDispatch("GetOptionEnvironment");
    const COleVariant value = env.GetProperty("Item", {COleVariant(kKeyOption)});
    if (value.ToLong() == 0) return COleVariant();
    // Kept before the option is written: should one of the next two calls fail, the caller still
    // gets the old value and restores it.
    saved = value;
    env.SetProperty("Item", COleVariant(LONG(0)), {COleVariant(kKeyOption)});
    // The changed environment object is handed back to the library as a whole, as RestoreKeyOption
    // does too.
    lib.InvokeMethod("OptionEnvironment", {COleVariant(env.m_lpDispatch)});
  } catch (const COleDispatchException&) {
  }
  return saved;
}

void CVorelDoc::RestoreKeyOption(COleDispatchDriver& lib, const COleVariant& saved) {
  // A failure ends here, so the export still goes on to show the window and return the save's
  // result.
  try {
    COleDispatchDriver env = lib.InvokeForDispatch("GetOptionEnvironment");
    env.SetProperty("Item", saved, {COleVariant(kKeyOption)});
    lib.InvokeMethod("OptionEnvironment", {COleVariant(env.m_lpDispatch)});
  } catch (const COleDispatchException&) {
  }
}

std::vector<int> CVorelDoc::ConvertToWord(CEditPrint* pRoot, COleDispatchDriver& document, FO_ID_COUNTERS counters,
                                          CConvertProgress* pProgress) {
  // The test of the root comes first so that a null one gives false and is not read for its
  // direction.
  CWordWriter writer(pRoot, pRoot && pRoot->m_nReserved0);
  writer.ConvertToWord(document, counters, pProgress);
  // Filled by the conversion, so it is read after it; an empty list makes ExportToWord show no
  // message.
  return writer.GetKanbunLeftOut();
}

// The document is built by its writer; until it exists the new document stays empty.

void CVorelDoc::ConvertToIchitaro(CEditPrint* pRoot, COleDispatchDriver& lib, FO_ID_COUNTERS counters,
                                  CConvertProgress* pProgress) {
  CTaroConverter converter(pRoot);
  converter.Convert(lib, counters, pProgress);
}
