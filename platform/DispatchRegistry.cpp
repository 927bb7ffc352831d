/*
 * Keeps a process-wide map from ProgID to factory, which Create looks up and runs; registering a
 * ProgID again replaces its factory.
 */
#include "platform/DispatchRegistry.h"

#include <map>

#include "platform/DispatchObject.h"
#include "platform/OleDispatchException.h"

namespace {

std::map<std::string, DISPATCH_FACTORY>& Servers() {
  // Built on first use, so registration during static initialisation works too.
  static std::map<std::string, DISPATCH_FACTORY> servers;
  return servers;
}

}  // namespace

void CDispatchRegistry::Register(const std::string& progID, DISPATCH_FACTORY factory) {
  Servers()[progID] = std::move(factory);
}

void CDispatchRegistry::Revoke(const std::string& progID) { Servers().erase(progID); }

BOOL CDispatchRegistry::IsRegistered(const std::string& progID) { return Servers().count(progID) != 0; }

std::shared_ptr<CDispatchObject> CDispatchRegistry::Create(const std::string& progID) {
  auto it = Servers().find(progID);
  // An empty factory would throw std::bad_function_call if called.
  if (it == Servers().end() || !it->second) return nullptr;
  try {
    return it->second();
  } catch (const COleDispatchException&) {
    return nullptr;
  }
}
