#pragma once
// The automation servers the process knows, by ProgID. A class with no server is not
// registered, and creating it fails.

#include <functional>
#include <memory>
#include <string>

#include "platform/WinTypes.h"

class CDispatchObject;

// Makes a new application object; null or a COleDispatchException when it cannot start.
using DISPATCH_FACTORY = std::function<std::shared_ptr<CDispatchObject>()>;

class CDispatchRegistry {
 public:
  static void Register(const std::string& progID, DISPATCH_FACTORY factory);
  static void Revoke(const std::string& progID);
  static BOOL IsRegistered(const std::string& progID);
  // Null when the class is not registered or its server does not start.
  static std::shared_ptr<CDispatchObject> Create(const std::string& progID);
};
