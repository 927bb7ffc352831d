#pragma once
// The members of the word processors' automation objects that the exports call, per object
// class: the argument count of a get or call (-1 when not fixed) and, for members that give an
// object, that object's class.

#include <string>

#include "platform/OleVariant.h"

struct AUTOMATION_MEMBER {
  const char* pszClass;
  const char* pszName;  // digits for a member known only by number
  int nArgs;
  const char* pszResultClass;  // null when the member gives a value
  DISPID dispid;
};

// Null when the class has no such member.
const AUTOMATION_MEMBER* FindAutomationMember(const std::string& cls, const std::string& name);
const AUTOMATION_MEMBER* FindAutomationMember(const std::string& cls, DISPID dispid);
