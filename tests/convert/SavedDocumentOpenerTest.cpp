// How a saved Word file is shown: Writer with a window first, then the desktop's own
// application for the type, and never the desktop's fallback (a web browser).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "convert/SavedDocumentOpener.h"

namespace {

// Creates the parent folders first, so a test can name a file several levels down. A failed ASSERT
// here leaves only this helper, not the test that called it, which would then go on without the
// file.
void WriteText(const QString& path, const QByteArray& text) {
  QDir().mkpath(path.left(path.lastIndexOf('/')));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// One row of files to lay out and the way expected from them. A null officeFile also makes the
// office path empty, and with a null dataFile no list is written and content is not read.
struct OPENER_CASE {
  const char* name;
  const char* officeFile;  // in the office's program folder; nullptr: no office
  const char* dataFile;    // under the data folder
  const char* content;     // of the data file
  const char* document;
  CSavedDocumentOpener::WAY way;
};

constexpr char kDocx[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";

TEST(SavedDocumentOpenerTest, WriterWithAWindowThenTheDesktopsApplicationThenNothing) {
  // Kept in a named string because the table stores only its c_str() pointer, which must stay
  // valid until the loop is over.
  const std::string docxCache = std::string("[MIME Cache]\n") + kDocx + "=writer.desktop;\n";
  const OPENER_CASE cases[] = {
      {"windowed office", "libvclplug_gtk3lo.so", nullptr, nullptr, "a.doc", CSavedDocumentOpener::WayWriter},
      {"office without a window, no association", "libswlo.so", nullptr, nullptr, "a.doc",
       CSavedDocumentOpener::WayNone},
      {"no office, no association", nullptr, nullptr, nullptr, "a.docx", CSavedDocumentOpener::WayNone},
      {"association in the cache", "libswlo.so", "applications/mimeinfo.cache", docxCache.c_str(), "a.docx",
       CSavedDocumentOpener::WayDesktop},
      {"association of another type", nullptr, "applications/mimeinfo.cache",
       "[MIME Cache]\napplication/msword=writer.desktop;\n", "a.docx", CSavedDocumentOpener::WayNone},
      {"association of the type", nullptr, "applications/mimeinfo.cache",
       "[MIME Cache]\napplication/msword=writer.desktop;\n", "a.doc", CSavedDocumentOpener::WayDesktop},
      {"empty association", nullptr, "applications/mimeapps.list", "[Default Applications]\napplication/msword=\n",
       "a.doc", CSavedDocumentOpener::WayNone},
  };
  for (const OPENER_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString office = c.officeFile ? dir.filePath("program") : QString();
    // The file is empty: its name and place in the program folder are enough to make the
    // difference between WayWriter and WayNone.
    if (c.officeFile) WriteText(office + "/" + c.officeFile, "");
    if (c.dataFile) WriteText(dir.filePath("data/") + c.dataFile, c.content);
    // The config folder is passed but never created here, so an association can come only from the
    // data folder, and a missing folder must count as having none.
    EXPECT_EQ(CSavedDocumentOpener::Choose(dir.filePath(c.document), office, {dir.filePath("data")},
                                           {dir.filePath("config")}),
              c.way);
  }
}

TEST(SavedDocumentOpenerTest, TheUsersOwnChoiceCounts) {
  QTemporaryDir dir;
  // The user's list lies directly in the config folder, while the lists of the data folder lie
  // under applications/.
  WriteText(dir.filePath("config/mimeapps.list"), QByteArray("[Default Applications]\n") + kDocx + "=editor.desktop\n");
  EXPECT_EQ(CSavedDocumentOpener::Choose(dir.filePath("a.docx"), QString(), {dir.filePath("data")},
                                         {dir.filePath("config")}),
            CSavedDocumentOpener::WayDesktop);
  // The list names the docx type only, so a.doc finds no association: a choice for one Word type
  // must not carry over to the other.
  EXPECT_EQ(CSavedDocumentOpener::Choose(dir.filePath("a.doc"), QString(), {dir.filePath("data")},
                                         {dir.filePath("config")}),
            CSavedDocumentOpener::WayNone);
}

// A pipe in place of a list is passed over, not waited on; the next list still counts.
TEST(SavedDocumentOpenerTest, APipeInPlaceOfAListIsPassedOver) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.filePath("config")));
  const std::string pipe = dir.filePath("config/mimeapps.list").toStdString();
  // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
  // in this test does so unless the wait below runs out.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  WriteText(dir.filePath("data/applications/mimeinfo.cache"), "[MIME Cache]\napplication/msword=writer.desktop;\n");
  // Runs on another thread so that a blocked choice shows as a timeout instead of hanging the
  // test. The captured references stay valid because the future is destroyed before dir and its
  // destructor waits for the thread.
  auto chosen = std::async(std::launch::async, [&] {
    return CSavedDocumentOpener::Choose(dir.filePath("a.doc"), QString(), {dir.filePath("data")},
                                        {dir.filePath("config")});
  });
  if (chosen.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the choice waits for a writer of the pipe";
    // Without O_NONBLOCK this open would itself block if no reader had the pipe open. With it the
    // call returns -1 in that case, hence the check before the close.
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go
    chosen.wait();
    if (writer >= 0) ::close(writer);
  }
  EXPECT_EQ(chosen.get(), CSavedDocumentOpener::WayDesktop);
}

}  // namespace
