#include <unistd.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "app/commands/QuestionSearch.h"
#include "app/commands/SearchResultMerge.h"
#include "app/desktop/VorelApp.h"
#include "app/doc/VorelDoc.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"
#include "ui/CmdUI.h"

namespace {

constexpr char16_t kSheetNotWritten[] = u"検索処理中にエラーが発生しました。\n\n保存できません。\n";

void DeleteFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) ::unlink(file.c_str());
}

std::string ToUtf8(const CStringW& text) { return QString::fromStdU16String(text.str()).toStdString(); }

bool HasRootWithChild(const CVorelDoc* pDoc) {
  const CEditPrint* root = pDoc ? pDoc->GetPrint() : nullptr;
  return root && root->GetChildCount() > 0;
}

}  // namespace

void CVorelView::OnUpdateQuestionSearch(CCmdUI* pCmdUI) {
  const CVorelApp* app = GetVorelApp();
  pCmdUI->Enable(app && app->m_bHasSearchInfo);
}

void CVorelView::OnQuestionSearch() {
  try {
    if (g_pfnSearchProc20)
      SearchWithProc20();
    else if (g_pfnSearchProc2)
      SearchWithProc2();
    else if (g_pfnSearchProc)
      MergeSearch();
  } catch (...) {
  }
}

// The library gets the whole sheet as sheet XML; its side files stay until the result has
// been read, since the result may name them.
void CVorelView::SearchWithProc20() {
  if (!HasRootWithChild(m_pDoc)) return;
  CQuestionSearch search(m_pDoc, CQuestionSearch::ListData);
  std::string sheetFile;
  if (!search.Prepare() || !search.MakeTempFileName(&sheetFile)) return;
  CEditPrint* root = m_pDoc->GetPrint();
  const BOOL bModified = m_pDoc->IsModified();
  const CStringW path = root->m_strPath;
  const std::vector<std::string> extracted = root->m_arrExtractedFiles;
  const BOOL bWritten = m_pDoc->WritePrintFile(sheetFile);
  const std::vector<std::string> sideFiles = root->m_arrPackFiles;
  root->ClearPackFiles();
  root->m_arrExtractedFiles = extracted;
  root->SetPathName(ToUtf8(path).c_str());
  m_pDoc->SetModifiedFlag(bModified);
  if (!bWritten) {
    DeleteFiles(sideFiles);
    search.ShowMessage(CStringW(kSheetNotWritten) + CStringW(QString::fromStdString(sheetFile).toStdU16String()));
    return;
  }
  const BOOL bAnswered = search.Call(g_pfnSearchProc20, sheetFile);
  // A library that answers with the very file it was given keeps it until the read.
  if (search.GetResultFile() != sheetFile) ::unlink(sheetFile.c_str());
  std::unique_ptr<CEditPrint> result = bAnswered ? search.ReadResult() : nullptr;
  if (result) {
    search.DeleteResultFile();
    result->DeleteExtractedFiles();
  }
  DeleteFiles(sideFiles);
  if (!result) return;
  m_pDoc->SwapPrint(std::move(result)).reset();
  m_pDoc->GetPrint()->RenumberQuestions();
  FinishSearch();
}

// The result replaces the sheet, but the user's changed parts and the points stay.
void CVorelView::SearchWithProc2() {
  if (!HasRootWithChild(m_pDoc)) return;
  m_pDoc->GetPrint()->CollectQuestionInfos();
  const HAITEN_BACKUPS backups = BackUpPoints(*m_pDoc->GetPrint());
  CQuestionSearch search(m_pDoc, CQuestionSearch::ListData);
  if (!search.Prepare() || !search.Call(g_pfnSearchProc2)) return;
  std::unique_ptr<CEditPrint> result = search.ReadResult();
  if (!result) return;
  const int nSequence = m_pDoc->GetPrint()->m_nFieldSequence;
  RestorePoints(*result, backups);
  KeepUserParts(*result, *m_pDoc->GetPrint());
  search.DeleteResultFile();
  result->DeleteExtractedFiles();
  m_pDoc->SwapPrint(std::move(result)).reset();
  m_pDoc->GetPrint()->RenumberQuestions();
  m_pDoc->GetPrint()->SetFieldSequence(nSequence, TRUE);
  FinishSearch();
}

// The result is merged into the open sheet. A merge that would leave no major question (the
// sheet could not be saved) is refused like a result that cannot be read.
void CVorelView::MergeSearch() {
  if (!m_pDoc || !m_pDoc->GetPrint()) return;
  CQuestionSearch search(m_pDoc, CQuestionSearch::ListKeys);
  if (!search.Prepare() || !search.Call(g_pfnSearchProc)) return;
  std::unique_ptr<CEditPrint> result = search.ReadResult();
  if (!result) return;
  CEditPrint* root = m_pDoc->GetPrint();
  const int nSequence = root->m_nFieldSequence;
  const bool bKeepsMajor = MergeKeepsMajorQuestion(*root, *result);
  if (bKeepsMajor) MergeResult(*root, *result);
  search.DeleteResultFile();
  result->DeleteExtractedFiles();
  result.reset();
  if (!bKeepsMajor) {
    search.ShowSearchError();
    return;
  }
  root->RenumberQuestions();
  root->SetFieldSequence(nSequence, TRUE);
  FinishSearch();
}

void CVorelView::FinishSearch() {
  OnInitialUpdate();
  m_pDoc->SetModifiedFlag(TRUE);
}
