#pragma once
// One run of the question search: the private folder with the information file, the request's
// question list, the call into the search library, and the read of the sheet it answers. The
// folder goes, with everything left in it, when the run ends.

#include <memory>
#include <string>
#include <vector>

#include "model/SearchLibrary.h"
#include "model/StringW.h"
#include "platform/TempFolder.h"

class CEditPrint;
class CMessageService;
class CVorelDoc;

class CQuestionSearch {
 public:
  // The list of keys goes to "SearchProc", the list with classifications to the other two.
  enum ListKind { ListKeys, ListData };

  CQuestionSearch(CVorelDoc* pDoc, ListKind kind);
  ~CQuestionSearch();
  CQuestionSearch(const CQuestionSearch&) = delete;
  CQuestionSearch& operator=(const CQuestionSearch&) = delete;

  // The information file and the question list of the open sheet; FALSE ends the search, after
  // the system's message when a file could not be made.
  BOOL Prepare();
  // A further unique name in the folder; FALSE after the system's message.
  BOOL MakeTempFileName(std::string* pPath);

  // TRUE when the library answered success with a file name; 0 shows the search error. The
  // library's list goes back to it in every case.
  BOOL Call(SEARCHPROC20 pfnSearch, const std::string& sheetFile);
  BOOL Call(SEARCHPROC pfnSearch);

  // Clears the undo history, then reads the result into a root of its own; null when the read
  // failed, after the reader's messages and the search error.
  std::unique_ptr<CEditPrint> ReadResult();
  void DeleteResultFile();
  const std::string& GetResultFile() const { return m_strResultFile; }

  // "検索処理でエラーが発生しました。" in the program's own box.
  void ShowSearchError();
  void ShowMessage(const CStringW& text);

 private:
  BOOL WriteInfoFile(const CEditPrint& root);
  void BuildList(const CEditPrint& root);
  void ShowSystemError(int nError);
  BOOL TakeResult(int nAnswer, SEARCH_RESULT& result);
  void ReleaseLibraryList(void* pList);

  CVorelDoc* m_pDoc;
  ListKind m_kind;
  CTempFolder m_folder;
  std::string m_strInfoFile;
  std::string m_strProgId;
  std::vector<MONDAI_ID_NODE> m_keys;
  std::vector<MONDAI_ID_NODE2> m_data;
  std::string m_strResultFile;
};
