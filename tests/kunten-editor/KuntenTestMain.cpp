#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// The view's tests drive widgets, so the kunten editor's tests run under a widget application.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
