#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

#include "kunten-editor/doc/KuntenText.h"
#include "kunten-editor/frame/FormatToolBar.h"
#include "kunten-editor/frame/InPlaceFrame.h"
#include "kunten-editor/frame/MainFrame.h"
#include "kunten-editor/frame/OrvikResource.h"
#include "kunten-editor/frame/OrvikTables.h"
#include "model/FontList.h"
#include "platform/OleServerChannel.h"
#include "platform/FontEnumeration.h"
#include "tests/support/TypeFileName.h"
#include "ui/CharPaletteBar.h"
#include "ui/CmdUI.h"
#include "ui/CommandToolBar.h"
#include "ui/FontSizeCombo.h"
#include "ui/OwnerDrawMenu.h"
#include "ui/ToolBarNotify.h"
#include "tests/kunten-editor/OrvikViewFixture.h"
#include "tests/support/ScriptedMessages.h"

namespace {

using orvik::CFormatToolBar;
using orvik::CInPlaceFrame;
using orvik::CMainFrame;
using orvik::COrvikFrame;

// A view that takes and records every command of its own and of the palettes; the buttons
// that drop the palettes down stay the frame's.
class CRecordingView : public COrvikView {
 public:
  using COrvikView::COrvikView;
  // Every command that reaches the view is recorded, whether the view itself takes it or not.
  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override {
    for (UINT nButton : kButtons)
      if (nID == nButton) return COrvikView::OnCmdMsg(nID, nCode, pCmdUI);
    if (nCode == CN_COMMAND) commands.push_back(nID);
    if (COrvikView::OnCmdMsg(nID, nCode, pCmdUI)) return TRUE;
    if (nCode == CN_UPDATE_COMMAND_UI && pCmdUI) pCmdUI->Enable(TRUE);
    return TRUE;
  }
  static constexpr UINT kButtons[] = {ID_FORMAT_UNDERLINE, ID_FORMAT_TEXT_COLOR_MENU, ID_FORMAT_STRIKEOUT,
                                      ID_FORMAT_BORDER, ID_FORMAT_HATCH_MENU};
  std::vector<UINT> commands;
};

std::vector<UINT> ButtonIds(const CCommandToolBar* pBar) {
  std::vector<UINT> ids;
  for (QAction* button : pBar->GetButtons()) ids.push_back(button->data().toUInt());
  return ids;
}

std::vector<UINT> TableIds(RESOURCE_ID nID) {
  std::vector<UINT> ids;
  for (RESOURCE_ID button : orvik::FindToolBar(nID))
    if (button) ids.push_back(button);
  return ids;
}

QStringList MenuTitles(const QMainWindow& frame) {
  QStringList titles;
  for (QAction* top : frame.menuBar()->actions()) titles << top->text();
  return titles;
}

BOOL Enabled(COrvikFrame& frame, UINT nID) {
  CCmdUI state(nID);
  state.DoUpdate(&frame);
  return state.m_bEnabled;
}

class OrvikFrameTest : public OrvikViewFixture {
 protected:
  // The in-place frame with its view, shown and active as while the user edits in place.
  void ShowActive(CInPlaceFrame& frame) {
    frame.SetActiveView(new COrvikView(&m_doc));
    frame.show();
    QApplication::setActiveWindow(&frame);
    QCoreApplication::processEvents();
  }

  // The frame shown active and placed for a short item, then a taller one: the two sizes it took.
  std::pair<QSize, QSize> PlaceTwoSizes(CInPlaceFrame& frame) {
    ShowActive(frame);
    frame.OnSetItemRects(QRect(40, 50, 30, 40));
    const QSize first = frame.size();
    frame.OnSetItemRects(QRect(40, 50, 30, 80));
    EXPECT_NE(frame.size(), first);
    QCoreApplication::processEvents();
    return {first, frame.size()};
  }
};

TEST_F(OrvikFrameTest, BarsMenusAndKeysOfBothFramesComeFromTheirTables) {
  CMainFrame own(&m_doc, 96);
  ASSERT_TRUE(own.IsCreated());
  EXPECT_EQ(ButtonIds(own.GetToolBar()), TableIds(orvik::IDR_ORVIK_TOOLBAR));
  EXPECT_EQ(ButtonIds(own.GetFormatBar()), TableIds(orvik::IDR_ORVIK_FORMATBAR));
  EXPECT_EQ(MenuTitles(*own.GetBarHost()), QStringList({"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "挿入(&I)", "書式(&O)", "訓点(&K)", "ﾍﾙﾌﾟ(&H)"}));
  CInPlaceFrame inPlace(&m_doc, 96);
  ASSERT_TRUE(inPlace.IsCreated());
  EXPECT_EQ(ButtonIds(inPlace.GetToolBar()), TableIds(orvik::IDR_SRVR_INPLACE));
  EXPECT_EQ(ButtonIds(inPlace.GetFormatBar()), TableIds(orvik::IDR_ORVIK_IPFORMATBAR));
  EXPECT_EQ(MenuTitles(*inPlace.GetBarHost()), QStringList({"編集(&E)", "表示(&V)", "挿入(&I)", "書式(&O)", "訓点(&K)", "ﾍﾙﾌﾟ(&H)"}));
  struct Key {
    COrvikFrame* frame;
    const char* keys;
    UINT nID;
  };
  const Key keys[] = {{&own, "Ctrl+S", orvik::ID_FILE_UPDATE}, {&own, "Ctrl+P", ID_FILE_PRINT},
                      {&own, "F6", ID_NEXT_PANE},             {&own, "Ctrl+Z", ID_EDIT_UNDO},
                      {&inPlace, "Esc", orvik::ID_CANCEL_EDIT_SRVR}, {&inPlace, "Ctrl+A", ID_EDIT_SELECT_ALL}};
  for (const Key& key : keys) {
    QAction* action = key.frame->GetAction(key.nID);
    ASSERT_NE(action, nullptr) << key.keys;
    EXPECT_TRUE(action->shortcuts().contains(QKeySequence(key.keys))) << key.keys;
  }
  EXPECT_EQ(inPlace.GetAction(orvik::ID_FILE_UPDATE), nullptr);
  // Buttons show the main program's images, and the five tips.
  EXPECT_FALSE(own.GetToolBar()->FindButton(ID_EDIT_COPY)->icon().isNull());
  EXPECT_EQ(own.GetAction(ID_FORMAT_HATCH_MENU)->toolTip(), QStringLiteral("網掛け"));
  EXPECT_TRUE(own.GetAction(ID_FORMAT_BOLD)->toolTip().isEmpty() ||
              own.GetAction(ID_FORMAT_BOLD)->toolTip() == own.GetAction(ID_FORMAT_BOLD)->text());
}

TEST_F(OrvikFrameTest, TheSizeBoxIsWiderAbove96DpiAndShowsTenAndAHalfWhole) {
  EXPECT_EQ(CFormatToolBar::SizeBoxWidth(96), 48);
  EXPECT_EQ(CFormatToolBar::SizeBoxWidth(120), 64);
  CMainFrame at96(&m_doc, 96);
  CMainFrame at120(&m_doc, 120);
  for (CMainFrame* frame : {&at96, &at120}) {
    QComboBox* box = frame->GetFormatBar()->GetSizeBox();
    box->setEditText(QStringLiteral("10.5"));
    EXPECT_GE(box->width(), box->sizeHint().width());
  }
  EXPECT_GE(at96.GetFormatBar()->GetSizeBox()->width(), 48);
  EXPECT_GE(at120.GetFormatBar()->GetSizeBox()->width(), 64);
  EXPECT_EQ(at96.GetFormatBar()->GetNameBox()->width(), CFormatToolBar::kNameWidth);
}

TEST_F(OrvikFrameTest, EnterInTheSizeBoxSendsOneApplyAndNoRefreshWhileFocused) {
  CMainFrame frame(&m_doc, 96);
  auto* view = new COrvikView(&m_doc);
  frame.SetActiveView(view);
  frame.resize(900, 400);  // the bars show every box
  frame.show();
  QApplication::setActiveWindow(&frame);
  view->setFocus();
  QCoreApplication::processEvents();
  CFormatToolBar* bar = frame.GetFormatBar();
  QSignalSpy spy(&frame, &COrvikFrame::formatBarNotify);
  bar->OnUpdateCmdUI();
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), TBN_FONT_REFRESH);
  EXPECT_EQ(spy.at(0).at(1).toUInt(), orvik::ID_FONT_SIZE);
  spy.clear();
  bar->GetSizeBox()->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  ASSERT_EQ(bar->GetFocusCombo(), orvik::ID_FONT_SIZE);
  bar->OnUpdateCmdUI();
  EXPECT_EQ(spy.count(), 0);
  QTest::keyClick(bar->GetSizeBox()->lineEdit(), Qt::Key_Return);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), TBN_FONT_ENTER);
  EXPECT_EQ(spy.at(0).at(1).toUInt(), orvik::ID_FONT_SIZE);
}

TEST_F(OrvikFrameTest, ThePaletteStaysHiddenUntilItsCommandFloatsIt) {
  CMainFrame frame(&m_doc, 96);
  frame.show();
  QCoreApplication::processEvents();
  ASSERT_NE(frame.GetPaletteBar(), nullptr);
  EXPECT_TRUE(frame.GetPaletteBar()->isHidden());
  EXPECT_TRUE(frame.OnCommand(ID_INSERT_GAIJI_PALETTE));
  EXPECT_FALSE(frame.GetPaletteBar()->isHidden());
  EXPECT_TRUE(frame.GetPaletteBar()->isFloating());
}

// A palette character with no view is dropped.
TEST_F(OrvikFrameTest, APaletteCharacterWithoutAViewIsDropped) {
  CInPlaceFrame frame(&m_doc, 96);
  EXPECT_EQ(frame.OnPaletteChar(u'之', nullptr), 0);
}

TEST_F(OrvikFrameTest, TheFaceListMarksOpenTypeFaces) {
  CMainFrame frame(&m_doc, 96);
  QComboBox* names = frame.GetFormatBar()->GetNameBox();
  ASSERT_EQ(names->count(), GetFontCount());
  ASSERT_GT(names->count(), 0);
  EXPECT_EQ(names->currentIndex(), -1);
  const QImage openType(QStringLiteral(":/bitmaps/150.png"));
  const QImage trueType(QStringLiteral(":/bitmaps/151.png"));
  for (int i = 0; i < names->count(); ++i) {
    NEWTEXTMETRICA tm{};
    GetFontTextMetric(i, &tm);
    const QImage shown = names->itemIcon(i).pixmap(16, 16).toImage().convertToFormat(openType.format());
    EXPECT_EQ(shown, (tm.ntmFlags & NTM_TT_OPENTYPE) ? openType : trueType) << i;
  }
}

// The palettes under the colour, hatch, frame-line, underline and strike-out buttons hand
// their choice to the view.
TEST_F(OrvikFrameTest, TheDropDownPalettesReachTheView) {
  CRecordingView view(&m_doc);
  CMainFrame frame(&m_doc, 96);
  frame.SetActiveView(&view);
  UINT chosen = 0;
  frame.SetDropDownRunner([&](COwnerDrawMenu& menu, UINT) {
    for (QAction* action : menu.actions()) {
      if (action->data().toUInt() == 0) continue;
      chosen = action->data().toUInt();
      action->trigger();
      return;
    }
  });
  for (UINT nButton : CRecordingView::kButtons) {
    view.commands.clear();
    chosen = 0;
    frame.OnCmdMsg(nButton, CN_COMMAND, nullptr);
    ASSERT_NE(chosen, 0u) << nButton;
    EXPECT_NE(std::find(view.commands.begin(), view.commands.end(), chosen), view.commands.end()) << nButton;
  }
  frame.takeCentralWidget();
}

TEST_F(OrvikFrameTest, TheOwnWindowSendsThePassageOnUpdateAndOnClose) {
  FillPassage({3, 2});
  m_doc.RecalcLayout(nullptr);
  CMainFrame frame(&m_doc, 96);
  EXPECT_FALSE(Enabled(frame, ID_FILE_NEW));
  EXPECT_FALSE(Enabled(frame, ID_FILE_OPEN));
  EXPECT_TRUE(Enabled(frame, ID_FILE_SAVE));
  frame.OnCommand(orvik::ID_FILE_UPDATE);
  ASSERT_EQ(m_container.sent.size(), 1u);
  EXPECT_FALSE(m_doc.IsModified());
  // Closed without edits: saved, then changed, with the same data.
  frame.show();
  frame.close();
  ASSERT_EQ(m_container.sent.size(), 3u);
  EXPECT_EQ(m_container.sent[1], m_container.sent[0]);
  EXPECT_EQ(m_container.sent[2], m_container.sent[0]);
}

TEST_F(OrvikFrameTest, ASavedCopyReadsBackEqual) {
  FillPassage({3, 2});
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CMainFrame frame(&m_doc, 96);
  frame.SetPathAsker([&](QWidget*, const QString&) { return folder.filePath("copy"); });
  frame.OnCommand(orvik::ID_FILE_SAVE_COPY_AS);
  QFile file(folder.filePath("copy.qvh"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::string stored;
  ASSERT_TRUE(m_doc.StoreText(stored));
  EXPECT_EQ(file.readAll().toStdString(), stored);
  COrvikDoc reread;
  reread.OnNewDocument();
  reread.LoadText(stored);
  std::string again;
  ASSERT_TRUE(reread.StoreText(again));
  EXPECT_EQ(again, stored);
}

// The file dialog of a saved copy says what it is for in the program's language.
TEST_F(OrvikFrameTest, TheSaveCopyDialogIsTitledInJapanese) {
  FillPassage({3});
  CMainFrame frame(&m_doc, 96);
  QString title;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      title = dialog->windowTitle();
      dialog->reject();
    }
  });
  closer.start(10);
  frame.OnCommand(orvik::ID_FILE_SAVE_COPY_AS);
  EXPECT_EQ(title, QStringLiteral("ｺﾋﾟｰに名前を付けて保存"));
}

// The program runs in the session's folder, which goes with the session: the copy's dialog opens
// in the user's documents or his home, and a copy saved from it is there after the session.
TEST_F(OrvikFrameTest, TheSaveCopyDialogOpensOutsideTheSessionFolder) {
  FillPassage({3});
  QTemporaryDir home;
  auto session = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(home.isValid() && session->isValid());
  const QString sessionPath = session->path();
  const QByteArray oldHome = qgetenv("HOME");
  const QString oldCurrent = QDir::currentPath();
  qputenv("HOME", home.path().toLocal8Bit());
  QDir::setCurrent(sessionPath);
  QString start;
  {
    CMainFrame frame(&m_doc, 96);
    QTimer saver;
    QObject::connect(&saver, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        start = dialog->directory().absolutePath();
        TypeFileName(*dialog, QStringLiteral("copy1"));
        QMetaObject::invokeMethod(dialog, "accept");
      }
    });
    saver.start(10);
    frame.OnCommand(orvik::ID_FILE_SAVE_COPY_AS);
  }
  QDir::setCurrent(oldCurrent);
  qputenv("HOME", oldHome);
  session.reset();
  EXPECT_TRUE(start == home.path() || start == home.filePath("Documents")) << start.toStdString();
  EXPECT_TRUE(QFile::exists(start + "/copy1.qvh"));
}

// The container names the folder of the sheet that holds the object: the copy's dialog starts
// there, and a copy saved from it is there. A folder that is not there, not absolute or the
// session's own is passed over for the user's documents or his home.
TEST_F(OrvikFrameTest, TheSaveCopyDialogStartsInTheSheetsFolder) {
  FillPassage({3});
  QTemporaryDir home, sheets, session;
  ASSERT_TRUE(home.isValid() && sheets.isValid() && session.isValid());
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldFolder = qgetenv(kOleDocumentFolderVariable);
  const QString oldCurrent = QDir::currentPath();
  qputenv("HOME", home.path().toLocal8Bit());
  QDir::setCurrent(session.path());
  const struct {
    QString given;
    bool bSheets;
  } cases[] = {{sheets.path(), true}, {session.path(), false}, {sheets.filePath("missing"), false},
               {QStringLiteral("relative"), false}, {QString(), false}};
  for (const auto& c : cases) {
    qputenv(kOleDocumentFolderVariable, c.given.toLocal8Bit());
    CMainFrame frame(&m_doc, 96);
    QString start;
    frame.SetPathAsker([&](QWidget*, const QString& folder) {
      start = folder;
      return folder + "/copy1";
    });
    frame.OnCommand(orvik::ID_FILE_SAVE_COPY_AS);
    if (c.bSheets)
      EXPECT_EQ(start.toStdString(), sheets.path().toStdString());
    else
      EXPECT_TRUE(start == home.path() || start == home.filePath("Documents")) << c.given.toStdString() << " " << start.toStdString();
    EXPECT_TRUE(QFile::exists(start + "/copy1.qvh")) << start.toStdString();
  }
  QDir::setCurrent(oldCurrent);
  qputenv("HOME", oldHome);
  if (oldFolder.isNull())
    qunsetenv(kOleDocumentFolderVariable);
  else
    qputenv(kOleDocumentFolderVariable, oldFolder);
}

// A copy that cannot be written says so, with its path; a copy that was written says nothing.
TEST_F(OrvikFrameTest, ACopyThatCannotBeWrittenIsSaid) {
  FillPassage({3, 2});
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CMainFrame frame(&m_doc, 96);
  CScriptedMessages messages;
  frame.SetMessageService(&messages);
  frame.SetPathAsker([&](QWidget*, const QString&) { return folder.filePath("missing/copy"); });
  frame.OnCommand(orvik::ID_FILE_SAVE_COPY_AS);
  ASSERT_EQ(messages.m_shown.size(), 1u);
  const QString text = QString::fromStdU16String(messages.m_shown[0].text.str());
  EXPECT_TRUE(text.startsWith(QStringLiteral("ファイルの保存に失敗しました。"))) << text.toStdString();
  EXPECT_TRUE(text.contains(folder.filePath("missing/copy.qvh"))) << text.toStdString();
  EXPECT_EQ(messages.m_shown[0].nIcon, MB_ICON_EXCLAMATION);

  frame.SetPathAsker([&](QWidget*, const QString&) { return folder.filePath("copy"); });
  frame.OnCommand(orvik::ID_FILE_SAVE_COPY_AS);
  EXPECT_EQ(messages.m_shown.size(), 1u);
  EXPECT_TRUE(QFile::exists(folder.filePath("copy.qvh")));
}

// A passage larger than the sheet takes would make a copy nothing reads back: the copy is
// refused as 更新 refuses the passage, with the reason, and no file is left.
TEST_F(OrvikFrameTest, ACopyOverTheSheetsLimitIsRefusedWithTheReason) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CMainFrame frame(&m_doc, 96);
  CScriptedMessages messages;
  frame.SetMessageService(&messages);
  frame.SetPathAsker([&](QWidget*, const QString&) { return folder.filePath("copy"); });
  // 160,000 empty lines, each written back as a block with its line end's format.
  for (int line = 0; line < 160000; ++line) m_doc.GetKanSentence()->AppendLineEnd();
  frame.OnCommand(orvik::ID_FILE_SAVE_COPY_AS);
  ASSERT_EQ(messages.m_shown.size(), 1u);
  EXPECT_EQ(QString::fromStdU16String(messages.m_shown[0].text.str()),
            QStringLiteral("ファイルの保存に失敗しました。\n") + folder.filePath("copy.qvh") +
                QStringLiteral("\n\n文章が大きすぎて、シートに入りません。文章をいくつかに分けてください。"));
  EXPECT_EQ(messages.m_shown[0].nIcon, MB_ICON_EXCLAMATION);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A passage of more blocks than the sheet's editor draws, though its text is within the byte
// limit, would make a copy no sheet can insert: the copy is refused with the reason, and no
// file is left.
TEST_F(OrvikFrameTest, ACopyOfMoreBlocksThanTheSheetDrawsIsRefusedWithTheReason) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CMainFrame frame(&m_doc, 96);
  CScriptedMessages messages;
  frame.SetMessageService(&messages);
  frame.SetPathAsker([&](QWidget*, const QString&) { return folder.filePath("copy"); });
  CEditKanSentence& root = Root();
  root.DeleteAllChildren();
  for (int i = 0; i < CKuntenText::kMaxBlocks + 1; ++i) {
    root.AppendChild(Block(u"之"));
    if (i % 10 == 9) root.AppendChild(LineEnd());
  }
  root.AppendChild(LineEnd());
  frame.OnCommand(orvik::ID_FILE_SAVE_COPY_AS);
  ASSERT_EQ(messages.m_shown.size(), 1u);
  EXPECT_EQ(QString::fromStdU16String(messages.m_shown[0].text.str()),
            QStringLiteral("ファイルの保存に失敗しました。\n") + folder.filePath("copy.qvh") +
                QStringLiteral("\n\n文章の漢字が多すぎて、シートで表示できません。漢字は ") +
                QString::number(CKuntenText::kMaxBlocks) + QStringLiteral(" 字までです。文章をいくつかに分けてください。"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Esc, the close box and the container's deactivation each end the activation once: the
// passage goes back and the object closes.
TEST_F(OrvikFrameTest, EveryEndOfTheInPlaceSessionSavesAndClosesOnce) {
  for (int way = 0; way < 3; ++way) {
    CScriptedContainer container;
    COrvikDoc doc;
    doc.OnNewDocument();
    doc.SetSite(&container);
    doc.SetInPlaceActive(TRUE);
    CInPlaceFrame frame(&doc, 96);
    auto* view = new COrvikView(&doc);
    frame.SetActiveView(view);
    frame.show();
    QCoreApplication::processEvents();
    if (way == 0) frame.OnCommand(orvik::ID_CANCEL_EDIT_SRVR);
    if (way == 1) frame.close();
    if (way == 2) frame.Deactivate();
    frame.Deactivate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.IsDeactivated()) << way;
    EXPECT_FALSE(container.sent.empty()) << way;
    EXPECT_EQ(container.closes.size(), 1u) << way;
    doc.SetSite(nullptr);
  }
}

TEST_F(OrvikFrameTest, TheViewTakesTheItemsRectangleAndAResizeIsARequest) {
  m_doc.SetInPlaceActive(TRUE);
  CInPlaceFrame frame(&m_doc, 96);
  auto* view = new COrvikView(&m_doc);
  frame.SetActiveView(view);
  frame.show();
  QCoreApplication::processEvents();
  frame.OnSetItemRects(QRect(40, 50, 220, 330));
  QCoreApplication::processEvents();
  EXPECT_EQ(view->size(), QSize(220, 330));
  m_container.requests.clear();
  QApplication::setActiveWindow(&frame);  // the user's own resize is of the active window
  frame.resize(frame.width() + 30, frame.height() + 10);
  QCoreApplication::processEvents();
  ASSERT_FALSE(m_container.requests.empty());
  const RECT& asked = m_container.requests.back();
  EXPECT_EQ(asked.right - asked.left, 250);
  EXPECT_EQ(asked.bottom - asked.top, 340);
}

// The window system reports the size the item's rectangle gave the window once it has taken
// it, after the frame placed it: that report is no request, or every placing would ask again.
TEST_F(OrvikFrameTest, TheReportOfThePlacedSizeIsNoRequest) {
  m_doc.SetInPlaceActive(TRUE);
  CInPlaceFrame frame(&m_doc, 96);
  ShowActive(frame);
  frame.OnSetItemRects(QRect(40, 50, 220, 330));
  QCoreApplication::processEvents();
  m_container.requests.clear();
  QResizeEvent report(frame.size(), QSize(256, 192));
  QCoreApplication::sendEvent(&frame, &report);
  EXPECT_TRUE(m_container.requests.empty());
}

// Placings follow each other faster than the window system reports them: the late report of an
// earlier placed size is no request either, or typing would shrink the item back.
TEST_F(OrvikFrameTest, TheLateReportOfAnEarlierPlacedSizeIsNoRequest) {
  m_doc.SetInPlaceActive(TRUE);
  CInPlaceFrame frame(&m_doc, 96);
  const auto [first, second] = PlaceTwoSizes(frame);
  m_container.requests.clear();
  for (const QSize& reported : {first, second}) {
    QResizeEvent report(reported, QSize(256, 192));
    QCoreApplication::sendEvent(&frame, &report);
  }
  EXPECT_TRUE(m_container.requests.empty());
}

// A report of a placed size takes the sizes placed before it with it: the user giving the window
// one of those sizes again asks the container for it.
TEST_F(OrvikFrameTest, AnEarlierPlacedSizeGivenAgainAfterALaterReportIsARequest) {
  m_doc.SetInPlaceActive(TRUE);
  CInPlaceFrame frame(&m_doc, 96);
  const auto [first, second] = PlaceTwoSizes(frame);
  QResizeEvent report(second, first);
  QCoreApplication::sendEvent(&frame, &report);
  m_container.requests.clear();
  frame.resize(first);
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_container.requests.empty());
}

// A narrow item, one column of a passage, keeps its size: the view is no larger.
TEST_F(OrvikFrameTest, TheViewOfANarrowItemIsNoLargerThanTheItem) {
  m_doc.SetInPlaceActive(TRUE);
  CInPlaceFrame frame(&m_doc, 96);
  auto* view = new COrvikView(&m_doc);
  frame.SetActiveView(view);
  frame.show();
  QCoreApplication::processEvents();
  frame.OnSetItemRects(QRect(40, 50, 26, 30));
  QCoreApplication::processEvents();
  EXPECT_EQ(view->size(), QSize(26, 30));
}

// The view's buffers, as the view asks for them.
class CBufferView : public COrvikView {
 public:
  using COrvikView::COrvikView;
  QImage MakeBuffer(const QSize& size, qreal ratio) override {
    buffers.push_back(size * ratio);
    return COrvikView::MakeBuffer(size, ratio);
  }
  std::vector<QSize> buffers;
};

// A rectangle as large as the channel lets a container give: the window stays on the screen's
// available area, and the view paints through a buffer no larger than the screen.
TEST_F(OrvikFrameTest, AnAbsurdRectangleGivesAWindowOnTheScreen) {
  m_doc.SetInPlaceActive(TRUE);
  CInPlaceFrame frame(&m_doc, 96);
  auto* view = new CBufferView(&m_doc);
  frame.SetActiveView(view);
  frame.show();
  QCoreApplication::processEvents();
  const QRect available = frame.screen()->availableGeometry();
  frame.OnSetItemRects(QRect(-5000, -5000, kOleMaxCoordinate, kOleMaxCoordinate));
  QCoreApplication::processEvents();
  EXPECT_TRUE(available.contains(frame.frameGeometry()));
  view->viewport()->grab();
  ASSERT_FALSE(view->buffers.empty());
  const qreal ratio = view->devicePixelRatioF();
  for (const QSize& buffer : view->buffers) {
    EXPECT_LE(buffer.width(), available.width() * ratio);
    EXPECT_LE(buffer.height(), available.height() * ratio);
    EXPECT_LT(4LL * buffer.width() * buffer.height(), 300LL << 20);
  }
}

// The window takes the place it wants where the screen has room, else as much of it as fits,
// keeping its top right corner, where the passage starts, where it can.
TEST(InPlaceWindowTest, TheWindowStaysOnTheScreen) {
  const QRect screen(0, 0, 1600, 1170);
  struct Case {
    QRect wanted;
    QRect place;
  } const cases[] = {
      {QRect(400, 300, 200, 400), QRect(400, 300, 200, 400)},
      {QRect(1500, 300, 200, 400), QRect(1400, 300, 200, 400)},
      {QRect(-50, -20, 200, 400), QRect(0, 0, 200, 400)},
      {QRect(400, 300, 200, 3000), QRect(400, 0, 200, 1170)},
      {QRect(-900, 100, 2000, 300), QRect(0, 100, 1600, 300)},
      {QRect(-5000, -5000, 1 << 20, 1 << 20), QRect(0, 0, 1600, 1170)},
  };
  for (const Case& c : cases) {
    const QRect place = CInPlaceFrame::WindowPlace(c.wanted, screen);
    EXPECT_EQ(place, c.place) << c.wanted.x() << "," << c.wanted.y();
  }
  EXPECT_EQ(CInPlaceFrame::WindowPlace(QRect(-50, 10, 20, 30), QRect()), QRect(-50, 10, 20, 30));
}

// The bars stand over the window's left edge, whole on the screen: a vertical sheet's first
// object at the screen's right edge pulls them left, a window at the top puts them below it, a
// window as tall as the screen beside its top, right or left; only a window that leaves no
// room anywhere has them over it.
TEST(InPlaceBarsTest, TheBarsStayOnTheScreen) {
  const QRect screen(0, 0, 1600, 1170);
  const QSize bars(560, 60);
  struct Case {
    QRect frame;
    QPoint place;
    bool bOver;
  } const cases[] = {
      {QRect(400, 300, 200, 400), QPoint(400, 240), false},
      {QRect(1480, 300, 100, 400), QPoint(1040, 240), false},
      {QRect(1480, 20, 100, 400), QPoint(1040, 420), false},
      {QRect(-50, 300, 100, 400), QPoint(0, 240), false},
      {QRect(100, 1100, 100, 400), QPoint(100, 1040), false},
      {QRect(600, 30, 300, 1130), QPoint(900, 30), false},
      {QRect(1100, 0, 300, 1170), QPoint(540, 0), false},
      {QRect(500, 10, 600, 1160), QPoint(500, 0), true},
  };
  for (const Case& c : cases) {
    const QPoint place = orvik::CInPlaceFrame::BarHostPlace(c.frame, bars, screen);
    EXPECT_EQ(place, c.place) << c.frame.x() << "," << c.frame.y();
    EXPECT_TRUE(screen.contains(QRect(place, bars))) << c.frame.x() << "," << c.frame.y();
    EXPECT_EQ(QRect(place, bars).intersects(c.frame), c.bOver) << c.frame.x() << "," << c.frame.y();
  }
}

}  // namespace
