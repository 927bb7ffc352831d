#pragma once
// A quick look at the markup of untrusted XML before libxml2 parses it: libxml2 checks an
// element's attributes for duplicates pair by pair, so one element with a hundred thousand
// attributes takes minutes. Text whose shape is far beyond any sheet or passage is refused here
// in one linear pass, with where it stopped and why.

#include <string>
#include <string_view>

#include "platform/WinTypes.h"

struct DOM_SHAPE_LIMITS {
  int nAttributes;      // on one element, namespace declarations included
  int nDepth;           // elements open at once
  long nNodes;          // elements and attributes in the document
  long nElements;       // elements in the document
  int nDefaultedValues; // quoted values in the internal subset of a document type
};

// What every parse allows, far above the largest sheet: the work of a parse within these
// bounds stays linear in the size of the text, a second or two for the largest.
// The depth is libxml2's own bound, so that the readers' walks can follow what it accepts.
inline constexpr DOM_SHAPE_LIMITS kXmlShapeLimits{256, 257, 2000000, 2000000, 256};

// A file is not read beyond this: a package may unpack to far more than any sheet holds.
inline constexpr long long kXmlMaxFileBytes = 128LL << 20;

// The parse error's code for a refused shape: libxml2's internal error, as for its own limits.
inline constexpr LONG kXmlShapeErrorCode = 1;

struct DOM_SHAPE_ERROR {
  LONG nLine = 0;
  LONG nColumn = 0;
  std::u16string reason;  // empty when the shape is within the bounds
};

// The text as bytes in its own encoding: UTF-16 (either order, with or without its mark) is
// looked at in units of two bytes, every other encoding byte by byte, which finds the ASCII
// markup of UTF-8, Shift-JIS and the like. Malformed markup is left to the parser.
DOM_SHAPE_ERROR CheckXmlShape(std::string_view bytes, const DOM_SHAPE_LIMITS& limits = kXmlShapeLimits);
