/*
 * Splits text at its line feeds, then fills lines greedily with units measured on the device
 * context, and draws the result line by line. The lines are views into the caller's text, not
 * copies, so that text must outlive them.
 */
#include "ui/WordWrapText.h"

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// Ideographs, kana and full-width forms may break on either side.
bool IsBreakable(char16_t c) { return c >= 0x2E80 && !IsSpace(c); }

std::u16string_view TrimEnd(std::u16string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<std::u16string_view> CWordWrapText::BreakLines(const CDC& dc, std::u16string_view text,
                                                           int width) {
  std::vector<std::u16string_view> lines;
  for (size_t start = 0;;) {
    const size_t end = text.find(u'\n', start);
    std::u16string_view paragraph = text.substr(start, end == std::u16string_view::npos ? end : end - start);
    // Drops the carriage return of a CR LF pair, so it is neither measured nor drawn.
    if (!paragraph.empty() && paragraph.back() == u'\r') paragraph.remove_suffix(1);
    BreakParagraph(dc, paragraph, width, &lines);
    if (end == std::u16string_view::npos) break;
    // A final line feed leaves an empty paragraph, so "a\n" gives two lines.
    start = end + 1;
  }
  return lines;
}

void CWordWrapText::BreakParagraph(const CDC& dc, std::u16string_view paragraph, int width,
                                   std::vector<std::u16string_view>* pLines) {
  size_t lineStart = 0;
  size_t lineEnd = 0;
  while (lineEnd < paragraph.size()) {
    const size_t unitEnd = UnitEnd(paragraph, lineEnd);
    const auto candidate = TrimEnd(paragraph.substr(lineStart, unitEnd - lineStart));
    // A line's first unit is taken whatever its width, so a long word gets a line and the loop
    // moves on. At 10 pixels a character and a width of 50, "ab cd ef" breaks into "ab cd" and
    // "ef".
    if (lineEnd > lineStart && dc.GetTextExtent(candidate).cx > width) {
      pLines->push_back(TrimEnd(paragraph.substr(lineStart, lineEnd - lineStart)));
      lineStart = lineEnd;
    }
    lineEnd = unitEnd;
  }
  // Runs for an empty paragraph too, which keeps blank lines.
  pLines->push_back(TrimEnd(paragraph.substr(lineStart)));
}

// A unit is a word with the spaces after it, or one ideograph with the spaces after it.
size_t CWordWrapText::UnitEnd(std::u16string_view text, size_t start) {
  // The start must lie inside the text; the result is then at least one further.
  size_t i = start;
  if (IsBreakable(text[i])) {
    ++i;
  } else {
    while (i < text.size() && !IsSpace(text[i]) && !IsBreakable(text[i])) ++i;
  }
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i;
}

void CWordWrapText::Draw(CDC* pDC, std::u16string_view text, const RECT& rect, ALIGN align) {
  const int lineHeight = pDC->GetTextExtent(u"").cy;
  int y = rect.top;
  for (std::u16string_view line : BreakLines(*pDC, text, rect.right - rect.left)) {
    // A line that starts above the bottom is still drawn, clipped if need be.
    if (y >= rect.bottom) break;
    const int lineWidth = pDC->GetTextExtent(line).cx;
    int x = rect.left;
    if (align == ALIGN_RIGHT) x = rect.right - lineWidth;
    // A line wider than the rectangle starts left of it and is clipped on both sides.
    if (align == ALIGN_CENTER) x = rect.left + (rect.right - rect.left - lineWidth) / 2;
    pDC->ExtTextOutW(x, y, ETO_CLIPPED, &rect, line.data(), int(line.size()));
    y += lineHeight;
  }
}
