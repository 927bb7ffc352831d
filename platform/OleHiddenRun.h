#pragma once
// One hidden run of an object server: the native data go into a private folder (0700), the
// program is started on them without a shell and without a window, and its answer is read
// back: native data, extent and picture. The run waits at most the timeout, then kills the
// server; whatever goes wrong (a crash, a hang, malformed lines, oversized or undecodable
// data) gives FALSE and leaves the caller's data as they were. No process and no folder
// outlives the run.

#include <QImage>
#include <QString>
#include <string>

#include "platform/GdiTypes.h"

// Why a run gave no data: its program is missing or is no server of ours (it never named the
// protocol), it did not answer in time, it ended refusing the data, it was killed by a signal,
// or its answer was wrong.
enum class OLE_RUN_FAILURE { none, notStarted, timedOut, refused, crashed, badAnswer };

struct OLE_SERVER_DATA {
  std::string native;
  SIZE extent{};  // 0.01 mm
  QImage picture;
  std::string pictureBytes;  // the PNG as the server wrote it, checked by decoding
};

struct OLE_DATA_EVENT;
class CPrivateFolder;
// The native data a data line names in the session's folder, bounded and checked, with the
// line's extent; FALSE with *pData untouched and the cause in *pWhy.
BOOL ReadOleServerNative(CPrivateFolder& folder, const OLE_DATA_EVENT& event, OLE_SERVER_DATA* pData, std::string* pWhy);
// The picture a data line names, decoded within the shared limit; the same contract.
BOOL ReadOleServerPicture(CPrivateFolder& folder, const OLE_DATA_EVENT& event, OLE_SERVER_DATA* pData,
                          std::string* pWhy);
// Both.
BOOL ReadOleServerData(CPrivateFolder& folder, const OLE_DATA_EVENT& event, OLE_SERVER_DATA* pData, std::string* pWhy);

class COleHiddenRun {
 public:
  explicit COleHiddenRun(std::string program, int nTimeoutMs = 10000)
      : m_strProgram(std::move(program)), m_nTimeoutMs(nTimeoutMs) {}

  // TRUE with *pData filled; FALSE with *pData untouched and the cause in GetError and
  // GetFailure.
  BOOL Run(const std::string& native, OLE_SERVER_DATA* pData);
  const std::string& GetError() const { return m_strError; }
  OLE_RUN_FAILURE GetFailure() const { return m_failure; }

 private:
  std::string m_strProgram;
  int m_nTimeoutMs;
  std::string m_strError;
  OLE_RUN_FAILURE m_failure = OLE_RUN_FAILURE::none;
};
