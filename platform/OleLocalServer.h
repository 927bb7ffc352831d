#pragma once
// The link to an object server program registered for a class: each request is a hidden run
// of the program (OleHiddenRun.h) whose data then go to the item. Interactive verbs are refused
// until the server has windows of its own; no session outlives a request. The program is given,
// or it is the class's local server in the class store, looked up at each request.

#include <string>

#include "platform/OleServerLink.h"

class CClassStore;

class COleLocalServer : public COleServerLink {
 public:
  explicit COleLocalServer(std::string program, int nTimeoutMs = 10000)
      : m_strProgram(std::move(program)), m_nTimeoutMs(nTimeoutMs) {}
  // Runs the local server that the shared class store registers for the class.
  static COleLocalServer OfRegisteredClass(std::string className, int nTimeoutMs = 10000);

  // The program of the class's "LocalServer32", found through its "CLSID", without quotes or
  // arguments; empty when the class is not registered.
  static std::string RegisteredProgram(const CClassStore& store, const std::string& className);

  // OLEIVERB_HIDE refreshes the item's data, extent and picture from a hidden run.
  BOOL DoVerb(COleClientItem* pItem, LONG nVerb, CView* pView) override;
  void Close(COleClientItem*, OLECLOSE) override {}
  void Release(COleClientItem*) override {}
  DWORD GetMiscStatus(const std::string&, DVASPECT) override { return 0; }
  BOOL IsBlank(const COleClientItem* pItem) override;

  const std::string& GetLastError() const { return m_strError; }

 private:
  std::string Program() const;

  std::string m_strProgram;
  std::string m_strClassName;  // looked up in the class store when no program is given
  int m_nTimeoutMs;
  std::string m_strError;
};
