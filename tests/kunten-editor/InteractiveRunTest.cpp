#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "kunten-editor/doc/EditKanSentence.h"
#include "kunten-editor/doc/KuntenText.h"
#include "kunten-editor/doc/OrvikDoc.h"
#include "kunten-editor/frame/InPlaceFrame.h"
#include "kunten-editor/frame/InteractiveRun.h"
#include "kunten-editor/frame/OrvikFrame.h"
#include "kunten-editor/view/KuntenInput.h"
#include "kunten-editor/view/OrvikKuntenDlg.h"
#include "kunten-editor/view/OrvikView.h"
#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "elements/EditKunten.h"
#include "model/DefaultFonts.h"
#include "model/KanbunParts.h"
#include "platform/AnsiCodePage.h"
#include "platform/OleServerChannel.h"
#include "tests/kunten-editor/RunPlace.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WarningLog.h"
#include "ui/GlyphCombo.h"

namespace {

LOGFONTA PassageFont() {
  LOGFONTA lf{};
  GetDefaultFont(&lf, TRUE);
  lf.lfHeight = -1000;
  return lf;
}

CEditNode* KanjiOf(CEditNode* block) {
  auto* kan = dynamic_cast<CEditKan*>(block);
  CEditKunten* box = kan ? kan->GetKanjiBox() : nullptr;
  return box ? static_cast<CEditNode*>(box)->GetFirstCaretChild() : nullptr;
}

// A passage of two kanbun blocks as kunten text.
std::string TwoBlocks() {
  COrvikDoc doc;
  doc.OnNewDocument();
  CEditKanSentence& root = *doc.GetKanSentence();
  root.DeleteAllChildren();
  root.AppendChild(CreateKanbunBlock(CStringW(u"之"), PassageFont()));
  root.AppendChild(CreateKanbunBlock(CStringW(u"人"), PassageFont()));
  auto* lineEnd = new CEditKanCR;
  lineEnd->m_lf = PassageFont();
  root.AppendChild(lineEnd);
  std::string text;
  doc.StoreText(text);
  return text;
}

bool HasDataLine(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (line.rfind("data ", 0) == 0) return true;
  return false;
}

// The container went while the object was read: the run ends without a window or a message,
// and nothing follows the protocol line.
TEST(InteractiveRunTest, AContainerGoneWhileTheObjectIsReadShowsNothing) {
  CRunPlace place("<fo:root xmlns:fo='http://www.w3.org/1999/XSL/Format'><fo:block-container>");
  place.Leave();
  orvik::CInteractiveRun run(place.Object().toStdString(), TRUE, place.Out(), place.Input());
  CScriptedMessages messages;
  run.SetMessageService(&messages);
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.GetFrame(), nullptr);
  EXPECT_NE(run.GetError().find("container"), std::string::npos) << run.GetError();
  EXPECT_TRUE(messages.m_shown.empty());
  EXPECT_EQ(Lines(place.Out()), std::vector<std::string>{kOleChannelHello});
}

struct DAMAGED_CASE {
  const char* name;
  BOOL bInPlace;
  bool bTyped;
};

void PrintTo(const DAMAGED_CASE& c, std::ostream* os) { *os << c.name; }

class DamagedDataTest : public ::testing::TestWithParam<DAMAGED_CASE> {};

// Data that hold no passage open as an empty passage with the parse message; leaving it
// unchanged sends nothing back over them, a passage the user typed goes back.
TEST_P(DamagedDataTest, TheParseMessageIsShownAndTheStoredDataStay) {
  const DAMAGED_CASE& c = GetParam();
  const std::string whole = TwoBlocks();
  const std::string truncated = whole.substr(0, whole.size() - 40);
  const CStringW expected = CKuntenText::Load(truncated).message;
  ASSERT_FALSE(expected.IsEmpty());
  CRunPlace place(truncated);
  CScriptedMessages messages;
  orvik::CInteractiveRun run(place.Object().toStdString(), c.bInPlace, place.Out(), place.Input());
  run.SetMessageService(&messages);
  ASSERT_TRUE(run.Start());
  ASSERT_EQ(messages.m_shown.size(), 1u);
  EXPECT_EQ(messages.m_shown[0].text.str(), expected.str());
  if (c.bTyped) run.GetFrame()->GetActiveView()->TypeChar(0x4E4B);
  QCoreApplication::processEvents();
  run.OnContainerLine(kOleDeactivateEvent);
  QCoreApplication::processEvents();
  const std::vector<std::string> lines = Lines(place.Out());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind(kOleClosedEvent, 0), 0u);
  EXPECT_EQ(HasDataLine(lines), c.bTyped);
  EXPECT_EQ(QFile::exists(place.File("native.qvh")), c.bTyped);
}

INSTANTIATE_TEST_SUITE_P(Runs, DamagedDataTest,
                         ::testing::Values(DAMAGED_CASE{"InPlaceLeftAlone", TRUE, false},
                                           DAMAGED_CASE{"OwnWindowLeftAlone", FALSE, false},
                                           DAMAGED_CASE{"InPlaceTyped", TRUE, true},
                                           DAMAGED_CASE{"OwnWindowTyped", FALSE, true}),
                         [](const ::testing::TestParamInfo<DAMAGED_CASE>& info) { return std::string(info.param.name); });

struct CHANNEL_CASE {
  const char* name;
  std::string bytes;
  bool bDeactivates;
};

void PrintTo(const CHANNEL_CASE& c, std::ostream* os) { *os << c.name; }

class ContainerLinesTest : public ::testing::TestWithParam<CHANNEL_CASE> {};

// An over-long line is dropped up to its newline, a line may end in CR LF.
TEST_P(ContainerLinesTest, LinesAreReadWhole) {
  const CHANNEL_CASE& c = GetParam();
  CRunPlace place(TwoBlocks());
  orvik::CInteractiveRun run(place.Object().toStdString(), TRUE, place.Out(), place.Input());
  ASSERT_TRUE(run.Start());
  // A rectangle after the case's bytes shows when they have all been read.
  place.Say(c.bytes + "rect 1 2 30 40\n");
  RECT rect{};
  for (int i = 0; i < 1000 && !run.GetItemPosition(&rect); ++i)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  ASSERT_TRUE(run.GetItemPosition(&rect));
  auto* frame = dynamic_cast<orvik::CInPlaceFrame*>(run.GetFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(bool(frame->IsDeactivated()), c.bDeactivates);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ContainerLinesTest,
    ::testing::Values(CHANNEL_CASE{"OverLongThenWord", std::string(5120, 'A') + "deactivate\n", false},
                      CHANNEL_CASE{"OverLongThenLine", std::string(5120, 'A') + "\ndeactivate\n", true},
                      CHANNEL_CASE{"CarriageReturn", "deactivate\r\n", true},
                      CHANNEL_CASE{"Plain", "deactivate\n", true}),
    [](const ::testing::TestParamInfo<CHANNEL_CASE>& info) { return std::string(info.param.name); });

// The own window deactivated while the kunten input runs, the input then applied: the closed
// line is the last.
TEST(InteractiveRunTest, NothingFollowsTheClosedLineOfTheOwnWindow) {
  CRunPlace place(TwoBlocks());
  orvik::CInteractiveRun run(place.Object().toStdString(), FALSE, place.Out(), place.Input());
  ASSERT_TRUE(run.Start());
  COrvikView* view = run.GetFrame()->GetActiveView();
  CEditKanSentence& root = *run.GetDocument()->GetKanSentence();
  view->SetCaretNode(KanjiOf(root.GetEditChildAt(0)));
  QTimer::singleShot(1, view, [&] {
    COrvikKuntenDlg* dialog = view->GetKuntenInput()->GetDialog();
    dialog->GetCombo(CKuntenSettingDlg::IDC_KAERITEN)->setCurrentIndex(2);
    dialog->OnSelChangeGlyph(CKuntenSettingDlg::IDC_KAERITEN);
    run.OnContainerLine(kOleDeactivateEvent);
    dialog->OnOK();
  });
  view->OnKuntenFrame();
  QCoreApplication::processEvents();
  const std::vector<std::string> lines = Lines(place.Out());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind(kOleClosedEvent, 0), 0u) << lines.back();
}

// Edits that make the passage's text run past the channel's limit: 160,000 empty lines, each
// of which the editor writes back as a block with its line end's format.
void MakeOverTheLimit(COrvikDoc& doc) {
  for (int line = 0; line < 160000; ++line) doc.GetKanSentence()->AppendLineEnd();
}

class OverTheLimitTest : public ::testing::TestWithParam<BOOL> {};

// Saving a passage too large for the sheet says so, once; nothing goes back, so the container
// keeps the data it has, and the session stays open with the edits for the user to shorten
// them; the next end of the activation then sends the shorter passage and closes.
TEST_P(OverTheLimitTest, ThePassageIsNotSentAndStaysOpenForTheUser) {
  const BOOL bInPlace = GetParam();
  CRunPlace place(TwoBlocks());
  CScriptedMessages messages;
  orvik::CInteractiveRun run(place.Object().toStdString(), bInPlace, place.Out(), place.Input());
  run.SetMessageService(&messages);
  ASSERT_TRUE(run.Start());
  COrvikDoc& doc = *run.GetDocument();
  MakeOverTheLimit(doc);
  const int edited = doc.GetKanSentence()->GetChildCount();
  run.OnContainerLine(kOleDeactivateEvent);
  QCoreApplication::processEvents();
  ASSERT_EQ(messages.m_shown.size(), 1u);
  EXPECT_EQ(messages.m_shown[0].text,
            CStringW(u"文章をシートに渡せませんでした。\n\n文章が大きすぎて、シートに入りません。文章をいくつかに分けてください。"));
  std::vector<std::string> lines = Lines(place.Out());
  EXPECT_EQ(lines, std::vector<std::string>{kOleChannelHello});
  EXPECT_FALSE(QFile::exists(place.File("native.qvh")));
  EXPECT_TRUE(run.GetFrame()->isVisible());
  EXPECT_EQ(doc.IsInPlaceActive(), bInPlace);
  EXPECT_EQ(doc.GetKanSentence()->GetChildCount(), edited);

  doc.GetKanSentence()->DeleteAllChildren();
  doc.GetKanSentence()->AppendLineEnd();
  run.OnContainerLine(kOleDeactivateEvent);
  QCoreApplication::processEvents();
  EXPECT_EQ(messages.m_shown.size(), 1u);
  lines = Lines(place.Out());
  EXPECT_TRUE(HasDataLine(lines));
  EXPECT_EQ(lines.back().rfind(kOleClosedEvent, 0), 0u) << lines.back();
}

// The container goes while a passage too large for it waits: nobody is left to take a shorter
// one, so the run says why the passage did not go back and ends instead of reopening the editor.
TEST_P(OverTheLimitTest, AContainerGoneEndsTheRunInsteadOfReopening) {
  CRunPlace place(TwoBlocks());
  CScriptedMessages messages;
  orvik::CInteractiveRun run(place.Object().toStdString(), GetParam(), place.Out(), place.Input());
  run.SetMessageService(&messages);
  int nEnded = 0;
  QObject::connect(&run, &orvik::CInteractiveRun::ended, [&] { ++nEnded; });
  ASSERT_TRUE(run.Start());
  MakeOverTheLimit(*run.GetDocument());
  place.Leave();
  for (int i = 0; i < 1000 && !nEnded; ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  QCoreApplication::processEvents();
  EXPECT_EQ(nEnded, 1);
  EXPECT_FALSE(run.GetFrame()->isVisible());
  ASSERT_EQ(messages.m_shown.size(), 1u);
  EXPECT_EQ(messages.m_shown[0].text,
            CStringW(u"文章をシートに渡せませんでした。\n\n文章が大きすぎて、シートに入りません。文章をいくつかに分けてください。"));
  const std::vector<std::string> lines = Lines(place.Out());
  EXPECT_FALSE(HasDataLine(lines));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind(kOleClosedEvent, 0), 0u) << lines.back();
}

INSTANTIATE_TEST_SUITE_P(Frames, OverTheLimitTest, ::testing::Values(TRUE, FALSE),
                         [](const auto& info) { return std::string(info.param ? "InPlace" : "OwnWindow"); });

// A folder that takes no data: the user reads in Japanese that the passage did not go back,
// the log the folder's own cause.
TEST(InteractiveRunTest, AFolderThatTakesNoDataIsToldInJapanese) {
  CRunPlace place(TwoBlocks());
  ASSERT_TRUE(QDir().mkdir(place.File("native.qvh")));  // nothing can be renamed over it
  CScriptedMessages messages;
  orvik::CInteractiveRun run(place.Object().toStdString(), FALSE, place.Out(), place.Input());
  run.SetMessageService(&messages);
  ASSERT_TRUE(run.Start());
  CWarningLog log;
  run.OnContainerLine(kOleDeactivateEvent);
  QCoreApplication::processEvents();
  ASSERT_EQ(messages.m_shown.size(), 1u);
  EXPECT_EQ(messages.m_shown[0].text, CStringW(u"文章をシートに渡せませんでした。\n\n作業用のファイルを扱えませんでした。"));
  EXPECT_FALSE(CWarningLog::Holding(QStringLiteral("the file native.qvh cannot be replaced")).isEmpty());
  EXPECT_FALSE(HasDataLine(Lines(place.Out())));
}

}  // namespace

// The container's channel closes (the sheet editor is gone) while the kunten input runs in
// place: the pane's edit is not applied, the object closes once, saved, only after the input's
// loop has been left, and nothing goes out after the closed line.
TEST(InteractiveRunTest, ClosedChannelDuringTheKuntenInputEndsItAsAClose) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString object = folder.filePath("object.qvh");
  const std::string passage = TwoBlocks();
  ASSERT_FALSE(passage.empty());
  {
    QFile file(object);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(passage.data(), qint64(passage.size()));
  }
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    orvik::CInteractiveRun run(object.toStdString(), TRUE, out, channel[0]);
    int nEnded = 0;
    QObject::connect(&run, &orvik::CInteractiveRun::ended, [&] { ++nEnded; });
    ASSERT_TRUE(run.Start());
    COrvikView* view = run.GetFrame()->GetActiveView();
    CEditKanSentence& root = *run.GetDocument()->GetKanSentence();
    ASSERT_EQ(root.GetChildCount(), 3);
    std::string before;
    ASSERT_TRUE(run.GetDocument()->StoreText(before));
    view->SetCaretNode(KanjiOf(root.GetEditChildAt(0)));
    bool bRan = false;
    QTimer::singleShot(1, view, [&] {
      bRan = true;
      CKuntenInput* input = view->GetKuntenInput();
      ASSERT_NE(input, nullptr);
      COrvikKuntenDlg* dialog = input->GetDialog();
      dialog->GetCombo(CKuntenSettingDlg::IDC_KAERITEN)->setCurrentIndex(2);
      dialog->OnSelChangeGlyph(CKuntenSettingDlg::IDC_KAERITEN);
      ::close(channel[1]);
      channel[1] = -1;
    });
    view->OnKuntenFrame();
    EXPECT_TRUE(bRan);
    EXPECT_EQ(view->GetKuntenInput(), nullptr);
    EXPECT_EQ(run.GetDocument()->GetHistory().GetGroupCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(nEnded, 1);
    const std::vector<std::string> lines = Lines(out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string(kOleClosedEvent) + " 1");
    int nClosed = 0;
    for (const std::string& line : lines) nClosed += line.rfind(kOleClosedEvent, 0) == 0;
    EXPECT_EQ(nClosed, 1);
    EXPECT_EQ(ReadFileBytes(folder.filePath("native.qvh")).toStdString(), before);
  }
  if (channel[1] >= 0) ::close(channel[1]);
  ::close(channel[0]);
  std::fclose(out);
}
