#include "ui/FontSizeText.h"

#include "platform/WinTypes.h"

namespace {

constexpr int kMaxPoints = 900;

// The leading decimal integer after an optional sign, as the C library reads it; 0 when the
// text starts with none. Digits past the largest size only keep it out of range.
int LeadingInteger(const std::string& text) {
  size_t i = 0;
  bool bNegative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) bNegative = text[i++] == '-';
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value <= kMaxPoints) value = value * 10 + (text[i] - '0');
  }
  return bNegative ? -value : value;
}

}  // namespace

bool ParseSize(const std::string& text, int* pHeight) {
  const size_t dot = text.find('.');
  if (dot == 0) return false;
  const int points = LeadingInteger(dot == std::string::npos ? text : text.substr(0, dot));
  if (points < 1 || points > kMaxPoints) return false;
  int height = MulDiv(points, 2540, 72);
  if (dot != std::string::npos) {
    const std::string fraction = text.substr(dot + 1);
    if (fraction == "5")
      height += MulDiv(5, 2540, 72) / 10;
    else if (!fraction.empty())
      return false;
  }
  *pHeight = height;
  return true;
}
