#include "xmlformat/FoValueForms.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "model/Units.h"
#include "model/AttributeValues.h"
#include "platform/AnsiCodePage.h"

CStringW MillimetreText(LONG v) {
  CStringW text;
  text.Format(u"%dmm", int(WholeMillimetres(v)));
  return text;
}

CStringW HundredthsMillimetreText(LONG v) {
  CStringW text;
  text.Format(u"%d.%02dmm", int(v / 100), int(v % 100));
  return text;
}

namespace {

// Whole points, then one, then two fraction digits: the first text that reads back as v >= 0.
// Two digits always reach v, since a hundredth of a point is less than 0.01 mm.
CStringW ReadBackPoints(LONG v) {
  const int pt = int(int64_t(v) * 72 / 2540);
  CStringW text;
  for (int whole = pt; whole <= pt + 1; ++whole) {
    text.Format(u"%dpt", whole);
    if (ParseLength(text) == v) return text;
  }
  for (int tenths = 1; tenths < 10; ++tenths) {
    text.Format(u"%d.%dpt", pt, tenths);
    if (ParseLength(text) == v) return text;
  }
  for (int hundredths = 1; hundredths < 100; ++hundredths) {
    text.Format(u"%d.%02dpt", pt, hundredths);
    if (ParseLength(text) == v) return text;
  }
  return CStringW();
}

// The usual form when it reads back as v; otherwise points with as many fraction digits as
// it takes, so that a saved sheet reopens with the very lengths it was saved with.
CStringW KeepingValue(LONG v, const CStringW& usual) {
  if (ParseLength(usual) == v || v == INT_MIN) return usual;
  CStringW text = ReadBackPoints(v < 0 ? -v : v);
  if (text.IsEmpty()) return usual;
  return v < 0 ? CStringW(u"-") + text : text;
}

}  // namespace

CStringW SpacingPointsText(LONG v) {
  int pt = 0;
  int tenths = 0;
  HimetricToPoints(v, &pt, &tenths);
  CStringW text;
  if (tenths == 0)
    text.Format(u"%dpt", pt);
  else
    text.Format(u"%d.%dpt", pt, tenths);
  return KeepingValue(v, text);
}

CStringW HalfPointsText(LONG v) {
  const LONG magnitude = v == INT_MIN ? INT_MAX : (v < 0 ? -v : v);
  return KeepingValue(magnitude, SignedHalfPointsText(magnitude));
}

CStringW SignedHalfPointsText(LONG v) {
  CStringW text;
  FormatPoints(v, text);
  return text;
}

CStringW DecimalText(int v) {
  CStringW text;
  text.Format(u"%d", v);
  return text;
}

CStringW AnsiNameText(const char* name, size_t maxLength) {
  if (!name) return CStringW();
  size_t length = maxLength == std::string::npos ? std::strlen(name) : strnlen(name, maxLength);
  return CStringW(AnsiToWide(std::string_view(name, length)));
}

const char16_t* LineStyleName(LONG style) { return KeywordOf(g_LineStyleKeywords, style); }

const char16_t* NumberTypeName(LONG type) {
  if (type <= 0) return nullptr;
  const char16_t* name = KeywordOf(g_NumberStyleKeywords, type);
  return name ? name : u"";
}

const char16_t* BackgroundPatternName(LONG pattern) { return KeywordOf(g_BackgroundPatternKeywords, pattern); }

const char16_t* TextAlignName(LONG align) { return KeywordOf(g_TextAlignKeywords, align); }

const char16_t* FloatSideName(LONG side) { return KeywordOf(g_FloatSideKeywords, side); }

CStringW NumberFormatLetter(int code, int defaultCode) {
  if (code < 0 || code >= kNumberFormatCount || code == defaultCode) return CStringW();
  return CStringW(char16_t(u'a' + code));
}
