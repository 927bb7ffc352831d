// The rich sheet through a quiet Ichitaro export on the recording server: its call log is kept
// in tests/data, so that a change in any branch of the conversion shows in review.

#include <stdlib.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "app/desktop/VorelApp.h"
#include "app/doc/VorelDoc.h"
#include "tests/convert/WriterLog.h"
#include "tests/support/RecordingServer.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/SheetLayOut.h"
#include "tests/support/TestPaths.h"
#include "tests/xmlformat/RichSheet.h"

namespace {

// The system's temporary folder is another one while it lives.
class CTempDirSwitch {
 public:
  // The old value is copied into a string before setenv runs, because the pointer getenv returns
  // may no longer be valid once the variable changes.
  explicit CTempDirSwitch(const QString& path) {
    if (const char* old = getenv("TMPDIR")) m_old = old;
    setenv("TMPDIR", path.toUtf8().constData(), 1);
  }
  ~CTempDirSwitch() {
    // An empty m_old stands for a variable that was not set, so it is removed again instead of
    // being left as an empty path.
    if (m_old.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", m_old.c_str(), 1);
  }
  // A copy would restore the variable a second time, possibly while another switch is in force.
  CTempDirSwitch(const CTempDirSwitch&) = delete;
  CTempDirSwitch& operator=(const CTempDirSwitch&) = delete;

 private:
  std::string m_old;
};

QString ReadText(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(TaroExportTest, RichSheetGivesTheKeptCallLogAndLeavesNoFile) {
  QTemporaryDir work;
  QTemporaryDir temp;
  ASSERT_TRUE(QDir(work.path()).mkdir("source"));
  // Flags and exit code sit on the application object, which outlives this test, so both are put
  // back to 0 further down.
  GetVorelApp()->m_nCmdLineFlags = CMDLINE_ICHITARO | CMDLINE_QUIT;
  GetVorelApp()->m_nExitCode = 0;
  CScriptedMessages messages;
  CVorelDoc doc(&messages);
  ASSERT_TRUE(doc.OnNewDocument());
  rich_sheet::FillRichSheet(*doc.GetPrint(), work.filePath("source"));
  LayOutSheet(*doc.GetPrint());

  CRecordingServer taro("JXW.Application");
  taro.SetAnswer("TaroLibrary.GetOptionEnvironment.Item", COleVariant(LONG(0)));
  taro.SetAnswer("TaroLibrary.GetPage", COleVariant(LONG(1)));
  taro.SetAnswer("TaroLibrary.GetRow", COleVariant(LONG(2)));
  taro.SetAnswer("TaroLibrary.GetColumn", COleVariant(LONG(3)));
  const std::string out = work.filePath("out.jtd").toStdString();
  CWriterLog log;
  {
    // Both temporary folders were created before the switch, so only what the export itself
    // creates lands in temp.
    CTempDirSwitch switched(temp.path());
    EXPECT_TRUE(doc.ExportToIchitaro(0, out));
  }
  GetVorelApp()->m_nCmdLineFlags = 0;
  EXPECT_TRUE(messages.m_shown.empty());
  EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join("\n").toStdString();
  // Hidden entries count too, since the temporary names replaced below begin with a dot.
  EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

  QString calls;
  for (const std::string& line : taro.m_log) calls += QString::fromStdString(line) + "\n";
  // The folder names differ on each run, so paths become fixed marks before the comparison. A name
  // such as .qr-ab12 in temp turns into <tmp>, the match ending at a slash or quote.
  calls.replace(QString::fromStdString(out), "<out>");
  calls.replace(QRegularExpression(QRegularExpression::escape(temp.path()) + "/\\.qr-[^/\"]+"), "<tmp>");
  const QString kept = ReadText(DataPath("taro-rich-sheet.log"));
  if (calls != kept) {
    QFile actual(QString::fromStdString(BuildPath("taro-rich-sheet.log")));
    if (actual.open(QIODevice::WriteOnly)) actual.write(calls.toUtf8());
  }
  EXPECT_EQ(calls.toStdString(), kept.toStdString()) << "the new log is in the build folder";
  GetVorelApp()->m_nExitCode = 0;
}

}  // namespace
