/*
 * Checks the whole points before the first "." against 1 to 900, then leaves the fraction to
 * HalfPointsToHimetric; ".5", with nothing before the dot, fails.
 */
#include "ui/FontSizeText.h"

#include "ui/PointText.h"

namespace {

constexpr int kMaxPoints = 900;

}  // namespace

bool ParseSize(const std::string& text, int* pHeight) {
  const size_t dot = text.find('.');
  if (dot == 0) return false;
  const int points = LeadingInteger(dot == std::string::npos ? text : text.substr(0, dot), kMaxPoints);
  if (points < 1 || points > kMaxPoints) return false;
  return HalfPointsToHimetric(text, dot, points, pHeight);
}
