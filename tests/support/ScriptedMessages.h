#pragma once
// Message boxes and file dialogs answered from a script; every text and caption is recorded.

#include <QPageLayout>
#include <QPrinter>

#include <deque>
#include <string>
#include <vector>

#include "ui/MessageService.h"

class CScriptedMessages : public CMessageService {
 public:
  struct SHOWN {
    CStringW text;
    CStringW caption;
    int nButtons = MB_BUTTONS_OK;  // with the default button's flag
    int nIcon = MB_ICON_NONE;
  };

  int ShowMessage(const CStringW& text, const CStringW& caption, int nButtons, int nIcon) override {
    m_shown.push_back({text, caption, nButtons, nIcon});
    if (m_answers.empty()) return ANSWER_OK;
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }
  BOOL AskOpenPath(const CStringW& title, const std::vector<FILE_FILTER>& filters, std::string* pPath) override {
    m_shown.push_back({CStringW(), title});
    m_offeredOpenFilters.clear();
    for (const FILE_FILTER& filter : filters) m_offeredOpenFilters.push_back(filter.pattern);
    if (m_openPath.empty()) return FALSE;
    *pPath = m_openPath;
    return TRUE;
  }
  BOOL AskSavePath(const CStringW& title, const CStringW& initialName, const CStringW& defaultExt,
                   const std::vector<FILE_FILTER>& filters, std::string* pPath, int* pFilter) override {
    m_shown.push_back({initialName, title});
    m_defaultExt = defaultExt;
    m_offeredFilters.clear();
    for (const FILE_FILTER& filter : filters) m_offeredFilters.push_back(filter.pattern);
    if (m_savePath.empty()) return FALSE;
    *pPath = m_savePath;
    *pFilter = m_nSaveFilter;
    for (size_t i = 0; i < filters.size(); ++i)
      if (filters[i].pattern == m_saveFilterPattern) *pFilter = int(i) + 1;
    return TRUE;
  }

  // Offers the range and answers with m_printRange (empty: the dialog is cancelled).
  BOOL AskPrint(QPrinter*, int nMinPage, int nMaxPage, int* pFirst, int* pLast) override {
    m_offeredPages = {nMinPage, nMaxPage};
    if (m_printRange.size() != 2) return FALSE;
    *pFirst = m_printRange[0];
    *pLast = m_printRange[1];
    return TRUE;
  }

  // Records the paper and orientation the dialog would show, then is cancelled.
  BOOL AskPrintSetup(QPrinter* pPrinter) override {
    if (pPrinter)
      m_setupShown = {pPrinter->pageLayout().pageSize().id(), pPrinter->pageLayout().orientation()};
    return FALSE;
  }

  std::deque<int> m_answers;
  std::string m_openPath;  // empty: the dialog is cancelled
  std::string m_savePath;  // empty: the dialog is cancelled
  int m_nSaveFilter = 1;
  CStringW m_saveFilterPattern;  // when offered, chosen in place of m_nSaveFilter
  CStringW m_defaultExt;
  std::vector<CStringW> m_offeredFilters;  // patterns of the last save dialog
  std::vector<CStringW> m_offeredOpenFilters;  // patterns of the last open dialog
  std::vector<SHOWN> m_shown;
  std::pair<int, int> m_offeredPages{0, 0};
  std::vector<int> m_printRange;  // first and last page chosen
  std::pair<QPageSize::PageSizeId, QPageLayout::Orientation> m_setupShown{QPageSize::Custom, QPageLayout::Portrait};
};
