/*
 * Builds a sheet with a red picture, converts it to HTML and has headless Chromium take a
 * screenshot of the page. The data passes through files: the sheet XML in a temporary folder, then
 * the HTML and the PNG in the build folder. The picture counts as shown when more than 20 pixels
 * of the screenshot are red. The test runs once for each writing direction and is skipped where
 * chromium is not installed.
 */
#include <unistd.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "convert/HtmlConverter.h"
#include "tests/elements/SheetPages.h"
#include "tests/support/TestPaths.h"
#include "tests/xmlformat/RichSheet.h"
#include "xmlformat/SheetReader.h"
#include "xmlformat/SheetWriter.h"

namespace {

// The rich sheet's picture is pure red; nothing else on the sheet is.
int CountRedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The margins admit reds slightly changed by scaling: (230, 30, 30) counts, while a pale
      // edge pixel such as (255, 128, 128) does not.
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++count;
    }
  return count;
}

// The exported sheet as a real browser shows it; the screenshot stays in the build folder for
// a person to compare with the printed page.
class BrowserScreenshot : public ::testing::TestWithParam<int> {
 protected:
  // Runs even when an ASSERT ends the test body early, so the direction saved at construction
  // comes back for later tests.
  void TearDown() override { g_bVerticalWriting = m_bSavedVertical; }

  bool Screenshot(const QString& chromium, const std::string& html, const std::string& png) {
    // A profile of its own keeps the browser apart from one the user has running. It is deleted
    // when the function returns.
    QTemporaryDir profile;
    QStringList arguments{"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                          "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                          "--user-data-dir=" + profile.path(), "--window-size=900,1200",
                          "--screenshot=" + QString::fromStdString(png),
                          QUrl::fromLocalFile(QString::fromStdString(html)).toString()};
    // Chromium refuses to start as root with its sandbox on.
    if (geteuid() == 0) arguments.prepend("--no-sandbox");
    QProcess browser;
    browser.start(chromium, arguments);
    // Gives the browser two minutes. After a kill the second wait lets the process end before its
    // QProcess is destroyed.
    if (!browser.waitForFinished(120000)) {
      browser.kill();
      browser.waitForFinished();
      return false;
    }
    return browser.exitStatus() == QProcess::NormalExit && browser.exitCode() == 0;
  }

  const int m_bSavedVertical = g_bVerticalWriting;
  QTemporaryDir m_dir;
};

TEST_P(BrowserScreenshot, TheRichSheetShowsItsPicture) {
  const QString chromium = QStandardPaths::findExecutable("chromium");
  if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed";
  const int vertical = GetParam();
  const std::string stem = std::string("html-export-") + (vertical ? "vertical" : "horizontal");
  CEditPrint sheet;
  ASSERT_TRUE(CSheetReader().LoadDefaultPrint(&sheet, vertical));
  rich_sheet::FillRichSheet(sheet, m_dir.path());
  LayOutSheet(sheet, vertical);
  const std::string xml = m_dir.filePath("sheet.tmp").toStdString();
  ASSERT_TRUE(WriteSheetXml(&sheet, xml.c_str()));

  CHtmlConverter converter;
  ASSERT_TRUE(converter.Convert(xml));
  EXPECT_EQ(converter.IsVertical(), vertical);
  const std::string html = BuildPath(stem + ".htm");
  ASSERT_TRUE(converter.Write(html, TRUE));

  const std::string png = BuildPath(stem + ".png");
  // The build folder keeps its files between runs. Without this, a browser that wrote nothing
  // could pass on the picture of an earlier run.
  std::remove(png.c_str());
  ASSERT_TRUE(Screenshot(chromium, html, png));
  const QImage shot(QString::fromStdString(png));
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(CountRedPixels(shot), 20) << "the red picture is on the page";
}

INSTANTIATE_TEST_SUITE_P(BothDirections, BrowserScreenshot, ::testing::Values(0, 1));

}  // namespace
