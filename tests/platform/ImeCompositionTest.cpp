#include <gtest/gtest.h>

#include <QTextCharFormat>

#include <climits>

#include "platform/ImeComposition.h"

namespace {

using A = QInputMethodEvent::Attribute;

QTextCharFormat Underlined() {
  QTextCharFormat format;
  format.setFontUnderline(true);
  return format;
}

}  // namespace

// The attributes come from another process: whatever their starts and lengths, the runs and
// the cursor stay within the text.
TEST(ImeComposition, AttributesAreKeptWithinTheText) {
  struct CASE {
    const char* why;
    QList<A> attributes;
    int cursor;
    std::vector<std::pair<int, int>> runs;
  } cases[] = {
      {"no attributes: cursor at the end", {}, 4, {}},
      {"in range", {A(QInputMethodEvent::TextFormat, 1, 2, Underlined()), A(QInputMethodEvent::Cursor, 1, 1)}, 1, {{1, 2}}},
      {"past the end", {A(QInputMethodEvent::TextFormat, 3, 9, Underlined()), A(QInputMethodEvent::Cursor, 40, 1)}, 4, {{3, 1}}},
      {"before the start", {A(QInputMethodEvent::TextFormat, -2, 3, Underlined()), A(QInputMethodEvent::Cursor, -5, 1)}, 0, {{0, 1}}},
      {"lengths at the limit", {A(QInputMethodEvent::TextFormat, INT_MAX, INT_MAX, Underlined()),
                                A(QInputMethodEvent::TextFormat, 2, INT_MAX, Underlined())}, 4, {{2, 2}}},
      {"empty, negative and formatless", {A(QInputMethodEvent::TextFormat, 1, 0, Underlined()),
                                          A(QInputMethodEvent::TextFormat, 1, -3, Underlined()),
                                          A(QInputMethodEvent::TextFormat, 0, 2, QVariant(7))}, 4, {}},
  };
  for (const CASE& c : cases) {
    CImeComposition composition;
    composition.Read(QInputMethodEvent(QStringLiteral("abcd"), c.attributes));
    EXPECT_EQ(composition.CursorPosition(), c.cursor) << c.why;
    std::vector<std::pair<int, int>> runs;
    for (const CImeComposition::RUN& run : composition.Runs()) runs.emplace_back(run.start, run.length);
    EXPECT_EQ(runs, c.runs) << c.why;
    LOGFONTA lf{};
    lf.lfHeight = -20;
    COMPOSITION_LAYOUT layout;
    for (bool bVertical : {false, true}) {
      ASSERT_TRUE(composition.Measure(lf, QPoint(100, 10), bVertical, &layout)) << c.why;
      EXPECT_TRUE(layout.box.adjusted(-2, -2, 2, 2).contains(composition.CursorRect(layout))) << c.why;
    }
  }
}
