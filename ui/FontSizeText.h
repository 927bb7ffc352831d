#pragma once
// The rule by which size boxes read a point size: "10", "10." and "10.5" (also "9pt", "+10")
// within 1 to 900 points, in 0.01 mm.

#include <string>

// The height of the size text in 0.01 mm; false, *pHeight untouched, for any other text.
bool ParseSize(const std::string& text, int* pHeight);
