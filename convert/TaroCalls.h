#pragma once
// Short forms of the macro-command calls the Ichitaro writer makes.

#include <initializer_list>
#include <vector>

#include "platform/OleDispatchDriver.h"

inline COleVariant TaroLong(long value) { return COleVariant(LONG(value)); }
inline COleVariant TaroMissing() { return COleVariant::Missing(); }

inline COleVariant TaroCall(COleDispatchDriver& lib, const char* pszCommand, std::initializer_list<COleVariant> args = {}) {
  return lib.InvokeMethod(pszCommand, std::vector<COleVariant>(args));
}

inline LONG TaroGetLong(COleDispatchDriver& lib, const char* pszCommand) { return TaroCall(lib, pszCommand).ToLong(); }

// The cursor stands on a line of ordinary text.
inline BOOL TaroIsTextLine(COleDispatchDriver& lib) {
  const COleVariant type = TaroCall(lib, "GetLineType");
  return type.vt == VT_I4 && type.lVal == 1;
}

// The indent of the line after a paragraph break, in whole millimetres.
inline void TaroIndent(COleDispatchDriver& lib, int nHangingIndent) {
  TaroCall(lib, "Indent", {TaroLong(1), TaroLong(nHangingIndent > 0 ? nHangingIndent / 100 : 0), TaroLong(0), TaroLong(0),
                           TaroLong(0), TaroLong(1)});
}
