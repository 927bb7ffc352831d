/*
 * Checks how text is broken into lines for a given width and how many of those lines are drawn
 * into a rectangle. Widths and heights are measured on the recording device context itself, so the
 * cases do not depend on a real font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingBackend.h"
#include "ui/WordWrapText.h"

// The fake metrics give Latin characters half the width of ideographs.
TEST(WordWrapText, BreaksAfterSpacesBetweenIdeographsAndAtLineEnds) {
  CRecordingDC dc;
  const int narrow = dc.GetTextExtent(u"a").cx;
  struct CASE {
    std::u16string text;
    int widthInNarrow;
    std::vector<std::u16string> lines;
  };
  // Widths count narrow characters, and an ideograph takes two: "ab漢" fills 4 exactly and still
  // fits. Spaces at a break are dropped, however many there are. A CR LF pair ends one line, two
  // LFs leave an empty line between, and empty text still gives one line.
  const CASE cases[] = {
      {u"aa bb cc", 5, {u"aa bb", u"cc"}},
      {u"aa bb cc", 4, {u"aa", u"bb", u"cc"}},
      {u"aa   bb", 3, {u"aa", u"bb"}},
      // A word wider than the line stays whole.
      {u"abcdefgh ij", 4, {u"abcdefgh", u"ij"}},
      {u"漢字かな", 4, {u"漢字", u"かな"}},
      {u"ab漢字", 4, {u"ab漢", u"字"}},
      {u"a\r\nb\n\nc", 20, {u"a", u"b", u"", u"c"}},
      {u"", 4, {u""}},
  };
  for (const CASE& c : cases) {
    std::vector<std::u16string> lines;
    for (std::u16string_view line : CWordWrapText::BreakLines(dc, c.text, c.widthInNarrow * narrow)) {
      lines.emplace_back(line);
    }
    EXPECT_EQ(lines, c.lines) << c.widthInNarrow;
  }
}

TEST(WordWrapText, LinesBelowTheRectangleAreNotDrawn) {
  CRecordingDC dc;
  const int line = dc.GetTextExtent(u"").cy;
  // Wide enough for one word and two lines high, so two of the four lines are left out.
  const CRect rect(0, 0, dc.GetTextExtent(u"aa").cx, 2 * line);
  CWordWrapText::Draw(&dc, u"aa bb cc dd", rect, CWordWrapText::ALIGN_CENTER);
  EXPECT_EQ(dc.Recorder().Calls().size(), 2u);
}
