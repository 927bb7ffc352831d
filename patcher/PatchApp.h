#pragma once

#include <string>
#include <vector>

#include "patcher/PatchFileOps.h"
#include "patcher/PatchFiles.h"
#include "patcher/PatchError.h"
#include "patcher/PatchMessageSink.h"

// The patch program's run: asks once (unless silent), patches, reports (unless silent).
class CPatchApp {
 public:
  // The run's result, which is also the program's exit code.
  enum Result { APPLIED = 0, NOTHING_TO_PATCH = 1, INTERRUPTED = 2, DECLINED = 3 };

  CPatchApp(CPatchMessageSink& sink, const CPatchFiles& files, CPatchFileOps& ops);

  // The whole run over the program's arguments (without the program's name).
  int InitInstance(const std::vector<std::string>& args);

  // A first argument "/s" in any case.
  static bool IsSilentMode(const std::vector<std::string>& args);
  bool ConfirmPatch();
  int DoPatch();
  void ReportResult(int nResult);
  void ShowPatchError(const PatchError& error);

 private:
  CPatchMessageSink& m_sink;
  const CPatchFiles& m_files;
  CPatchFileOps& m_ops;
  bool m_bSilent = false;
};
