/*
 * Resolves a dotted member path against the held automation object and calls its last member. The
 * public calls differ in the flag they pass to Invoke, which walks the path and turns each part
 * into a member number. Intermediate objects live just as long as the walk needs them.
 */
#include "platform/OleDispatchDriver.h"

#include <cctype>

#include "platform/DispatchObject.h"
#include "platform/DispatchRegistry.h"
#include "platform/OleDispatchException.h"

namespace {

BOOL IsMemberNumber(std::string_view name) {
  // At most nine digits, so the largest, 999999999, fits a 32-bit number and the conversion cannot
  // overflow. An empty part is looked up as a name.
  if (name.empty() || name.size() > 9) return FALSE;
  for (char c : name)
    if (!std::isdigit(static_cast<unsigned char>(c))) return FALSE;
  return TRUE;
}

DISPID MemberId(CDispatchObject& object, std::string_view name) {
  if (IsMemberNumber(name)) return DISPID(std::stol(std::string(name)));
  return object.GetIDOfName(std::string(name));
}

}  // namespace

BOOL COleDispatchDriver::CreateDispatch(const std::string& progID) {
  m_lpDispatch = CDispatchRegistry::Create(progID);
  return m_lpDispatch != nullptr;
}

void COleDispatchDriver::Flush() {
  if (m_lpDispatch) m_lpDispatch->Flush();
}

COleVariant COleDispatchDriver::GetProperty(std::string_view path, const std::vector<COleVariant>& args) {
  return Invoke(path, DISPATCH_PROPERTYGET, args);
}

void COleDispatchDriver::SetProperty(std::string_view path, const COleVariant& value, std::vector<COleVariant> args) {
  // args is taken by value, so the caller's list does not grow.
  args.push_back(value);
  Invoke(path, DISPATCH_PROPERTYPUT, args);
}

COleVariant COleDispatchDriver::InvokeMethod(std::string_view path, const std::vector<COleVariant>& args) {
  return Invoke(path, DISPATCH_METHOD, args);
}

// Every part but the last is a property that must give an object.
COleVariant COleDispatchDriver::Invoke(std::string_view path, WORD wFlags, const std::vector<COleVariant>& args) {
  if (!m_lpDispatch) throw COleDispatchException(E_FAIL);
  // A second owner: the object stays alive during the call even if the driver is released
  // meanwhile.
  std::shared_ptr<CDispatchObject> object = m_lpDispatch;
  size_t dot;
  // For "ActiveWindow.ActivePane.Selection" the loop gets ActiveWindow, then ActivePane from it;
  // "Selection" remains for the caller's flag and arguments.
  while ((dot = path.find('.')) != std::string_view::npos) {
    const DISPID id = MemberId(*object, path.substr(0, dot));
    object = object->Invoke(id, DISPATCH_PROPERTYGET, {}).ToDispatch();
    path.remove_prefix(dot + 1);
  }
  return object->Invoke(MemberId(*object, path), wFlags, args);
}
