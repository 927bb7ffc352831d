/*
 * Reads an installed program's version text and places it between a minimum and a new version.
 * CompareVersion gets the text from QueryString, which keeps the version block after the first
 * successful load, and ParseVersionNumber turns the first two fields into the hundredths that are
 * compared.
 */
#include "patcher/FileVersionReader.h"

#include <algorithm>

#include "patcher/PatchError.h"

namespace {

// Like atoi (leading blanks, a sign, the digits up to the first other character), with the
// value held at a bound instead of overflowing.
long long ParseField(const std::string& text, size_t at, size_t end) {
  constexpr long long kBound = 1000000000;
  while (at < end && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < end && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long value = 0;
  // Clamping after each digit keeps value * 10 far inside long long, so a digit run of any length
  // ends at the bound.
  for (; at < end && text[at] >= '0' && text[at] <= '9'; ++at) value = std::min(value * 10 + (text[at] - '0'), kBound);
  return negative ? -value : value;
}

}  // namespace

std::string CFileVersionReader::QueryString(const std::string& name) {
  if (!m_bLoaded) {
    auto values = ReadVersionNote(m_path);
    // A failed load leaves m_bLoaded false, so the next query reads the file again.
    if (!values) return {};
    m_values = std::move(*values);
    m_bLoaded = true;
  }
  for (const auto& [key, value] : m_values)
    if (key == name) return value;
  return {};
}

int CFileVersionReader::CompareVersion(int nMinimum, int nNew) {
  const std::string text = QueryString("FileVersion");
  if (text.empty()) throw PatchError(PatchError::VERSION_UNREADABLE);
  const long long version = ParseVersionNumber(text);
  // With minimum 200 and new 210, 190 gives 1, 205 gives 0 and 210 gives 2.
  if (version < nMinimum) return version < nNew ? 1 : 2;
  return version < nNew ? 0 : 2;
}

char FindVersionSeparator(const std::string& text) {
  if (text.find('.') != std::string::npos) return '.';
  if (text.find(',') != std::string::npos) return ',';
  return 0;
}

long long ParseVersionNumber(const std::string& text) {
  const char separator = FindVersionSeparator(text);
  if (!separator) throw PatchError(PatchError::VERSION_UNREADABLE);
  const size_t first = text.find(separator);
  size_t second = text.find(separator, first + 1);
  // With one separator the second field runs to the end of the text: "2.10" still gives 210.
  if (second == std::string::npos) second = text.size();
  return ParseField(text, 0, first) * 100 + ParseField(text, first + 1, second);
}
