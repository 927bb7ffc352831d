/*
 * Exports a document to Word and Ichitaro while a recording server takes the place of the
 * application, then compares the calls it logged, the messages shown and the exit code. A server
 * is created for one program name before the export, told which answers to give or which call to
 * fail, and read afterwards. The command line flags and the exit code belong to the global
 * application object, so the fixture resets them around each test. Later tests go through the save
 * commands instead, with their proposed names, warnings and busy-file dialog.
 */
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/desktop/VorelApp.h"
#include "app/doc/VorelDoc.h"
#include "elements/EditPrint.h"
#include "resources/Resource.h"
#include "tests/support/RecordingServer.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StringWPrint.h"
#include "tests/support/WithoutDacOverride.h"
#include "ui/CmdUI.h"
#include "ui/FileBusyDlg.h"
#include "ui/ProgressDlg.h"

namespace {

std::string Utf8(const CStringW& s) { return QString::fromStdU16String(s.str()).toStdString(); }

class ProcessorExportTest : public ::testing::Test {
 protected:
  ProcessorExportTest() : m_doc(&m_messages) {
    // Flags or an exit code left by another test would change whether the export quits and what
    // the checks see.
    GetVorelApp()->m_nCmdLineFlags = 0;
    GetVorelApp()->m_nExitCode = 0;
    EXPECT_TRUE(m_doc.OnNewDocument());
  }
  ~ProcessorExportTest() override {
    GetVorelApp()->m_nCmdLineFlags = 0;
    GetVorelApp()->m_nExitCode = 0;
  }
  void SetQuiet(BOOL bWord) { GetVorelApp()->m_nCmdLineFlags = (bWord ? CMDLINE_WORD : CMDLINE_ICHITARO) | CMDLINE_QUIT; }
  // Only builds a path in the temporary folder; no file is created.
  std::string Target(const char* name) const { return m_dir.filePath(name).toStdString(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& shown : m_messages.m_shown) out.push_back(Utf8(shown.text));
    return out;
  }
  // The calls on the application and the saving, without those that build the document.
  static std::vector<std::string> OuterCalls(const CRecordingServer& server) {
    std::vector<std::string> calls;
    // A line is dropped when it starts with "Documents.Add." unless it is the SaveAs call.
    // "Documents.Add call(missing, missing)" has a space after Add instead of a dot, so it stays.
    for (const std::string& line : server.m_log)
      if (line.rfind("Documents.Add.", 0) != 0 || line.rfind("Documents.Add.SaveAs ", 0) == 0) calls.push_back(line);
    return calls;
  }
  static std::string SaveAsLine(const std::string& path) {
    std::string line = "Documents.Add.SaveAs call(bstr:\"" + path + "\"";
    // The path is followed by ten optional arguments left out, and the log shows each as missing.
    for (int i = 0; i < 10; ++i) line += ", missing";
    return line + ")";
  }

  // The export's own Ichitaro calls, without those of the conversion between them.
  static std::vector<std::string> WithoutConversion(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
      // The dot matters: "TaroLibrary get()" is not a call on the library and is kept with the
      // calls on the application.
      const bool bMacro = line.rfind("TaroLibrary.", 0) == 0;
      bool bExport = !bMacro;
      // GetOptionEnvironment has no space after it, so that the lines for its Item match too. The
      // space after the other names keeps longer names from matching.
      for (const char* name : {"WarningMode ", "NewDocument ", "GetOptionEnvironment", "OptionEnvironment ", "SaveDocument "})
        bExport = bExport || line.rfind(std::string("TaroLibrary.") + name, 0) == 0;
      if (bExport) out.push_back(line);
    }
    return out;
  }

  QTemporaryDir m_dir;
  // The document holds the address of this object, so it has to be declared first and outlive the
  // document.
  CScriptedMessages m_messages;
  CVorelDoc m_doc;
};

TEST_F(ProcessorExportTest, WordShowsItselfOrQuitsWhenDone) {
  for (BOOL bQuiet : {FALSE, TRUE}) {
    SCOPED_TRACE(bQuiet);
    GetVorelApp()->m_nCmdLineFlags = bQuiet ? CMDLINE_WORD | CMDLINE_QUIT : 0;
    // A new server for each pass starts with an empty log.
    CRecordingServer word("Word.Application");
    const std::string out = Target("out.doc");
    EXPECT_TRUE(m_doc.ExportToWord(0, out));
    // The application is hidden before the document is made. It becomes visible again only when
    // the export does not quit it.
    std::vector<std::string> expected{"Visible put(bool:FALSE)", "Documents get()",
                                      "Documents.Add call(missing, missing)", SaveAsLine(out)};
    if (bQuiet)
      expected.push_back("Quit call(missing, missing, missing)");
    else
      expected.insert(expected.end(), {"Visible put(bool:TRUE)", "WindowState put(i4:1)"});
    EXPECT_EQ(OuterCalls(word), expected);
    // Each automation object handed out during the export has been released, also after a quit.
    EXPECT_EQ(word.LiveObjects(), 0);
    EXPECT_TRUE(m_messages.m_shown.empty());
    EXPECT_EQ(GetVorelApp()->m_nExitCode, 0);
  }
}

TEST_F(ProcessorExportTest, IchitaroShowsItselfOrQuitsWhenDone) {
  for (BOOL bQuiet : {FALSE, TRUE}) {
    SCOPED_TRACE(bQuiet);
    GetVorelApp()->m_nCmdLineFlags = bQuiet ? CMDLINE_ICHITARO | CMDLINE_QUIT : 0;
    CRecordingServer taro("JXW.Application");
    // With the option at 0 the export has nothing to switch off, so the expected calls contain one
    // read of it and no write.
    taro.SetAnswer("TaroLibrary.GetOptionEnvironment.Item", COleVariant(LONG(0)));
    const std::string out = Target("out.jtd");
    EXPECT_TRUE(m_doc.ExportToIchitaro(0, out));
    // The application is hidden a second time after the new document. Warnings are turned on again
    // only in the pass that leaves the window to the user.
    std::vector<std::string> expected{"Visible put(bool:FALSE)",
                                      "TaroLibrary get()",
                                      "TaroLibrary.WarningMode call(bool:FALSE)",
                                      "TaroLibrary.NewDocument call()",
                                      "Visible put(bool:FALSE)",
                                      "TaroLibrary.GetOptionEnvironment call()",
                                      "TaroLibrary.GetOptionEnvironment.Item get(bstr:\"JW型ｷｰ割付\")",
                                      "TaroLibrary.SaveDocument call(bstr:\"" + out + "\")"};
    if (bQuiet)
      expected.push_back("Quit call(i4:3)");
    else
      expected.insert(expected.end(), {"TaroLibrary.WarningMode call(bool:TRUE)", "Visible put(bool:TRUE)",
                                       "WindowState put(i4:1)"});
    EXPECT_EQ(WithoutConversion(taro.m_log), expected);
    EXPECT_EQ(taro.LiveObjects(), 0);
    EXPECT_EQ(GetVorelApp()->m_nExitCode, 0);
  }
}

// A failed save still shows the word processor, or tells it to quit.
TEST_F(ProcessorExportTest, FailedSaveShowsOnlyADescriptionAndSetsTheExitCode) {
  struct CASE {
    BOOL bWord;
    BOOL bQuiet;
    std::u16string description;
  };
  // Both processors run quiet and not quiet, and each has one failure with a description and one
  // without. The description alone decides whether a message appears, whatever the quiet flag
  // says.
  const CASE cases[] = {{TRUE, FALSE, u"ディスクがいっぱいです。"}, {TRUE, TRUE, u""},
                        {FALSE, TRUE, u"保存できません。"}, {FALSE, FALSE, u""}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bWord << c.bQuiet);
    GetVorelApp()->m_nExitCode = 0;
    // The quit flag is set without naming a processor, since the export method called already
    // settles which one is used.
    GetVorelApp()->m_nCmdLineFlags = c.bQuiet ? CMDLINE_QUIT : 0;
    m_messages.m_shown.clear();
    CRecordingServer server(c.bWord ? "Word.Application" : "JXW.Application");
    // The first save call fails. Everything before it succeeds, so a document exists by then.
    server.FailCall(c.bWord ? "Documents.Add.SaveAs" : "TaroLibrary.SaveDocument", 1, c.description);
    const std::string out = Target("fails");
    EXPECT_FALSE(c.bWord ? m_doc.ExportToWord(0, out) : m_doc.ExportToIchitaro(0, out));
    // The exit code tells the processors apart, 10 for Word and 20 for Ichitaro, and it is set in
    // the quiet and the visible runs.
    EXPECT_EQ(GetVorelApp()->m_nExitCode, c.bWord ? 10 : 20);
    if (c.description.empty()) {
      EXPECT_TRUE(m_messages.m_shown.empty());
    } else {
      ASSERT_EQ(m_messages.m_shown.size(), 1u);
      EXPECT_EQ(m_messages.m_shown[0].text, CStringW(c.description));
      EXPECT_EQ(m_messages.m_shown[0].caption, CStringW(GetVorelApp()->m_strAppTitle.toStdU16String()));
    }
    const std::string quit = c.bWord ? "Quit call(missing, missing, missing)" : "Quit call(i4:3)";
    // Exactly one of the two endings is logged: quit when quiet, shown when not.
    EXPECT_EQ(server.Logged(quit), c.bQuiet);
    EXPECT_EQ(server.Logged("Visible put(bool:TRUE)"), !c.bQuiet);
    EXPECT_EQ(server.LiveObjects(), 0);
  }
}

TEST_F(ProcessorExportTest, WordProcessorThatDoesNotStartIsReported) {
  for (BOOL bWord : {TRUE, FALSE}) {
    SCOPED_TRACE(bWord);
    m_messages.m_shown.clear();
    CRecordingServer server(bWord ? "Word.Application" : "JXW.Application");
    server.FailStart();
    EXPECT_FALSE(bWord ? m_doc.ExportToWord(0, Target("x")) : m_doc.ExportToIchitaro(0, Target("x")));
    EXPECT_EQ(Texts(), std::vector<std::string>{bWord ? "ワードが起動できません。" : "一太郎が起動できません。"});
    // Unlike a failed save, a failed start leaves the exit code at 0 and is reported in a message
    // even though no description came from the server.
    EXPECT_EQ(GetVorelApp()->m_nExitCode, 0);
    EXPECT_TRUE(server.m_log.empty());
  }
}

TEST_F(ProcessorExportTest, NewDocumentThatFailsSkipsToTheEnd) {
  for (BOOL bQuiet : {FALSE, TRUE}) {
    SCOPED_TRACE(bQuiet);
    GetVorelApp()->m_nCmdLineFlags = bQuiet ? CMDLINE_QUIT : 0;
    CRecordingServer word("Word.Application");
    // This failure has a description, yet no message is expected at the end of the test. Only a
    // failed save shows its text.
    word.FailCall("Documents.Add", 1, u"テンプレートがありません。");
    EXPECT_FALSE(m_doc.ExportToWord(0, Target("a.doc")));
    // With the dot the search finds calls on the new document, and there must be none once making
    // it has failed.
    EXPECT_TRUE(word.Lines("Documents.Add.").empty());
    // Not shown even when not quiet, which differs from the ending after a failed save.
    EXPECT_FALSE(word.Logged("Visible put(bool:TRUE)"));
    EXPECT_EQ(word.Logged("Quit call(missing, missing, missing)"), bQuiet);
    EXPECT_EQ(word.LiveObjects(), 0);

    CRecordingServer taro("JXW.Application");
    taro.FailCall("TaroLibrary.NewDocument", 1);
    EXPECT_FALSE(m_doc.ExportToIchitaro(0, Target("a.jtd")));
    EXPECT_TRUE(taro.Lines("TaroLibrary.SaveDocument").empty());
    EXPECT_EQ(taro.Logged("Quit call(i4:3)"), bQuiet);
    EXPECT_EQ(taro.LiveObjects(), 0);
  }
  EXPECT_TRUE(m_messages.m_shown.empty());
  EXPECT_EQ(GetVorelApp()->m_nExitCode, 0);
}

TEST_F(ProcessorExportTest, KeyAssignmentOptionIsSwitchedOffOnlyWhileOn) {
  const std::string item = "TaroLibrary.GetOptionEnvironment.Item";
  struct CASE {
    COleVariant saved;
    std::vector<std::string> puts;
  };
  // A saved 0 causes no write. A saved 1 is written as 0 and later put back. The floating-point
  // 1.0 comes back as r8:1 and not as i4:1, so the saved value has to be restored with its own
  // type.
  const std::vector<CASE> cases = {
      {COleVariant(LONG(0)), {}},
      {COleVariant(LONG(1)),
       {item + " put(bstr:\"JW型ｷｰ割付\", i4:0)", item + " put(bstr:\"JW型ｷｰ割付\", i4:1)"}},
      {COleVariant(1.0), {item + " put(bstr:\"JW型ｷｰ割付\", i4:0)", item + " put(bstr:\"JW型ｷｰ割付\", r8:1)"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.saved.Describe());
    CRecordingServer taro("JXW.Application");
    taro.SetAnswer(item, c.saved);
    EXPECT_TRUE(m_doc.ExportToIchitaro(0, Target("k.jtd")));
    std::vector<std::string> puts;
    for (const std::string& line : taro.Lines(item + " put")) puts.push_back(line);
    EXPECT_EQ(puts, c.puts);
    // Changing the item is not enough: the changed object is also passed to OptionEnvironment,
    // once for each write. That makes 0, 2 and 2 calls for the three rows.
    EXPECT_EQ(taro.Lines("TaroLibrary.OptionEnvironment call(dispatch)").size(), c.puts.size());
  }
}

// An option that cannot be read or written costs nothing but the option.
TEST_F(ProcessorExportTest, KeyAssignmentOptionFailuresEndOnlyTheirStep) {
  CRecordingServer taro("JXW.Application");
  // The answer is a string where an object is expected, so the option can be neither read nor
  // changed.
  taro.SetAnswer("TaroLibrary.GetOptionEnvironment", COleVariant(u"kein Objekt"));
  EXPECT_TRUE(m_doc.ExportToIchitaro(0, Target("o.jtd")));
  EXPECT_TRUE(taro.Lines("TaroLibrary.OptionEnvironment").empty());

  CRecordingServer again("JXW.Application");
  again.SetAnswer("TaroLibrary.GetOptionEnvironment.Item", COleVariant(LONG(1)));
  // The first fetch succeeds and finds the option on; the second one fails. The export still has
  // to reach its last step and release its objects.
  again.FailCall("TaroLibrary.GetOptionEnvironment", 2);
  EXPECT_TRUE(m_doc.ExportToIchitaro(0, Target("o.jtd")));
  EXPECT_TRUE(again.Logged("WindowState put(i4:1)"));
  EXPECT_EQ(again.LiveObjects(), 0);
}

// Nothing queued for the event loop, such as a command, runs while the word processor works.
TEST_F(ProcessorExportTest, ExportDeliversNoEventsWhileItWaits) {
  CRecordingServer word("Word.Application");
  BOOL bDelivered = FALSE;
  int nCallsBeforeDelivery = 0;
  // Counts a call only while the queued function has not run. If the export ran the event loop,
  // the calls after that point would be missing from the count.
  word.m_onCall = [&](const std::string&) { nCallsBeforeDelivery += !bDelivered; };
  // A queued call waits for the event loop even though it is made on the same thread.
  QMetaObject::invokeMethod(qApp, [&] { bDelivered = TRUE; }, Qt::QueuedConnection);
  EXPECT_TRUE(m_doc.ExportToWord(0, Target("w.doc")));
  EXPECT_FALSE(bDelivered);
  EXPECT_EQ(nCallsBeforeDelivery, int(word.m_log.size()));
  // Running the loop now proves that the function was waiting and had not been lost, so the check
  // before it means something.
  QCoreApplication::processEvents();
  EXPECT_TRUE(bDelivered);
}

// What the screen shows of the progress window now, with the places of its text and bar.
struct SHOWN_PROGRESS {
  QImage image;
  QRect text;
  QRect bar;
  QRgb background = 0;
};

// The image stays null when no progress window is visible, and callers use that to tell that
// nothing was captured.
SHOWN_PROGRESS ShownProgress() {
  SHOWN_PROGRESS shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<CProgressDlg*>(widget);
    if (!dialog || !dialog->isVisible()) continue;
    // Takes the pixels already on the screen. Rendering the widget here would paint it on the spot
    // and hide a window that had never been drawn.
    shown.image = QGuiApplication::primaryScreen()->grabWindow(dialog->winId()).toImage();
    // The places of the text and the bar are used as pixel positions in the window's image.
    shown.text = dialog->GetStatic()->geometry();
    shown.bar = dialog->GetProgress()->geometry();
    shown.background = dialog->palette().color(QPalette::Window).rgb();
  }
  return shown;
}

int PixelsOtherThan(const QImage& image, const QRect& area, QRgb background) {
  int n = 0;
  // The bottom and right of a QRect lie inside it, hence <=. An area at 0,0 that is 10 wide and 5
  // high ends at right 9 and bottom 4, which makes 50 pixels. Positions outside the image count as
  // nothing.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.valid(x, y) && image.pixel(x, y) != background;
  return n;
}

// The event loop does not run during the export, yet the progress window is on screen with its
// text and its bar while the word processor works.
TEST_F(ProcessorExportTest, ProgressWindowIsDrawnWhileTheExportWaits) {
  CRecordingServer word("Word.Application");
  SHOWN_PROGRESS shown;
  word.m_onCall = [&](const std::string&) {
    // The callback runs inside each call to the application, so the picture comes from the middle
    // of the export. The first one that shows the window is kept.
    if (shown.image.isNull()) shown = ShownProgress();
  };
  EXPECT_TRUE(m_doc.ExportToWord(0, Target("p.doc")));
  ASSERT_FALSE(shown.image.isNull());
  // Text and bar are checked separately, as an empty window frame would already give an image that
  // is not null.
  EXPECT_GT(PixelsOtherThan(shown.image, shown.text, shown.background), 50);
  EXPECT_GT(PixelsOtherThan(shown.image, shown.bar, shown.background), 50);
}

TEST_F(ProcessorExportTest, NoSheetExportsNothing) {
  CRecordingServer word("Word.Application");
  m_doc.DeleteRoot();
  EXPECT_FALSE(m_doc.ExportToWord(0, Target("n.doc")));
  // The missing sheet is noticed before the word processor is started, not after.
  EXPECT_EQ(word.Starts(), 0);
}

TEST_F(ProcessorExportTest, CommandProposesTheSheetNameWithTheProcessorsExtension) {
  struct CASE {
    UINT nID;
    const char* path;
    const char* proposed;
  };
  // Only an extension of the file name itself is replaced. The dot in my.dir belongs to a folder,
  // and the one that begins .sheet belongs to the name, so both of these get the extension
  // appended.
  const CASE cases[] = {
      {ID_FILE_SAVE_WORD, "", "無題.doc"},
      {ID_FILE_SAVE_TARO, "", "無題.jtd"},
      {ID_FILE_SAVE_WORD, "work/a.qvf", "work/a.doc"},
      {ID_FILE_SAVE_TARO, "work/a.qvf", "work/a.jtd"},
      {ID_FILE_SAVE_WORD, "work/my.dir/sheet", "work/my.dir/sheet.doc"},
      {ID_FILE_SAVE_WORD, "work/.sheet", "work/.sheet.doc"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.path);
    m_messages.m_shown.clear();
    m_doc.SetPathName(c.path, FALSE);
    // Goes through the document's command routing, so the link from the command ID to its handler
    // is tested as well.
    EXPECT_TRUE(m_doc.OnCmdMsg(c.nID, CN_COMMAND, nullptr));
    // The save dialog is recorded like a message, with the proposed name as its text and the title
    // as its caption.
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(Utf8(m_messages.m_shown[0].text), c.proposed);
    EXPECT_EQ(Utf8(m_messages.m_shown[0].caption), c.nID == ID_FILE_SAVE_WORD ? "Word形式で保存" : "一太郎形式で保存");
    EXPECT_EQ(Utf8(m_messages.m_defaultExt), c.nID == ID_FILE_SAVE_WORD ? "doc" : "jtd");
    EXPECT_EQ(Utf8(m_messages.m_offeredFilters.at(0)), c.nID == ID_FILE_SAVE_WORD ? "*.doc" : "*.jtd");
  }
}

// Any page with a name field warns, the first and the last included.
TEST_F(ProcessorExportTest, ColumnsWithNameFieldsWarnOnce) {
  struct CASE {
    int nColumns;
    std::vector<int> namePages;
    size_t nWarnings;
  };
  // A warning needs two columns and at least one page with a name field. Three such pages still
  // give one warning, and a single column gives none.
  const CASE cases[] = {{2, {1, 2, 3}, 1}, {2, {}, 0}, {1, {1, 2, 3}, 0}, {2, {1}, 1}, {2, {3}, 1}, {2, {2}, 1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nColumns << " columns, name fields on " << c.namePages.size() << " pages");
    m_messages.m_shown.clear();
    CEditPrint* print = m_doc.GetPrint();
    print->m_page.m_nColumnCount = c.nColumns;
    print->m_nPageCount = 3;
    // Each page is set or cleared in every round, because the same document is used for all rows.
    for (int page = 1; page <= 3; ++page)
      print->SetNameFieldPage(page, std::find(c.namePages.begin(), c.namePages.end(), page) != c.namePages.end());
    m_doc.OnSaveAsWord();
    // The extra entry is the save dialog, which follows the warning. The warning is therefore
    // entry 0.
    ASSERT_EQ(m_messages.m_shown.size(), c.nWarnings + 1);
    if (c.nWarnings) {
      EXPECT_EQ(Utf8(m_messages.m_shown[0].text), "２段組が設定されたデータを変換する場合、記名欄のデータは損なわれます。");
    }
  }
}

TEST_F(ProcessorExportTest, BusyFileAsksUntilItIsFreeRenamedOrGivenUp) {
  CRecordingServer word("Word.Application");
  const std::string path = Target("busy.doc");
  m_messages.m_savePath = path;
  {
    // The file has to exist before it can be made read-only.
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
  }
  // A process with the right to override file permissions can write to a file of mode 0444, and
  // the file would then never count as busy. This has to stay in force for the rest of the test.
  CWithoutDacOverride withoutOverride;

  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  {
    // The script answers in place of a user. It makes the file writable before choosing retry, so
    // the next attempt succeeds and the dialog runs once.
    CScriptedDialogs script([&](CModalDialog& dialog) {
      chmod(path.c_str(), 0644);
      static_cast<CFileBusyDlg&>(dialog).Choose(CFileBusyDlg::IDRETRY);
    });
    m_doc.OnSaveAsWord();
    EXPECT_EQ(script.m_nRuns, 1);
  }
  EXPECT_TRUE(word.Logged(SaveAsLine(path)));

  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // The first save has filled the log, and the check for no calls below must see the second
  // attempt alone.
  word.m_log.clear();
  m_messages.m_shown.clear();
  {
    int nRun = 0;
    CScriptedDialogs script([&](CModalDialog& dialog) {
      // The first run asks for another name, but the scripted save dialog returns the same busy
      // path. The busy dialog therefore comes back, and the second run gives up.
      static_cast<CFileBusyDlg&>(dialog).Choose(++nRun == 1 ? CFileBusyDlg::IDC_RENAME : IDCANCEL);
    });
    m_doc.OnSaveAsWord();
    EXPECT_EQ(script.m_nRuns, 2);
  }
  // One entry for the first save dialog and one for the dialog after the rename, which proposes
  // the path chosen before.
  ASSERT_EQ(m_messages.m_shown.size(), 2u);
  EXPECT_EQ(Utf8(m_messages.m_shown[1].text), path);
  EXPECT_TRUE(word.m_log.empty());
  // The one start belongs to the first save. Giving up on the busy file happens before the
  // application is started.
  EXPECT_EQ(word.Starts(), 1);
}

TEST_F(ProcessorExportTest, BusyDialogEndsWithCancelOnEscape) {
  CFileBusyDlg dialog(nullptr);
  // The script has to be in place before DoModal, which blocks until something answers the dialog.
  CScriptedDialogs script([](CModalDialog& d) { d.PressCancel(); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ProcessorExportTest, CommandsFollowTheRegisteredFlags) {
  for (BOOL bOn : {FALSE, TRUE}) {
    GetVorelApp()->m_bWordAvailable = bOn;
    // The two flags always differ, so a command that followed the wrong one would fail in both
    // rounds.
    GetVorelApp()->m_bTaroAvailable = !bOn;
    CCmdUI word(ID_FILE_SAVE_WORD), taro(ID_FILE_SAVE_TARO);
    word.DoUpdate(&m_doc);
    taro.DoUpdate(&m_doc);
    EXPECT_EQ(word.m_bEnabled, bOn);
    EXPECT_EQ(taro.m_bEnabled, !bOn);
  }
  // These flags are global and the fixture does not reset them, so the test puts them back itself.
  GetVorelApp()->m_bWordAvailable = FALSE;
  GetVorelApp()->m_bTaroAvailable = FALSE;
}

}  // namespace
