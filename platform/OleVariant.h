#pragma once
// A VARIANT of the automation calls: 4-byte integers, floats, doubles, booleans, strings,
// dispatch objects, empty and "missing" (an omitted optional argument). The raw type stays
// visible; the conversions raise COleDispatchException for a value they cannot convert.

#include <memory>
#include <string>

#include "platform/WinTypes.h"

class CDispatchObject;

using VARTYPE = WORD;
using SCODE = LONG;
using DISPID = LONG;

enum : VARTYPE { VT_EMPTY = 0, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_BSTR = 8, VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11 };

constexpr SCODE DISP_E_UNKNOWNNAME = SCODE(0x80020006);
constexpr SCODE DISP_E_TYPEMISMATCH = SCODE(0x80020005);
constexpr SCODE DISP_E_PARAMNOTFOUND = SCODE(0x80020004);
constexpr SCODE DISP_E_OVERFLOW = SCODE(0x8002000A);
constexpr SCODE DISP_E_EXCEPTION = SCODE(0x80020009);
constexpr SCODE DISP_E_BADPARAMCOUNT = SCODE(0x8002000E);
constexpr SCODE CO_E_CLASSSTRING = SCODE(0x800401F3);
constexpr SCODE E_FAIL = SCODE(0x80004005);

class COleVariant {
 public:
  COleVariant() = default;
  COleVariant(LONG value) : vt(VT_I4), lVal(value) {}
  COleVariant(float value) : vt(VT_R4), fltVal(value) {}
  COleVariant(double value) : vt(VT_R8), dblVal(value) {}
  COleVariant(std::u16string value) : vt(VT_BSTR), bstrVal(std::move(value)) {}
  COleVariant(const char16_t* psz) : vt(VT_BSTR), bstrVal(psz) {}
  COleVariant(std::shared_ptr<CDispatchObject> pDispatch) : vt(VT_DISPATCH), pdispVal(std::move(pDispatch)) {}

  static COleVariant Bool(BOOL bValue);
  // The value of an omitted optional argument.
  static COleVariant Missing();
  // A UTF-8 text as a string.
  static COleVariant FromUtf8(const std::string& text);

  BOOL IsMissing() const { return vt == VT_ERROR && scode == DISP_E_PARAMNOTFOUND; }
  // As a 4-byte integer: numbers rounded to even, booleans -1 or 0, texts of a whole number,
  // empty 0.
  LONG ToLong() const;
  // A dispatch object; anything else (a null object too) does not convert.
  std::shared_ptr<CDispatchObject> ToDispatch() const;
  // The type and value, as "i4:3", "bool:TRUE", "bstr:\"…\"", "missing".
  std::string Describe() const;

  bool operator==(const COleVariant& other) const;

  VARTYPE vt = VT_EMPTY;
  LONG lVal = 0;
  float fltVal = 0;
  double dblVal = 0;
  bool boolVal = false;
  SCODE scode = 0;
  std::u16string bstrVal;
  std::shared_ptr<CDispatchObject> pdispVal;
};
