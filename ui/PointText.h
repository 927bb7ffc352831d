#pragma once
// Pieces shared by the rules that read point texts.

#include <string>

// The leading decimal integer after an optional sign, as the C library reads it; 0 when the
// text starts with none. Digits past nCap only keep it out of range.
int LeadingInteger(const std::string& text, int nCap);

// The points of "N", "N." or "N.5" in 0.01 mm, dot being where the "." stands, as the sheet
// reads them ("10.5" is 371); false for any other fraction.
bool HalfPointsToHimetric(const std::string& text, size_t dot, int points, int* pValue);
