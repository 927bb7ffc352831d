#pragma once
// An automation object: its members found by name, then invoked by number with their
// arguments in call order. Failures raise COleDispatchException.

#include <string>
#include <vector>

#include "platform/OleVariant.h"

enum : WORD { DISPATCH_METHOD = 1, DISPATCH_PROPERTYGET = 2, DISPATCH_PROPERTYPUT = 4 };

class CDispatchObject {
 public:
  virtual ~CDispatchObject() = default;
  // DISP_E_UNKNOWNNAME for a name the object does not have.
  virtual DISPID GetIDOfName(const std::string& name) = 0;
  // For a put, the value is the last argument.
  virtual COleVariant Invoke(DISPID dispid, WORD wFlags, const std::vector<COleVariant>& args) = 0;
  // Waits until every call made before is carried out, for a server that carries out calls
  // whose answer is not read without waiting for them; raises the failure of such a call.
  virtual void Flush() {}
};
