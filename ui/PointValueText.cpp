/*
 * Splits point texts at the first dot, checks the whole part against 0..10 and only then converts
 * to 0.01 mm, so a refused text leaves the output untouched. StepDecimal instead works on the
 * number as typed, without converting units.
 */
#include "ui/PointValueText.h"

#include <cmath>

#include "model/Units.h"
#include "ui/PointText.h"

namespace {

constexpr int kMaxPoints = 10;
// Digits stop counting once the value passes 100, so "99999" is read as 999: no overflow, and
// still refused as over 10.
constexpr int kDigitCap = kMaxPoints * 10;

// The whole part: before the ".", 0 when the "." comes first.
int WholePart(const std::string& text, size_t dot) {
  if (dot == 0) return 0;
  return LeadingInteger(dot == std::string::npos ? text : text.substr(0, dot), kDigitCap);
}

}  // namespace

bool ParsePointValue(const std::string& text, int* pHeight) {
  const size_t dot = text.find('.');
  const int points = WholePart(text, dot);
  if (points < 0 || points > kMaxPoints) return false;
  int tenths = 0;
  if (dot != std::string::npos && dot + 1 < text.size()) tenths = LeadingInteger(text.substr(dot + 1, 1), kDigitCap);
  *pHeight = PointsToHimetric(points, tenths);
  return true;
}

LineWidthText ParseLineWidth(const std::string& text, int* pWidth) {
  const size_t dot = text.find('.');
  const int points = WholePart(text, dot);
  if (points < 0 || points > kMaxPoints) return LineWidthText::Refused;
  int width = 0;
  if (!HalfPointsToHimetric(text, dot, points, &width)) return LineWidthText::Unsettled;
  if (width == 0) return LineWidthText::Refused;
  *pWidth = width;
  return LineWidthText::Valid;
}

bool StepDecimal(const std::string& text, int nDelta, int nMin, int nMax, int* pNew) {
  if (text.size() <= 1 || text.find('.') == std::string::npos) return false;
  const double value = ParseDecimal(text.c_str());
  // Truncation already takes a fraction off, so a downward step gives one back: 5.5 with nDelta -1
  // is 5 - 1 + 1 = 5.
  const int stepped = int(std::trunc(value)) + nDelta + (nDelta < 0 ? 1 : 0);
  if (stepped < nMin || stepped > nMax) return false;
  *pNew = stepped;
  return true;
}
