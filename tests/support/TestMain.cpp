#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Each layout pass that looks only at the children noted checks itself against a look at
  // every child: a missed notice ends the test program.
  setenv("QR_CHECK_LAYOUT_NOTICES", "1", 1);
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
