#pragma once
// The message service of the benchmarks that save: every save dialog is answered with one path,
// and the messages are counted, which a good run never shows.

#include <string>
#include <vector>

#include "ui/MessageService.h"

namespace bench {

class CBenchMessages : public CMessageService {
 public:
  int ShowMessage(const CStringW&, const CStringW&, int, int) override {
    ++m_nShown;
    return ANSWER_OK;
  }
  BOOL AskOpenPath(const CStringW&, const std::vector<FILE_FILTER>&, std::string*) override { return FALSE; }
  BOOL AskSavePath(const CStringW&, const CStringW&, const CStringW&, const std::vector<FILE_FILTER>&,
                   std::string* pPath, int* pFilter) override {
    *pPath = m_strPath;
    *pFilter = 1;
    return TRUE;
  }

  std::string m_strPath;
  int m_nShown = 0;
};

}  // namespace bench
