/*
 * Turns list and heading numbers into Japanese label text. Each public formatter clears out, drops
 * negative numbers and then builds its text from the tables at the top. The katakana, letter and
 * circled-number styles share one table lookup, while kanji and full-width digits are built place
 * by place. The parenthesised styles run the plain formatter first and wrap its result, so an
 * empty result stays empty.
 */
#include "model/NumberFormat.h"

#include <string>

namespace {

constexpr char16_t kKanjiDigits[] = u"〇一二三四五六七八九十";
constexpr char16_t kFullWidthDigits[] = u"０１２３４５６７８９０";
// The last number stands at index 0 so that n % 20 finds every entry: 20 reads index 0 and 1 reads
// index 1. The katakana, letter and circled ideograph tables are laid out the same way.
constexpr char16_t kCircledNumbers[] = u"⑳①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲";
constexpr char16_t kKatakana[] =
    u"ンアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲ";
constexpr char16_t kLowerAlpha[] = u"ｚａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙ";
constexpr char16_t kUpperAlpha[] = u"ＺＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹ";
constexpr char16_t kCircledIdeographs[] = u"\u3289\u3280\u3281\u3282\u3283\u3284\u3285\u3286\u3287\u3288";

constexpr char16_t kKanjiZero = u'零';
constexpr char16_t kIdeographicSpace = u'\u3000';
constexpr char16_t kCircledZero = u'\u24EA';
constexpr char16_t kFiller = u'\u25CF';

// Entries of a table, without its terminating zero.
template <size_t N>
constexpr int TableSize(const char16_t (&)[N]) {
  return int(N - 1);
}

// The modulo lookup takes its period from the table size, so a character lost or added here would
// shift the labels.
static_assert(TableSize(kCircledNumbers) == 20 && TableSize(kKatakana) == 46);
static_assert(TableSize(kLowerAlpha) == 26 && TableSize(kUpperAlpha) == 26);
static_assert(TableSize(kCircledIdeographs) == 10 && TableSize(kKanjiDigits) == 11);

void PadLeft(CStringW& out, int width) {
  // Text already at or beyond the width is kept whole, never cut.
  if (out.GetLength() >= width) return;
  CStringW padded(std::u16string(size_t(width - out.GetLength()), kIdeographicSpace));
  padded += out;
  out = padded;
}

// 1 to 9999 with 千, 百 and 十; a leading one is left out before each of them.
void AppendKanjiGroup(int n, CStringW& out) {
  static constexpr struct { int unit; char16_t mark; } kUnits[] = {{1000, u'千'}, {100, u'百'}, {10, u'十'}};
  for (const auto& [unit, mark] : kUnits) {
    int digit = n / unit;
    // A digit of 1 writes the mark alone: 1203 becomes 千二百三, with nothing for the empty tens
    // place. Zero appends nothing at all, which AppendKanjiThousands relies on for its last group.
    if (digit > 1) out += kKanjiDigits[digit];
    if (digit > 0) out += mark;
    n %= unit;
  }
  if (n > 0) out += kKanjiDigits[n];
}

// A multiple of 1000 in groups of four digits with 億 and 万.
void AppendKanjiThousands(int n, CStringW& out) {
  static constexpr struct { int unit; char16_t mark; } kGroups[] = {{100000000, u'億'}, {10000, u'万'}};
  for (const auto& [unit, mark] : kGroups) {
    // The modulo keeps just the four digits of this group: 120003000 gives 1 for 億, 2000 for 万 and
    // leaves 3000, so 一億二千万三千.
    if (int group = n / unit % 10000; group > 0) {
      AppendKanjiGroup(group, out);
      out += mark;
    }
  }
  AppendKanjiGroup(n % 10000, out);
}

// 0 gives the zero mark, 1 to the table's size its entries (the last at index 0), then the filler.
template <size_t N>
void FormatFromTable(int n, const char16_t (&table)[N], char16_t zero, CStringW& out) {
  out.Empty();
  if (n < 0) return;
  if (n == 0)
    out = zero;
  else if (n <= TableSize(table))
    out = table[n % TableSize(table)];
  else
    out = kFiller;
}

void WrapInParentheses(CStringW& out) {
  // Keeps a negative number from becoming an empty pair of parentheses.
  if (out.IsEmpty()) return;
  CStringW wrapped(u'(');
  wrapped += out;
  wrapped += u')';
  out = wrapped;
}

}  // namespace

void FormatKanjiNumber(int n, CStringW& out, int width) {
  out.Empty();
  if (n < 0) return;
  // Only multiples of 1000 are written in full: 12000 gives 一万二千, while 1234 gives 二百三十四.
  if (n == 0)
    out = kKanjiZero;
  else if (n % 1000 != 0)
    AppendKanjiGroup(n % 1000, out);
  else
    AppendKanjiThousands(n, out);
  PadLeft(out, width);
}

void FormatFullWidthNumber(int n, CStringW& out, int width) {
  out.Empty();
  if (n < 0) return;
  n %= 1000;
  if (n >= 100) {
    out += kFullWidthDigits[n / 100];
    n %= 100;
  }
  // A zero in the tens place is written only after a hundreds digit: 105 gives １０５, but 1005 is
  // reduced to 5 and gives ５.
  if (n >= 10) {
    out += kFullWidthDigits[n / 10];
    n %= 10;
  } else if (!out.IsEmpty()) {
    out += kFullWidthDigits[0];
  }
  out += kFullWidthDigits[n];
  PadLeft(out, width);
}

void FormatCircledNumber(int n, CStringW& out) { FormatFromTable(n, kCircledNumbers, kCircledZero, out); }

void FormatParenNumber(int n, CStringW& out) {
  // Width 0 means no padding inside the parentheses.
  FormatFullWidthNumber(n, out, 0);
  WrapInParentheses(out);
}

void FormatCircledIdeograph(int n, CStringW& out) {
  out.Empty();
  if (n < 0) return;
  // There is no filler here: past ten the marks start over, so 11 shows the same mark as 1.
  out = n == 0 ? kCircledZero : kCircledIdeographs[n % TableSize(kCircledIdeographs)];
}

void FormatKatakanaNumber(int n, CStringW& out) { FormatFromTable(n, kKatakana, kIdeographicSpace, out); }

void FormatParenKatakana(int n, CStringW& out) {
  FormatKatakanaNumber(n, out);
  WrapInParentheses(out);
}

void FormatLowerAlphaNumber(int n, CStringW& out) { FormatFromTable(n, kLowerAlpha, kIdeographicSpace, out); }

void FormatParenLowerAlpha(int n, CStringW& out) {
  FormatLowerAlphaNumber(n, out);
  WrapInParentheses(out);
}

void FormatUpperAlphaNumber(int n, CStringW& out) { FormatFromTable(n, kUpperAlpha, kIdeographicSpace, out); }

void FormatParenUpperAlpha(int n, CStringW& out) {
  FormatUpperAlphaNumber(n, out);
  WrapInParentheses(out);
}
