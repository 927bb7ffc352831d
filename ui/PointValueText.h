#pragma once
// The rules by which the formatting dialogs read their texts: point values of spacings, the
// line width of a table, and the decimal stepping of a spin beside an edit.

#include <string>

// "N" or "N.d" with N from 0 to 10, only the first character after the "." counting, in
// 0.01 mm (at most 385); false, *pHeight untouched, for a whole part outside 0..10.
bool ParsePointValue(const std::string& text, int* pHeight);

enum class LineWidthText {
  Valid,
  Refused,    // a whole part outside 0..10 or a width of 0: a message
  Unsettled,  // a fraction other than ".5": no message
};

// "N", "N." or "N.5" with N from 0 to 10, in 0.01 mm.
LineWidthText ParseLineWidth(const std::string& text, int* pWidth);

// The spin's step for a text with a "." (5.5 goes up to 6 and down to 5): true with the new
// whole number when it lies in nMin..nMax; false leaves the step to the spin.
bool StepDecimal(const std::string& text, int nDelta, int nMin, int nMax, int* pNew);
