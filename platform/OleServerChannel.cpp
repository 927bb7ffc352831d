/*
 * Writes and parses the text lines that a container and its server exchange. The parsers split a
 * line at single spaces, demand an exact count of words and check each value by its own rule. They
 * fill the output only after every word has passed, so FALSE leaves the caller's struct as it was.
 * The formatters check nothing themselves.
 */
#include "platform/OleServerChannel.h"

#include <charconv>
#include <vector>

namespace {

// Two spaces in a row, or one at the end, give an empty word, so such lines fail the count or a
// word check. The views point into the line, which must outlive them.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
  std::vector<std::string_view> words;
  size_t start = 0;
  while (start <= line.size()) {
    const size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

BOOL ParseExtent(std::string_view text, LONG* pValue) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole word: "12x", "+5" and a value too large for int are refused, as
  // is 0.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0 || value > kOleMaxExtent) return FALSE;
  *pValue = value;
  return TRUE;
}

BOOL ParseCoordinate(std::string_view text, bool bSize, LONG* pValue) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return FALSE;
  // A size runs from 1 to 1048576, a position from -1048576 to 1048576, so left + width stays
  // within 2097152 and cannot overflow.
  if (bSize ? (value <= 0 || value > kOleMaxCoordinate) : (value < -kOleMaxCoordinate || value > kOleMaxCoordinate))
    return FALSE;
  *pValue = value;
  return TRUE;
}

}  // namespace

// The line carries width and height, not the far corner: left 10, top 20, right 110, bottom 70
// ends in "10 20 100 50".
std::string FormatOleRectEvent(const char* word, const RECT& rect) {
  return std::string(word) + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
         std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top);
}

BOOL ParseOleRectEvent(std::string_view line, const char* word, RECT* pRect) {
  if (!pRect || line.size() > kOleMaxLineLength) return FALSE;
  const std::vector<std::string_view> words = SplitSpaces(line);
  if (words.size() != 5 || words[0] != word) return FALSE;
  LONG left = 0, top = 0, width = 0, height = 0;
  if (!ParseCoordinate(words[1], false, &left) || !ParseCoordinate(words[2], false, &top) ||
      !ParseCoordinate(words[3], true, &width) || !ParseCoordinate(words[4], true, &height))
    return FALSE;
  *pRect = RECT{left, top, left + width, top + height};
  return TRUE;
}

std::string FormatOleDataEvent(const OLE_DATA_EVENT& event) {
  return "data " + event.nativeName + " " + std::to_string(event.extent.cx) + " " + std::to_string(event.extent.cy) +
         " " + event.pictureName;
}

BOOL IsBareFileName(std::string_view name) {
  // Refusing a leading dot rules out "." and ".."; the letters allowed below include no slash.
  if (name.empty() || name.size() > 64 || name.front() == '.') return FALSE;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_'))
      return FALSE;
  return TRUE;
}

BOOL ParseOleDataEvent(std::string_view line, OLE_DATA_EVENT* pEvent) {
  if (!pEvent || line.size() > kOleMaxLineLength) return FALSE;
  const std::vector<std::string_view> words = SplitSpaces(line);
  if (words.size() != 5 || words[0] != "data" || !IsBareFileName(words[1]) || !IsBareFileName(words[4])) return FALSE;
  OLE_DATA_EVENT event;
  if (!ParseExtent(words[2], &event.extent.cx) || !ParseExtent(words[3], &event.extent.cy)) return FALSE;
  event.nativeName = std::string(words[1]);
  event.pictureName = std::string(words[4]);
  *pEvent = event;
  return TRUE;
}

