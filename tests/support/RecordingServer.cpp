/*
 * Plays an automation application for code that starts one through the dispatch registry. The
 * registered factory hands out a root object; objects look their members up by class and pass each
 * call to the server's Answer, which logs it, checks it and picks the result. A result may be
 * another object whose path extends the log names, so a chain of calls can be followed in one log.
 * Answers, failures and call counts are all keyed by that path.
 */
#include "tests/support/RecordingServer.h"

#include <gtest/gtest.h>

#include "platform/DispatchObject.h"
#include "platform/DispatchRegistry.h"
#include "platform/OleDispatchException.h"
#include "tests/support/AutomationMembers.h"

class CRecordingObject : public CDispatchObject {
 public:
  CRecordingObject(CRecordingServer* pServer, std::string cls, std::string path)
      : m_pServer(pServer), m_pLive(pServer->m_pLive), m_strClass(std::move(cls)), m_strPath(std::move(path)) {
    ++*m_pLive;
  }
  // Counts down through the object's own share of the counter, so releasing it works after the
  // server has ended; Invoke, in contrast, needs the server alive.
  ~CRecordingObject() override { --*m_pLive; }

  DISPID GetIDOfName(const std::string& name) override {
    const AUTOMATION_MEMBER* member = FindAutomationMember(m_strClass, name);
    if (!member) throw COleDispatchException(DISP_E_UNKNOWNNAME);
    return member->dispid;
  }

  COleVariant Invoke(DISPID dispid, WORD wFlags, const std::vector<COleVariant>& args) override {
    const AUTOMATION_MEMBER* member = FindAutomationMember(m_strClass, dispid);
    if (!member) throw COleDispatchException(DISP_E_UNKNOWNNAME);
    // The root object has an empty path, so its members log as "Visible"; SaveAs on the object at
    // "Documents.Add" logs as "Documents.Add.SaveAs".
    const std::string path = m_strPath.empty() ? member->pszName : m_strPath + "." + member->pszName;
    return m_pServer->Answer(m_strClass, path, wFlags, args, member->nArgs, member->pszResultClass);
  }

  // The server may be gone while a caller still holds one of its objects.
  CRecordingServer* m_pServer;
  std::shared_ptr<int> m_pLive;
  std::string m_strClass;
  std::string m_strPath;
};

namespace {

// The order decides for combined flags: a call marked as both method and property get is logged as
// "get".
const char* KindName(WORD wFlags) {
  if (wFlags & DISPATCH_PROPERTYPUT) return "put";
  if (wFlags & DISPATCH_PROPERTYGET) return "get";
  return "call";
}

std::string Arguments(const std::vector<COleVariant>& args) {
  std::string text;
  for (const COleVariant& arg : args) text += (text.empty() ? "" : ", ") + arg.Describe();
  return text;
}

}  // namespace

CRecordingServer::CRecordingServer(const std::string& progID) : m_strProgID(progID) {
  m_answers["TaroLibrary.GetLineType"] = COleVariant(LONG(1));
  m_answers["TaroLibrary.InsertPicture"] = COleVariant(LONG(1));
  // The factory captures this server, so the destructor has to revoke it. A start is counted
  // before the failure test, so Starts() includes failed ones.
  CDispatchRegistry::Register(progID, [this]() -> std::shared_ptr<CDispatchObject> {
    ++m_nStarts;
    if (m_bFailStart) return nullptr;
    return std::make_shared<CRecordingObject>(this, m_strProgID, std::string());
  });
}

CRecordingServer::~CRecordingServer() { CDispatchRegistry::Revoke(m_strProgID); }

void CRecordingServer::FailCall(const std::string& path, int nCall, const std::u16string& description) {
  // A path holds one planned failure; a second FailCall for it replaces the first.
  m_failures[path] = {nCall, description};
}

std::vector<std::string> CRecordingServer::Lines(const std::string& pathPrefix) const {
  std::vector<std::string> lines;
  for (const std::string& line : m_log)
    if (line.compare(0, pathPrefix.size(), pathPrefix) == 0) lines.push_back(line);
  return lines;
}

BOOL CRecordingServer::Logged(const std::string& line) const {
  for (const std::string& logged : m_log)
    if (logged == line) return TRUE;
  return FALSE;
}

void CRecordingServer::CheckFailure(const std::string& path) {
  // Gets, puts and calls of a path share one count, which runs from the server's creation and not
  // from FailCall. Only the call with exactly that number raises; those before and after it pass.
  const int nCall = ++m_calls[path];
  auto it = m_failures.find(path);
  if (it == m_failures.end() || it->second.first != nCall) return;
  if (it->second.second.empty()) throw COleDispatchException(E_FAIL);
  throw COleDispatchException(DISP_E_EXCEPTION, it->second.second);
}

COleVariant CRecordingServer::Answer(const std::string& cls, const std::string& path, WORD wFlags,
                                     const std::vector<COleVariant>& args, int nExpectedArgs,
                                     const char* pszResultClass) {
  m_log.push_back(path + " " + KindName(wFlags) + "(" + Arguments(args) + ")");
  if (m_onCall) m_onCall(m_log.back());
  // A put carries the new value as an extra argument, which is not counted: setting a plain
  // property passes one argument and counts as 0. A negative expected count turns the check off.
  const int nArgs = int(args.size()) - ((wFlags & DISPATCH_PROPERTYPUT) ? 1 : 0);
  if (nExpectedArgs >= 0 && nArgs != nExpectedArgs)
    ADD_FAILURE() << cls << ": " << path << " takes " << nExpectedArgs << " arguments, called with " << nArgs;
  // Comes after the logging, so a call that raises still leaves its line.
  CheckFailure(path);
  // The value put is not stored; a later get still gives the scripted answer.
  if (wFlags & DISPATCH_PROPERTYPUT) return COleVariant();
  auto answer = m_answers.find(path);
  // A scripted answer wins over the member's result class. Without one, each call makes a new
  // object, even for the same path.
  if (answer != m_answers.end()) return answer->second;
  if (pszResultClass) return COleVariant(std::make_shared<CRecordingObject>(this, pszResultClass, path));
  return COleVariant();
}
