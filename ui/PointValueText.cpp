#include "ui/PointValueText.h"

#include <cmath>

#include "elements/Units.h"

namespace {

constexpr int kMaxPoints = 10;

// The leading decimal integer after an optional sign, as the C library reads it; 0 when the
// text starts with none. Digits past the largest value only keep it out of range.
int LeadingInteger(const std::string& text) {
  size_t i = 0;
  bool bNegative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) bNegative = text[i++] == '-';
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value <= kMaxPoints * 10) value = value * 10 + (text[i] - '0');
  }
  return bNegative ? -value : value;
}

// The whole part: before the ".", 0 when the "." comes first.
int WholePart(const std::string& text, size_t dot) {
  if (dot == 0) return 0;
  return LeadingInteger(dot == std::string::npos ? text : text.substr(0, dot));
}

}  // namespace

bool ParsePointValue(const std::string& text, int* pHeight) {
  const size_t dot = text.find('.');
  const int points = WholePart(text, dot);
  if (points < 0 || points > kMaxPoints) return false;
  int tenths = 0;
  if (dot != std::string::npos && dot + 1 < text.size()) tenths = LeadingInteger(text.substr(dot + 1, 1));
  *pHeight = PointsToHimetric(points, tenths);
  return true;
}

LineWidthText ParseLineWidth(const std::string& text, int* pWidth) {
  const size_t dot = text.find('.');
  const int points = WholePart(text, dot);
  if (points < 0 || points > kMaxPoints) return LineWidthText::Refused;
  int width = MulDiv(points, 2540, 72);
  if (dot != std::string::npos) {
    const std::string fraction = text.substr(dot + 1);
    if (fraction == "5")
      width += MulDiv(5, 2540, 72) / 10;
    else if (!fraction.empty())
      return LineWidthText::Unsettled;
  }
  if (width == 0) return LineWidthText::Refused;
  *pWidth = width;
  return LineWidthText::Valid;
}

bool StepDecimal(const std::string& text, int nDelta, int nMin, int nMax, int* pNew) {
  if (text.size() <= 1 || text.find('.') == std::string::npos) return false;
  const double value = ParseDecimal(text.c_str());
  const int stepped = int(std::trunc(value)) + nDelta + (nDelta < 0 ? 1 : 0);
  if (stepped < nMin || stepped > nMax) return false;
  *pNew = stepped;
  return true;
}
