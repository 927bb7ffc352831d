#include "ui/PointText.h"

#include "model/Units.h"
#include "platform/WinTypes.h"

int LeadingInteger(const std::string& text, int nCap) {
  size_t i = 0;
  bool bNegative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) bNegative = text[i++] == '-';
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value <= nCap) value = value * 10 + (text[i] - '0');
  }
  return bNegative ? -value : value;
}

bool HalfPointsToHimetric(const std::string& text, size_t dot, int points, int* pValue) {
  int value = MulDiv(points, 2540, 72);
  if (dot != std::string::npos) {
    const std::string fraction = text.substr(dot + 1);
    // The half point as the sheet reads "N.5pt" back, so that a size set here is saved and
    // reopened as the same height.
    if (fraction == "5")
      value = PointsToHimetric(points, 5);
    else if (!fraction.empty())
      return false;
  }
  *pValue = value;
  return true;
}
