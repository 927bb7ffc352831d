#pragma once
// What a person looks for in a grid of a dialog: every column shows whole in the cell area,
// and each column has ink in it.

#include <QImage>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestImages.h"
#include "ui/SheetGrid.h"
#include "ui/SheetGridArea.h"

inline void ExpectEveryColumnShowsWithInk(CSheetGrid& grid, const std::string& name) {
  const QImage image = grid.GetArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int left = 0;
  for (int col = 0; col < grid.GetNumberCols(); ++col) {
    const int right = left + grid.GetColWidth(col);
    EXPECT_LE(right, image.width()) << name << ": column " << col << " is cut off";
    EXPECT_GT(DarkPixels(image, QRect(left, 0, right - left, image.height()), 160), 20) << name << ": column " << col;
    left = right;
  }
}
