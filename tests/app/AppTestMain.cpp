#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/desktop/VorelApp.h"

// The application's tests drive widgets, so they run under the application object itself;
// its profile, desktop files and caches (the office program's prepared profile) live in folders
// of their own.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir config;
  setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
  QTemporaryDir data;
  setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
  QTemporaryDir cache;
  setenv("XDG_CACHE_HOME", cache.path().toLocal8Bit().constData(), 1);
  CVorelApp app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
