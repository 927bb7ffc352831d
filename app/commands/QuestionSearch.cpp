#include "app/commands/QuestionSearch.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "app/doc/VorelDoc.h"
#include "elements/EditPrint.h"
#include "platform/AnsiCodePage.h"
#include "platform/FileErrorText.h"
#include "ui/MessageService.h"

namespace {

constexpr char16_t kSearchError[] = u"検索処理でエラーが発生しました。";
constexpr char kTempPrefix[] = "QVS";

// The byte-order mark and the text as UTF-16 little-endian, without a terminating NUL.
std::string Utf16LeWithMark(const CStringW& text) {
  std::string bytes("\xFF\xFE", 2);
  for (char16_t unit : text.str()) {
    bytes.push_back(char(unit & 0xFF));
    bytes.push_back(char(unit >> 8));
  }
  return bytes;
}

BOOL WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return FALSE;
    done += size_t(n);
  }
  return TRUE;
}

}  // namespace

CQuestionSearch::CQuestionSearch(CVorelDoc* pDoc, ListKind kind) : m_pDoc(pDoc), m_kind(kind) {}

CQuestionSearch::~CQuestionSearch() = default;

BOOL CQuestionSearch::Prepare() {
  CEditPrint* root = m_pDoc ? m_pDoc->GetPrint() : nullptr;
  if (!root) return FALSE;
  if (!m_folder.IsValid()) {
    ShowSystemError(errno ? errno : EIO);
    return FALSE;
  }
  if (!WriteInfoFile(*root)) return FALSE;
  if (!root->CollectQuestionInfos() || root->m_listMondaiInfo.empty()) return FALSE;
  BuildList(*root);
  m_strProgId = WideToAnsi(root->m_strSearchProgID.str());
  return TRUE;
}

BOOL CQuestionSearch::MakeTempFileName(std::string* pPath) {
  std::string pattern = m_folder.GetPath() + "/" + kTempPrefix + "XXXXXX.tmp";
  const int fd = ::mkstemps(pattern.data(), 4);
  if (fd < 0) {
    ShowSystemError(errno);
    return FALSE;
  }
  ::close(fd);
  *pPath = pattern;
  return TRUE;
}

// A partly written file stays until the folder goes.
BOOL CQuestionSearch::WriteInfoFile(const CEditPrint& root) {
  if (!MakeTempFileName(&m_strInfoFile)) return FALSE;
  const int fd = ::open(m_strInfoFile.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  BOOL ok = fd >= 0 && WriteAll(fd, Utf16LeWithMark(root.m_strSearchInfo));
  const int error = errno;
  if (fd >= 0 && ::close(fd) != 0) ok = FALSE;
  if (!ok) ShowSystemError(error ? error : EIO);
  return ok;
}

// One block of nodes, filled and linked in the order of the question-info list.
void CQuestionSearch::BuildList(const CEditPrint& root) {
  const size_t count = root.m_listMondaiInfo.size();
  if (m_kind == ListKeys) {
    m_keys.assign(count, MONDAI_ID_NODE{});
    for (size_t i = 0; i < count; ++i) {
      root.m_listMondaiInfo[i]->GetKey(&m_keys[i]);
      m_keys[i].pNext = i + 1 < count ? &m_keys[i + 1] : nullptr;
    }
  } else {
    m_data.assign(count, MONDAI_ID_NODE2{});
    for (size_t i = 0; i < count; ++i) {
      root.m_listMondaiInfo[i]->GetData(&m_data[i]);
      m_data[i].pNext = i + 1 < count ? &m_data[i + 1] : nullptr;
    }
  }
}

BOOL CQuestionSearch::Call(SEARCHPROC20 pfnSearch, const std::string& sheetFile) {
  if (!pfnSearch) return FALSE;
  SEARCH_REQUEST20 request{m_strProgId.c_str(), m_strInfoFile.c_str(), sheetFile.c_str(), m_data.data()};
  SEARCH_RESULT result{};
  const int answer = pfnSearch(&request, &result);
  return TakeResult(answer, result);
}

BOOL CQuestionSearch::Call(SEARCHPROC pfnSearch) {
  if (!pfnSearch) return FALSE;
  void* list = m_kind == ListKeys ? static_cast<void*>(m_keys.data()) : static_cast<void*>(m_data.data());
  SEARCH_REQUEST request{m_strProgId.c_str(), m_strInfoFile.c_str(), list};
  SEARCH_RESULT result{};
  const int answer = pfnSearch(&request, &result);
  return TakeResult(answer, result);
}

BOOL CQuestionSearch::TakeResult(int nAnswer, SEARCH_RESULT& result) {
  if (nAnswer == 0) ShowSearchError();
  if (result.pszResultFile) {
    m_strResultFile = result.pszResultFile;
    std::free(result.pszResultFile);
  }
  ReleaseLibraryList(result.pList);
  return nAnswer == 1 && !m_strResultFile.empty();
}

void CQuestionSearch::ReleaseLibraryList(void* pList) {
  while (pList) {
    void* next = m_kind == ListKeys ? static_cast<void*>(static_cast<MONDAI_ID_NODE*>(pList)->pNext)
                                    : static_cast<void*>(static_cast<MONDAI_ID_NODE2*>(pList)->pNext);
    std::free(pList);
    pList = next;
  }
}

std::unique_ptr<CEditPrint> CQuestionSearch::ReadResult() {
  m_pDoc->ClearHistory();
  std::vector<CStringW> messages;
  std::unique_ptr<CEditPrint> print = m_pDoc->ReadPrintFile(m_strResultFile, FALSE, &messages);
  CMessageService* service = m_pDoc->GetMessageService();
  for (const CStringW& message : messages)
    if (service) service->ShowMessage(message, kLibraryCaption, MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
  if (!print) ShowSearchError();
  return print;
}

void CQuestionSearch::DeleteResultFile() {
  if (!m_strResultFile.empty()) ::unlink(m_strResultFile.c_str());
}

void CQuestionSearch::ShowSearchError() { ShowMessage(kSearchError); }

void CQuestionSearch::ShowMessage(const CStringW& text) {
  if (CMessageService* service = m_pDoc ? m_pDoc->GetMessageService() : nullptr)
    service->ShowMessage(text, kMessageCaption, MB_BUTTONS_OK, MB_ICON_EXCLAMATION);
}

void CQuestionSearch::ShowSystemError(int nError) { ShowMessage(CStringW(FileErrorText(nError))); }
