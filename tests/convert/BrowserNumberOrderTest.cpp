#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "tests/convert/HtmlFixture.h"

using namespace sheet_xml;

namespace {

// Set on the page's root once it is laid out: whether the question number's box comes before
// every float's box as the page reads, top to bottom then left to right, or on a vertical page
// right to left then top to bottom.
constexpr char kOrderScript[] = R"(<script>
window.addEventListener('load', () => {
  const floats = [...document.querySelectorAll('div[align]')];
  const number = floats[0].parentElement.querySelector(':scope > span').getBoundingClientRect();
  const vertical = getComputedStyle(floats[0].parentElement).writingMode.startsWith('vertical');
  const before = floats.map(f => f.getBoundingClientRect()).every(f => vertical
      ? number.bottom <= f.top + 1 || number.left >= f.right - 1
      : number.right <= f.left + 1 || number.bottom <= f.top + 1);
  document.documentElement.setAttribute('data-number-first', before ? 'yes' : 'no');
});
</script>)";

class BrowserNumberOrderTest : public html_export::HtmlExport, public ::testing::WithParamInterface<bool> {
 protected:
  // The exported page with the script added, as the browser leaves it once loaded.
  QString LaidOutPage(const QString& chromium) {
    QFile page(QString::fromStdString(OutPath("test.htm")));
    if (!page.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = page.readAll().mid(2);  // after the byte-order mark
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    text.replace("</html>", QString(kOrderScript) + "</html>");
    QFile scripted(QString::fromStdString(OutPath("scripted.htm")));
    if (!scripted.open(QIODevice::WriteOnly)) return {};
    scripted.write("\xEF\xBB\xBF" + text.toUtf8());
    scripted.close();
    QTemporaryDir profile;
    QStringList arguments{"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                          "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile.path(),
                          "--window-size=900,1200", "--dump-dom", QUrl::fromLocalFile(scripted.fileName()).toString()};
    if (geteuid() == 0) arguments.prepend("--no-sandbox");
    QProcess browser;
    browser.start(chromium, arguments);
    if (!browser.waitForFinished(120000)) {
      browser.kill();
      browser.waitForFinished();
      return {};
    }
    return QString::fromUtf8(browser.readAllStandardOutput());
  }
};

// A browser moves a float to the start of its line: the pictures that open a question's first
// line still stand after its number, as on paper.
TEST_P(BrowserNumberOrderTest, TheNumberStandsBeforeThePicturesOfItsFirstLine) {
  const QString chromium = QStandardPaths::findExecutable("chromium");
  if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed";
  const std::string picture = "<fo:float float=\"left\"><fo:block><fo:external-graphic src=\"test-01.png\" "
                              "width=\"40mm\" height=\"30mm\"/></fo:block></fo:float>";
  WriteFile(TempPath("test-01.png"), "picture bytes");
  const std::string body =
      Part(picture + picture + Block(Foreign("<dno/>") + "<fo:inline>次の図を見て答えなさい。</fo:inline>"));
  ASSERT_TRUE(Export(SheetXml({{"/print/dmon[1]/mon/dai", body}}, GetParam())));
  const QString page = LaidOutPage(chromium);
  ASSERT_TRUE(page.contains("data-number-first")) << page.toStdString();
  EXPECT_TRUE(page.contains("data-number-first=\"yes\"")) << page.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothDirections, BrowserNumberOrderTest, ::testing::Bool());

}  // namespace
