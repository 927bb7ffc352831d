#pragma once
// The message service of the benchmarks that save: every save dialog is answered with one path,
// and the messages are counted, which a good run never shows, and written to the error output.

#include <QString>

#include <cstdio>
#include <string>
#include <vector>

#include "ui/MessageService.h"

namespace bench {

class CBenchMessages : public CMessageService {
 public:
  int ShowMessage(const CStringW& text, const CStringW&, int, int) override {
    std::fprintf(stderr, "message: %s\n", QString::fromStdU16String(text.str()).toUtf8().constData());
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
