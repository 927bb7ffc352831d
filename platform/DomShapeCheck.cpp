/*
 * Scans XML markup once, without building anything, and reports the first limit it passes. Run
 * looks for "<" and hands each construct to a skipper, which returns the position after it or
 * kNone to end the scan. kNone stands for a refusal as well as for unterminated markup; only a
 * refusal fills m_error, so the parser judges the rest. Positions are in units that At decodes,
 * which lets the same code read single-byte and UTF-16 text.
 */
#include "platform/DomShapeCheck.h"

#include <cstddef>

namespace {

constexpr size_t kNone = size_t(-1);

enum class UNIT_FORM { Byte, Utf16Le, Utf16Be };

UNIT_FORM FormOf(std::string_view bytes) {
  const auto starts = [bytes](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
  using namespace std::string_view_literals;
  // Without a mark, a "<" beside a zero byte shows the order; text that begins otherwise is read
  // byte by byte.
  if (starts("\xFF\xFE"sv) || starts("<\0"sv)) return UNIT_FORM::Utf16Le;
  if (starts("\xFE\xFF"sv) || starts("\0<"sv)) return UNIT_FORM::Utf16Be;
  return UNIT_FORM::Byte;
}

// One pass over the markup; positions count units of the text's form.
class CShapeScan {
 public:
  // Only a view is kept, so the bytes must outlive the scan. In UTF-16 an odd last byte is left
  // out: 7 bytes make 3 units.
  CShapeScan(std::string_view bytes, UNIT_FORM form, const DOM_SHAPE_LIMITS& limits)
      : m_bytes(bytes),
        m_form(form),
        m_nSize(form == UNIT_FORM::Byte ? bytes.size() : bytes.size() / 2),
        m_limits(limits) {}

  DOM_SHAPE_ERROR Run();

 private:
  char16_t At(size_t i) const {
    // The unsigned step keeps bytes from 0x80 up from being sign-extended.
    const auto byte = [this](size_t k) { return char16_t(static_cast<unsigned char>(m_bytes[k])); };
    switch (m_form) {
      // The bytes 3C 00 give 0x3C, "<", in this order; the next case reads the same from 00 3C.
      case UNIT_FORM::Utf16Le: return char16_t(byte(2 * i) | byte(2 * i + 1) << 8);
      case UNIT_FORM::Utf16Be: return char16_t(byte(2 * i) << 8 | byte(2 * i + 1));
      default: return byte(i);
    }
  }
  bool Matches(size_t at, std::string_view ascii) const {
    // Keeps At within the text, since it has no bounds check of its own.
    if (at + ascii.size() > m_nSize) return false;
    for (size_t k = 0; k < ascii.size(); ++k)
      if (At(at + k) != char16_t(ascii[k])) return false;
    return true;
  }
  // The position just after the next ascii at or after from, or kNone.
  size_t After(size_t from, std::string_view ascii) const {
    for (size_t i = from; i < m_nSize; ++i)
      if (Matches(i, ascii)) return i + ascii.size();
    return kNone;
  }
  static bool IsSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  size_t SkipDeclaration(size_t at);
  size_t SkipStartTag(size_t at);
  size_t SkipQuoted(size_t at) const;
  void Fail(size_t at, std::u16string reason);

  std::string_view m_bytes;
  UNIT_FORM m_form;
  size_t m_nSize;
  DOM_SHAPE_LIMITS m_limits;
  int m_nDepth = 0;
  long m_nElements = 0;
  long m_nNodes = 0;
  int m_nDefaulted = 0;
  DOM_SHAPE_ERROR m_error;
};

void CShapeScan::Fail(size_t at, std::u16string reason) {
  LONG line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < at && i < m_nSize; ++i)
    if (At(i) == '\n') ++line, lineStart = i + 1;
  m_error = DOM_SHAPE_ERROR{line, LONG(at - lineStart + 1), std::move(reason)};
}

// A quoted value starting at its quote; the position after its closing quote, or kNone.
size_t CShapeScan::SkipQuoted(size_t at) const {
  const char16_t quote = At(at);
  for (size_t i = at + 1; i < m_nSize; ++i)
    if (At(i) == quote) return i + 1;
  return kNone;
}

// "<!DOCTYPE ...>" with its internal subset: an attribute declared there with a default value
// is added to every element it names, so the values count against their own bound.
size_t CShapeScan::SkipDeclaration(size_t at) {
  int brackets = 0;
  for (size_t i = at + 2; i < m_nSize;) {
    const char16_t c = At(i);
    // Quoted text is skipped whole, so a ">" or "]" inside it ends nothing. Only values within the
    // brackets count, entity values included; the identifiers before "[" do not.
    if (c == '"' || c == '\'') {
      if (brackets > 0 && ++m_nDefaulted > m_limits.nDefaultedValues) {
        Fail(i, u"The document type declares too many values.");
        return kNone;
      }
      i = SkipQuoted(i);
      if (i == kNone) return kNone;
      continue;
    }
    // An apostrophe in a comment would otherwise open a quoted value.
    if (brackets > 0 && Matches(i, "<!--")) {
      i = After(i + 4, "-->");
      if (i == kNone) return kNone;
      continue;
    }
    // Inside the brackets each inner declaration has its own ">", so only one outside them ends
    // the document type.
    if (c == '[') ++brackets;
    else if (c == ']') --brackets;
    else if (c == '>' && brackets <= 0) return i + 1;
    ++i;
  }
  return kNone;
}

// An element's start tag: an attribute is a name followed by "=" and a quoted value.
size_t CShapeScan::SkipStartTag(size_t at) {
  // An element counts both as a node and as an element. With the default limits, <a b="1" c="2">
  // adds three nodes, one element and one level of depth.
  if (++m_nNodes > m_limits.nNodes || ++m_nElements > m_limits.nElements) {
    Fail(at, u"The document has too many elements and attributes.");
    return kNone;
  }
  int attributes = 0;
  for (size_t i = at + 1; i < m_nSize;) {
    const char16_t c = At(i);
    if (c == '>') {
      // A tag ending in "/>" has no end tag to lower the depth again, so it does not raise it.
      // With a limit of 257, the 258th open element is refused.
      if (At(i - 1) != '/' && ++m_nDepth > m_limits.nDepth) {
        Fail(at, u"The elements are nested too deeply.");
        return kNone;
      }
      return i + 1;
    }
    if (c == '<') return i;  // unclosed: the parser says so
    ++i;
    // Attributes are counted by "=" alone; one within a value is not seen, as the value is skipped
    // below.
    if (c != '=') continue;
    if (++attributes > m_limits.nAttributes) {
      Fail(at, u"An element has too many attributes.");
      return kNone;
    }
    if (++m_nNodes > m_limits.nNodes) {
      Fail(at, u"The document has too many elements and attributes.");
      return kNone;
    }
    while (i < m_nSize && IsSpace(At(i))) ++i;
    // Skipping the value also keeps a ">" in it from ending the tag.
    if (i < m_nSize && (At(i) == '"' || At(i) == '\'')) i = SkipQuoted(i);
    if (i == kNone) return kNone;
  }
  return kNone;
}

DOM_SHAPE_ERROR CShapeScan::Run() {
  size_t i = 0;
  while (i != kNone && i < m_nSize) {
    if (At(i) != '<') {
      ++i;
      continue;
    }
    // Comments and CDATA also begin with "<!", so they are tested before declarations. Their
    // content is jumped over, and markup in it counts towards no limit.
    if (Matches(i, "<!--")) i = After(i + 4, "-->");
    else if (Matches(i, "<![CDATA[")) i = After(i + 9, "]]>");
    else if (Matches(i, "<?")) i = After(i + 2, "?>");
    else if (Matches(i, "<!")) i = SkipDeclaration(i);
    else if (Matches(i, "</")) {
      // Undoes the level that SkipStartTag added at the matching start tag.
      --m_nDepth;
      i = After(i + 2, ">");
    } else {
      i = SkipStartTag(i);
    }
  }
  return m_error;
}

}  // namespace

DOM_SHAPE_ERROR CheckXmlShape(std::string_view bytes, const DOM_SHAPE_LIMITS& limits) {
  return CShapeScan(bytes, FormOf(bytes), limits).Run();
}
