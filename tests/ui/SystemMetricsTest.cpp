#include <gtest/gtest.h>

#include "ui/SystemMetrics.h"

// Under the offscreen platform the values are fixed, so drawings made there repeat.
TEST(SystemMetrics, FixedOffscreenAndZeroOutsideTheLists) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(160, 160, 160));
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT + 1), 0u);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL + 1), 0);
  LOGFONTA lf{};
  GetMenuLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_NE(lf.lfFaceName[0], '\0');
}
