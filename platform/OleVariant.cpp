/*
 * Builds variants whose tag vt says which value field counts, then converts, prints and compares
 * them by switching on that tag. Integer conversions round or parse first and check the range
 * before the cast. A value that does not convert ends in a COleDispatchException, so a caller
 * needs no separate check of the result.
 */
#include "platform/OleVariant.h"

#include <QString>

#include <cmath>
#include <limits>

#include "platform/OleDispatchException.h"

namespace {

LONG RoundToLong(double value) {
  const double rounded = std::nearbyint(value);
  // Ties go to even under the default rounding mode: 2.5 gives 2, 3.5 gives 4. The test is written
  // negated so that NaN, which fails both comparisons, also throws instead of reaching the cast.
  if (!(rounded >= double(std::numeric_limits<LONG>::min()) && rounded <= double(std::numeric_limits<LONG>::max())))
    throw COleDispatchException(DISP_E_OVERFLOW);
  return LONG(rounded);
}

LONG ParseLong(const std::u16string& text) {
  bool ok = false;
  // Parsing in 64 bits tells the two failures apart: "3000000000" parses and then overflows, while
  // "1.5" or an empty text is a type mismatch.
  const qlonglong value = QString::fromStdU16String(text).trimmed().toLongLong(&ok);
  if (!ok) throw COleDispatchException(DISP_E_TYPEMISMATCH);
  if (value < std::numeric_limits<LONG>::min() || value > std::numeric_limits<LONG>::max())
    throw COleDispatchException(DISP_E_OVERFLOW);
  return LONG(value);
}

// Seventeen significant digits keep different doubles apart in the text.
std::string Number(double value) { return QString::number(value, 'g', 17).toStdString(); }

}  // namespace

COleVariant COleVariant::Bool(BOOL bValue) {
  COleVariant v;
  v.vt = VT_BOOL;
  v.boolVal = bValue != 0;
  return v;
}

COleVariant COleVariant::Missing() {
  COleVariant v;
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

COleVariant COleVariant::FromUtf8(const std::string& text) {
  return COleVariant(QString::fromStdString(text).toStdU16String());
}

LONG COleVariant::ToLong() const {
  switch (vt) {
    case VT_EMPTY: return 0;
    case VT_I4: return lVal;
    case VT_R4: return RoundToLong(fltVal);
    case VT_R8: return RoundToLong(dblVal);
    case VT_BOOL: return boolVal ? -1 : 0;
    case VT_BSTR: return ParseLong(bstrVal);
    default: throw COleDispatchException(DISP_E_TYPEMISMATCH);
  }
}

std::shared_ptr<CDispatchObject> COleVariant::ToDispatch() const {
  if (vt != VT_DISPATCH || !pdispVal) throw COleDispatchException(DISP_E_TYPEMISMATCH);
  return pdispVal;
}

std::string COleVariant::Describe() const {
  switch (vt) {
    case VT_EMPTY: return "empty";
    case VT_I4: return "i4:" + std::to_string(lVal);
    case VT_R4: return "r4:" + Number(fltVal);
    case VT_R8: return "r8:" + Number(dblVal);
    case VT_BOOL: return boolVal ? "bool:TRUE" : "bool:FALSE";
    case VT_BSTR: return "bstr:\"" + QString::fromStdU16String(bstrVal).toStdString() + "\"";
    case VT_DISPATCH: return pdispVal ? "dispatch" : "dispatch:null";
    case VT_ERROR: return IsMissing() ? "missing" : "error:" + std::to_string(scode);
    default: return "vt:" + std::to_string(vt);
  }
}

bool COleVariant::operator==(const COleVariant& other) const {
  // Nothing is converted here: an i4 of 3 differs from an r8 of 3.
  if (vt != other.vt) return false;
  switch (vt) {
    case VT_I4: return lVal == other.lVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: return dblVal == other.dblVal;
    case VT_BOOL: return boolVal == other.boolVal;
    case VT_BSTR: return bstrVal == other.bstrVal;
    case VT_DISPATCH: return pdispVal == other.pdispVal;
    case VT_ERROR: return scode == other.scode;
    default: return true;
  }
}
