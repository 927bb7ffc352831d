#pragma once
// An automation server registered under a ProgID for the time it lives. It logs one line per
// call ("path kind(arguments)", e.g. "Documents.Add call(missing, missing)"), answers with
// values scripted by path or with new objects for members that give one, fails the n-th call
// of a path when told, raises "unknown name" for a member the word processors lack, and fails
// the test when a call's argument count differs from the member's.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/OleVariant.h"

class CRecordingServer {
 public:
  explicit CRecordingServer(const std::string& progID);
  ~CRecordingServer();
  CRecordingServer(const CRecordingServer&) = delete;
  CRecordingServer& operator=(const CRecordingServer&) = delete;

  // Objects' paths: the application's members by name ("Visible"), deeper objects by the path
  // of the member that gave them ("Documents.Add.SaveAs").
  void SetAnswer(const std::string& path, const COleVariant& answer) { m_answers[path] = answer; }
  // The n-th call (from 1) of the path raises, with the description when it is not empty.
  void FailCall(const std::string& path, int nCall, const std::u16string& description = std::u16string());
  // The application does not start.
  void FailStart() { m_bFailStart = true; }

  // Log lines that begin with the path.
  std::vector<std::string> Lines(const std::string& pathPrefix) const;
  BOOL Logged(const std::string& line) const;
  // Objects of this server still held by someone.
  int LiveObjects() const { return *m_pLive; }
  int Starts() const { return m_nStarts; }

  std::vector<std::string> m_log;
  // Runs at each call, after its line is logged.
  std::function<void(const std::string& line)> m_onCall;

 private:
  friend class CRecordingObject;

  COleVariant Answer(const std::string& cls, const std::string& path, WORD wFlags,
                     const std::vector<COleVariant>& args, int nExpectedArgs, const char* pszResultClass);
  void CheckFailure(const std::string& path);

  std::string m_strProgID;
  std::map<std::string, COleVariant> m_answers;
  std::map<std::string, std::pair<int, std::u16string>> m_failures;
  std::map<std::string, int> m_calls;
  std::shared_ptr<int> m_pLive = std::make_shared<int>(0);
  bool m_bFailStart = false;
  int m_nStarts = 0;
};
