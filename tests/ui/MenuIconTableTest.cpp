/*
 * Checks the table that maps command ids to icons: lookup with duplicate ids, replacing an icon,
 * and the limit of 512 entries. Entries keep the order in which they were appended.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "ui/MenuIconTable.h"

namespace {

// One solid colour, so a single pixel tells which icon came back.
QImage Icon(QRgb color) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

}  // namespace

TEST(MenuIconTableTest, LooksUpTheFirstEntryOfAnId) {
  CMenuIconTable table;
  ASSERT_TRUE(table.Append(100, QImage()));
  ASSERT_TRUE(table.Append(200, Icon(0xFF0000FF)));
  ASSERT_TRUE(table.Append(100, Icon(0xFFFF0000)));
  EXPECT_EQ(table.FindEntry(100), 0);
  EXPECT_EQ(table.FindEntry(200), 1);
  EXPECT_EQ(table.FindEntry(300), -1);
  // The first entry of 100 has no icon: the icon comes from the first one that has.
  ASSERT_NE(table.GetIcon(100), nullptr);
  EXPECT_EQ(table.GetIcon(100)->pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(table.GetIcon(300), nullptr);
  // Unused entries hold id 0 and answer nothing.
  EXPECT_EQ(table.FindEntry(0), -1);
}

TEST(MenuIconTableTest, SetIconReplacesOnlyAnAppendedId) {
  CMenuIconTable table;
  table.Append(100, Icon(0xFF0000FF));
  // SetIcon() hands back the icon it replaces. For an unknown id it gives a null image and adds no
  // entry.
  const QImage previous = table.SetIcon(100, Icon(0xFF00FF00));
  EXPECT_EQ(previous.pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(table.GetIcon(100)->pixel(0, 0), 0xFF00FF00u);

  EXPECT_TRUE(table.SetIcon(555, Icon(0xFFFFFFFF)).isNull());
  EXPECT_EQ(table.GetIcon(555), nullptr);
  EXPECT_EQ(table.FindEntry(555), -1);
  EXPECT_EQ(table.GetCount(), 1);
}

TEST(MenuIconTableTest, RefusesTheAppendBeyondFiveHundredTwelve) {
  CMenuIconTable table;
  // Ids start at 1 because 0 marks an unused entry. The 512th append lands at index 511, and the
  // next leaves the table unchanged.
  for (UINT nID = 1; nID <= 512; ++nID) ASSERT_TRUE(table.Append(nID, Icon(0xFF000000)));
  EXPECT_FALSE(table.Append(513, Icon(0xFF000000)));
  EXPECT_EQ(table.GetCount(), 512);
  EXPECT_EQ(table.FindEntry(513), -1);
  EXPECT_EQ(table.GetIcon(513), nullptr);
  EXPECT_EQ(table.FindEntry(512), 511);
}
