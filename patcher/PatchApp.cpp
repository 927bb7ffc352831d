/*
 * Runs the patch from the question to the report and turns the outcome into the exit code.
 * InitInstance sets the silent flag first, because ReportResult and ShowPatchError read it, and a
 * declined question ends the run before DoPatch is reached. After a failure the user sees the
 * error's own message and then the general report of an interrupted run.
 */
#include "patcher/PatchApp.h"

#include "patcher/PatchError.h"
#include "patcher/PatchRun.h"
#include "patcher/PatchStrings.h"

namespace {

constexpr char kProductName[] = "ロヴェナ";

}  // namespace

CPatchApp::CPatchApp(CPatchMessageSink& sink, const CPatchFiles& files, CPatchFileOps& ops)
    : m_sink(sink), m_files(files), m_ops(ops) {}

int CPatchApp::InitInstance(const std::vector<std::string>& args) {
  m_bSilent = IsSilentMode(args);
  if (!m_bSilent && !ConfirmPatch()) return DECLINED;
  const int result = DoPatch();
  ReportResult(result);
  return result;
}

bool CPatchApp::IsSilentMode(const std::vector<std::string>& args) {
  // Only the first argument counts: "/s" behind another argument leaves the run interactive.
  if (args.empty()) return false;
  const std::string& first = args.front();
  return first.size() == 2 && first[0] == '/' && (first[1] == 's' || first[1] == 'S');
}

bool CPatchApp::ConfirmPatch() {
  const QString text = LoadPatchString(101).arg(QString::fromUtf8(kProductName));
  return m_sink.Show(text, LoadPatchString(102), CPatchMessageSink::QUESTION);
}

int CPatchApp::DoPatch() {
  try {
    // RunPatch's 0 and 1 pass through unchanged, so they must stay equal to APPLIED and
    // NOTHING_TO_PATCH.
    return RunPatch(m_files, m_ops);
  } catch (const PatchError& error) {
    ShowPatchError(error);
  } catch (...) {
    ShowPatchError(PatchError(PatchError::OTHER_FAILURE));
  }
  return INTERRUPTED;
}

void CPatchApp::ReportResult(int nResult) {
  if (m_bSilent) return;
  if (nResult == APPLIED)
    m_sink.Show(LoadPatchString(111), LoadPatchString(112), CPatchMessageSink::INFORMATION);
  else if (nResult == NOTHING_TO_PATCH)
    m_sink.Show(LoadPatchString(115), LoadPatchString(116), CPatchMessageSink::INFORMATION);
  else
    m_sink.Show(LoadPatchString(113), LoadPatchString(114), CPatchMessageSink::WARNING);
}

void CPatchApp::ShowPatchError(const PatchError& error) {
  if (m_bSilent) return;
  m_sink.Show(error.Message(), QStringLiteral("エラー"), CPatchMessageSink::WARNING);
}
