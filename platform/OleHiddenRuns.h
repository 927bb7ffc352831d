#pragma once
// Hidden runs of one server program side by side (OleHiddenRun.h says what a run is). Runs
// start in the order they were added, at most nParallel processes living at once, each in a
// private folder of its own and with its own time limit from its start. Taking a run waits
// for that run only; meanwhile runs that have answered are read and ended, and queued runs
// start in their places. No process and no folder outlives the object: runs not taken are
// ended with it.

#include <memory>
#include <string>
#include <vector>

#include "platform/OleHiddenRun.h"

class COleHiddenRuns {
 public:
  COleHiddenRuns(std::string program, int nParallel, int nTimeoutMs = 10000);
  ~COleHiddenRuns();
  COleHiddenRuns(const COleHiddenRuns&) = delete;
  COleHiddenRuns& operator=(const COleHiddenRuns&) = delete;

  // The processor's cores, at most 4: a run is mostly the server's start, and more of them
  // would only take the machine from the program waiting for their pictures.
  static int DefaultParallel();

  // The run's number, from 0; it starts as soon as a place is free.
  int Add(std::string native);
  // TRUE with *pData filled; FALSE with *pData untouched, the cause in *pWhy and its kind in
  // *pFailure when given. Each run is taken once.
  BOOL Take(int nRun, OLE_SERVER_DATA* pData, std::string* pWhy, OLE_RUN_FAILURE* pFailure = nullptr);
  // Server processes not ended yet.
  int Living() const;

 private:
  struct RUN;

  void StartQueued();
  void Start(RUN& run);
  void Step(RUN& run, int nWaitMs);
  void Answer(RUN& run, const std::string& line);
  void Fail(RUN& run, const std::string& why, OLE_RUN_FAILURE failure = OLE_RUN_FAILURE::badAnswer);
  // A run whose server ended, or ran out of time, before its answer.
  void FailUnanswered(RUN& run);
  void End(RUN& run);
  void Reap(RUN& run, BOOL bKill);

  std::string m_strProgram;
  int m_nParallel;
  int m_nTimeoutMs;
  std::vector<std::unique_ptr<RUN>> m_runs;
  size_t m_nNextToStart = 0;
};
