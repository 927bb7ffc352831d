#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>

#include "model/Units.h"
#include "model/StringW.h"
#include "ui/FontSizeCombo.h"
#include "ui/FontSizeText.h"
#include "ui/PointValueText.h"

namespace {

int Points(int n) { return MulDiv(n, 2540, 72); }

}  // namespace

TEST(FontSizeTextTest, ReadsWholeAndHalfPointsUpToNineHundred) {
  const std::pair<const char*, int> valid[] = {
      {"10.5", 371}, {"10.", 353}, {"10", 353}, {"1.5", 53}, {"900", 31750}, {"1", 35},
      {"9pt", Points(9)}, {"+10", 353}, {"9pt.", Points(9)}, {"72", 2540}};
  for (const auto& [text, height] : valid) {
    int result = -1;
    EXPECT_TRUE(ParseSize(text, &result)) << text;
    EXPECT_EQ(result, height) << text;
  }
  const char* invalid[] = {"901", "9000", "0", ".5", "10.25", "10.4", "", "pt", "-10", "+", "10.5pt", "99999999999"};
  for (const char* text : invalid) {
    int result = 77;
    EXPECT_FALSE(ParseSize(text, &result)) << text;
    EXPECT_EQ(result, 77) << text;
  }
}

// A size set in the size box or a width in the table dialog is the height a file gives for
// the same points: text set to 10.5 points merges with text of the default 10.5 points, and
// a sheet reopens with the heights it was saved with.
TEST(FontSizeTextTest, SizesAreTheHeightsAFileReadsForThem) {
  for (int points = 1; points <= 900; ++points) {
    for (const char* fraction : {"", ".5"}) {
      const std::string text = std::to_string(points) + fraction;
      int height = 0;
      ASSERT_TRUE(ParseSize(text, &height)) << text;
      ASSERT_EQ(height, ParseLength(CStringW(QString::fromStdString(text + "pt").toStdU16String()))) << text;
      if (points > 10) continue;
      int width = 0;
      ASSERT_EQ(ParseLineWidth(text, &width), LineWidthText::Valid) << text;
      ASSERT_EQ(width, height) << text;
    }
  }
}

TEST(FontSizeComboTest, StartsWithTheSeventeenSizesAndNothingShown) {
  CFontSizeCombo combo;
  ASSERT_EQ(combo.count(), 17);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("8"));
  EXPECT_EQ(combo.itemText(3), QStringLiteral("10.5"));
  EXPECT_EQ(combo.itemText(16), QStringLiteral("72"));
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_TRUE(combo.currentText().isEmpty());
  EXPECT_EQ(combo.lineEdit()->maxLength(), 4);
  int height = 5;
  EXPECT_FALSE(combo.GetSize(&height));
  EXPECT_EQ(height, 5);
  // Running it again does not add the sizes twice.
  combo.InitSizeList();
  EXPECT_EQ(combo.count(), 17);
}

TEST(FontSizeComboTest, SetSizeSelectsOnlyAWholeMatch) {
  CFontSizeCombo combo;
  struct CASE {
    int height;
    int index;
    const char* shown;
  };
  const CASE cases[] = {{371, 3, "10.5"}, {353, 2, "10"},   {Points(13), -1, "13"}, {Points(1), -1, "1"},
                        {Points(2), -1, "2"}, {Points(4), -1, "4"}, {Points(7), -1, "7"}, {Points(72), 16, "72"}};
  for (const CASE& c : cases) {
    EXPECT_EQ(combo.SetSize(c.height), c.index) << c.height;
    EXPECT_EQ(combo.currentIndex(), c.index) << c.height;
    EXPECT_EQ(combo.currentText().toStdString(), c.shown);
    int height = 0;
    EXPECT_TRUE(combo.GetSize(&height));
    EXPECT_EQ(height, c.height);
  }
  // Selecting the selected item again keeps it.
  combo.SetSize(371);
  EXPECT_EQ(combo.SetSize(371), 3);
  // A size typed over the selected item, never entered, gives way to the item again.
  combo.lineEdit()->setText(QStringLiteral("13"));
  EXPECT_EQ(combo.SetSize(371), 3);
  EXPECT_EQ(combo.currentText(), QStringLiteral("10.5"));
  int height = 0;
  EXPECT_TRUE(combo.GetSize(&height));
  EXPECT_EQ(height, 371);
}

TEST(FontSizeComboTest, GetSizeReadsWhatWasTyped) {
  CFontSizeCombo combo;
  combo.setEditText(QStringLiteral("9pt"));
  int height = 0;
  EXPECT_TRUE(combo.GetSize(&height));
  EXPECT_EQ(height, Points(9));
  combo.setEditText(QStringLiteral("901"));
  EXPECT_FALSE(combo.GetSize(&height));
  EXPECT_EQ(height, Points(9));
}
