#pragma once
// Holds one automation object and calls its members by name or number. A path such as
// "ActiveWindow.ActivePane.Selection" gets each property before its last member, which is then
// read, written or called; a part made of digits is a member number. Failures raise
// COleDispatchException; the object is released with the driver.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OleVariant.h"

class CDispatchObject;

class COleDispatchDriver {
 public:
  COleDispatchDriver() = default;
  explicit COleDispatchDriver(std::shared_ptr<CDispatchObject> pDispatch) : m_lpDispatch(std::move(pDispatch)) {}

  // FALSE when the class is not registered or does not start.
  BOOL CreateDispatch(const std::string& progID);
  void AttachDispatch(std::shared_ptr<CDispatchObject> pDispatch) { m_lpDispatch = std::move(pDispatch); }
  void ReleaseDispatch() { m_lpDispatch.reset(); }
  BOOL IsAttached() const { return m_lpDispatch != nullptr; }

  COleVariant GetProperty(std::string_view path, const std::vector<COleVariant>& args = {});
  // The value follows the arguments of an indexed property.
  void SetProperty(std::string_view path, const COleVariant& value, std::vector<COleVariant> args = {});
  COleVariant InvokeMethod(std::string_view path, const std::vector<COleVariant>& args = {});
  // A property or a method's result taken as a 4-byte integer or as an object.
  LONG GetLong(std::string_view path) { return GetProperty(path).ToLong(); }
  COleDispatchDriver GetDispatch(std::string_view path) { return COleDispatchDriver(GetProperty(path).ToDispatch()); }
  COleDispatchDriver InvokeForDispatch(std::string_view path, const std::vector<COleVariant>& args = {}) {
    return COleDispatchDriver(InvokeMethod(path, args).ToDispatch());
  }
  // See CDispatchObject::Flush; nothing without an object.
  void Flush();

  std::shared_ptr<CDispatchObject> m_lpDispatch;

 private:
  COleVariant Invoke(std::string_view path, WORD wFlags, const std::vector<COleVariant>& args);
};
