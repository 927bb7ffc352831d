// Embedded objects in the line and in floating frames over a fake server and a class store in
// a temporary folder; the built kunten editor on a ".qvh" file where it is built.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

#include "app/desktop/VorelApp.h"
#include "app/doc/VorelCntrItem.h"
#include "app/commands/ViewCommands.h"
#include "elements/EditFloat.h"
#include "elements/EditObject.h"
#include "math/EditMath.h"
#include "model/NodeTypes.h"
#include "platform/ClassStore.h"
#include "platform/OleLocalServer.h"
#include "platform/OleServerChannel.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "tests/app/ReopenedSheet.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/FakeOleServer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WarningLog.h"
#include "ui/CmdUI.h"
#include "ui/InsertObjectDlg.h"
#include "ui/ModalDialog.h"

namespace {

const std::u16string kCreateFailed(FindResourceString(IDP_FAILED_TO_CREATE));

class VorelViewObjectsTest : public ViewFixture {
 protected:
  // The class store of this test: the kunten editor's server as the program registers it.
  VorelViewObjectsTest() : m_savedConfig(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    CClassStore store;
    GetVorelApp()->RegisterOrvikServer(store);
    m_server = std::make_unique<CFakeOleServer>("Orvik.Document");
    m_server->m_hiddenExtent = SIZE{3000, 1000};
  }
  ~VorelViewObjectsTest() override { qputenv("XDG_CONFIG_HOME", m_savedConfig); }

  // "春は" in the first part of a sheet in the writing direction.
  void MakeText(bool bVertical) {
    MakeSheet(bVertical);
    for (char16_t c : std::u16string(u"春は")) AtPartEnd(FirstPart(), new CEditChar(c));
    m_view.OnUpdate(nullptr, 0, nullptr);
    m_nFirst = FirstPart()->GetChildCount() - 4;  // "春", "は", the points node, the line end
    m_view.SetCaretNode(Child(1));  // between the two characters
  }
  // The children from "春" on.
  CEditNode* Child(int index) { return FirstPart()->GetEditChildAt(m_nFirst + index); }
  CEditObject* Object() { return dynamic_cast<CEditObject*>(FirstPart()->FindDescendant(NTYPE_EDITOBJECT)); }
  CEditFloat* Frame() { return dynamic_cast<CEditFloat*>(FirstPart()->FindDescendant(NTYPE_EDITFLOAT)); }
  std::vector<DWORD> ChildTypes() {
    std::vector<DWORD> types;
    for (int i = m_nFirst; i < FirstPart()->GetChildCount(); ++i)
      if (!IsHiddenPointsNode(FirstPart()->GetChildAt(i))) types.push_back(FirstPart()->GetEditChildAt(i)->m_nType);
    return types;
  }
  int Steps() { return m_doc.GetHistory().GetGroupCount() - std::max(m_doc.GetHistory().GetUndoIndex(), 0); }
  Bytes Snapshot() {
    FirstPart()->SetSentenceModified(1);
    return TreeBytes();
  }
  int Shown(const std::u16string& text) {
    int count = 0;
    for (const auto& shown : m_messages.m_shown) count += shown.text.str() == text;
    return count;
  }
  std::string WriteFile(const char* name, const QByteArray& bytes) {
    QFile file(m_dir.filePath(QString::fromUtf8(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName().toStdString();
  }
  // The dialog answers with a new object of the first class, or with the file.
  std::unique_ptr<CScriptedDialogs> Answer(const std::string& path = {}) {
    return std::make_unique<CScriptedDialogs>([path](CModalDialog& opened) {
      auto& dialog = dynamic_cast<CInsertObjectDlg&>(opened);
      if (!path.empty()) {
        dialog.GetFileButton()->setChecked(true);
        dialog.GetFileEdit()->setText(QString::fromStdString(path));
      }
      EXPECT_TRUE(dialog.PressOK());
    });
  }
  // An object the server made from a ".qvh" file, with the extent it reported.
  CEditObject* InsertFromFile(SIZE extent) {
    m_server->m_hiddenExtent = extent;
    const std::string path = WriteFile("passage.qvh", "<fo:root/>");
    auto script = Answer(path);
    EXPECT_TRUE(m_view.InsertObjectInline());
    return Object();
  }
  // Runs a command through the view's place on the command route.
  void Command(UINT nID) {
    CViewCommands commands(&m_view);
    EXPECT_TRUE(commands.OnCmdMsg(nID, CN_COMMAND, nullptr));
  }

  QTemporaryDir m_config;
  QByteArray m_savedConfig;
  std::unique_ptr<CFakeOleServer> m_server;
  int m_nFirst = 0;
};

TEST_F(VorelViewObjectsTest, CancelledDialogInsertsNothing) {
  MakeText(false);
  const Bytes before = Snapshot();
  CScriptedDialogs script([](CModalDialog& dialog) { dialog.PressCancel(); });
  EXPECT_FALSE(m_view.InsertObjectInline());
  Command(ID_OLE_INSERT_NEW);
  EXPECT_EQ(script.m_nRuns, 2);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Steps(), 0);
  EXPECT_TRUE(m_doc.GetItems().empty());
  EXPECT_TRUE(m_messages.m_shown.empty());
}

// Horizontal writing takes the server's extent; vertical keeps the 50 mm square for a new
// object and turns the extent of a file's object.
TEST_F(VorelViewObjectsTest, BoxByWritingDirectionAndSource) {
  const std::string path = WriteFile("passage.qvh", "<fo:root/>");
  struct Case {
    bool bVertical;
    bool bFromFile;
    SIZE size;
  };
  for (const Case& c : {Case{false, false, {3000, 1000}}, Case{false, true, {3000, 1000}},
                        Case{true, false, {5000, 5000}}, Case{true, true, {1000, 3000}}}) {
    SCOPED_TRACE(testing::Message() << c.bVertical << c.bFromFile);
    MakeText(c.bVertical);
    m_doc.SetModifiedFlag(FALSE);
    const Bytes before = Snapshot();
    {
      auto script = Answer(c.bFromFile ? path : std::string());
      EXPECT_TRUE(m_view.InsertObjectInline());
    }
    CEditObject* object = Object();
    ASSERT_TRUE(object);
    EXPECT_EQ(Child(1), object);
    EXPECT_EQ(object->m_rcInk.right - object->m_rcInk.left, c.size.cx);
    EXPECT_EQ(object->m_rcInk.bottom - object->m_rcInk.top, c.size.cy);
    ASSERT_TRUE(object->m_pItem);
    EXPECT_EQ(object->m_pItem->m_pObjectNode, object);
    EXPECT_EQ(object->m_pItem->GetServerClassName(), "Orvik.Document");
    // A new object is shown for editing, a file's is not.
    EXPECT_EQ(m_server->m_verbs.back().second, c.bFromFile ? OLEIVERB_HIDE : OLEIVERB_SHOW);
    EXPECT_EQ(m_view.GetSelection(), object->m_pItem);
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_messages.m_shown.empty());
    m_view.OnEditUndo();
    EXPECT_EQ(Snapshot(), before);
  }
}

// A floating object mid-line: line end, frame, line end, in a step of their own before the
// object's; undoing that step takes all three back.
TEST_F(VorelViewObjectsTest, FloatMidLineSplitsTheLineAndUndoesInTwoSteps) {
  MakeText(false);
  const Bytes before = Snapshot();
  const std::vector<DWORD> types = ChildTypes();
  {
    auto script = Answer();
    Command(ID_INSERT_FLOAT_OBJECT);
  }
  CEditFloat* frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->GetFloatSide(), 2);
  EXPECT_EQ(ChildTypes(), (std::vector<DWORD>{NTYPE_EDITCHAR, NTYPE_EDITCR, NTYPE_EDITFLOAT, NTYPE_EDITCR,
                                              NTYPE_EDITCHAR, NTYPE_EDITCR}));
  ASSERT_TRUE(Object());
  EXPECT_EQ(Object()->GetParent(), frame);
  EXPECT_EQ(Steps(), 2);
  m_view.OnEditUndo();
  EXPECT_EQ(Object(), nullptr);
  ASSERT_TRUE(Frame());
  m_view.OnEditUndo();
  EXPECT_EQ(ChildTypes(), types);
  EXPECT_EQ(Snapshot(), before);
}

// Cancelling keeps the line ends: one step put them in with the frame, a second took the frame.
TEST_F(VorelViewObjectsTest, CancelledFloatKeepsItsLineEndsAndTwoSteps) {
  MakeText(false);
  const Bytes before = Snapshot();
  CEditNode* caret = m_view.GetCaret().m_pCaretNode;
  CScriptedDialogs script([](CModalDialog& dialog) { dialog.PressCancel(); });
  Command(ID_INSERT_FLOAT_OBJECT);
  EXPECT_EQ(ChildTypes(), (std::vector<DWORD>{NTYPE_EDITCHAR, NTYPE_EDITCR, NTYPE_EDITCR, NTYPE_EDITCHAR, NTYPE_EDITCR}));
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, caret);
  EXPECT_EQ(Steps(), 2);
  EXPECT_TRUE(m_messages.m_shown.empty());
  m_view.OnEditUndo();
  EXPECT_TRUE(Frame());
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(VorelViewObjectsTest, NothingWithoutACaret) {
  MakeText(false);
  CEditNode* caret = m_view.GetCaret().m_pCaretNode;
  m_view.SetCaretNode(nullptr);
  CScriptedDialogs script([](CModalDialog& dialog) { dialog.PressCancel(); });
  m_view.OnInsertFloatObject();
  EXPECT_FALSE(m_view.InsertObjectInline());
  EXPECT_EQ(script.m_nRuns, 0);
  m_view.SetCaretNode(caret);
}

// A formula keeps no object, in the line or in a frame: neither command is offered there, and
// run anyway they leave the sheet and the history as they were, without asking.
TEST_F(VorelViewObjectsTest, NothingInsideAFormula) {
  MakeText(false);
  auto* formula = new CEditMath;
  formula->InitMath(TRUE);
  AtPartEnd(FirstPart(), formula);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.SetCaretNode(formula->GetEditChildAt(0));
  const Bytes before = Snapshot();
  CScriptedDialogs script([](CModalDialog& dialog) { dialog.PressCancel(); });
  for (UINT nID : {ID_OLE_INSERT_NEW, ID_INSERT_FLOAT_OBJECT}) {
    CViewCommands commands(&m_view);
    CCmdUI ui(nID);
    ui.DoUpdate(&commands);
    EXPECT_FALSE(ui.m_bEnabled) << nID;
    Command(nID);
  }
  EXPECT_EQ(script.m_nRuns, 0);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Steps(), 0);
}

// A server that fails before the object is in the sheet leaves nothing; one that fails after
// leaves the object in place and undoable. Both say so.
TEST_F(VorelViewObjectsTest, ServerFailingBeforeAndAfterInsertion) {
  MakeText(false);
  const Bytes before = Snapshot();
  m_server->m_failingVerbs = {OLEIVERB_HIDE};
  {
    auto script = Answer();
    EXPECT_FALSE(m_view.InsertObjectInline());
  }
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Steps(), 0);
  EXPECT_TRUE(m_doc.GetItems().empty());
  EXPECT_EQ(Shown(kCreateFailed), 1);
  EXPECT_EQ(m_messages.m_shown.back().caption.str(), u"QR70");

  m_server->m_failingVerbs = {OLEIVERB_SHOW};
  {
    auto script = Answer();
    EXPECT_TRUE(m_view.InsertObjectInline());
  }
  EXPECT_EQ(Shown(kCreateFailed), 2);
  ASSERT_TRUE(Object());
  EXPECT_EQ(m_doc.GetItems().size(), 1u);
  EXPECT_EQ(Steps(), 1);
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
  m_view.OnEditRedo();
  ASSERT_TRUE(Object());
  EXPECT_EQ(Object()->m_pItem->m_pObjectNode, Object());

  // In a floating frame, a failure before insertion takes the frame out again.
  m_server->m_failingVerbs = {OLEIVERB_HIDE};
  m_view.SetCaretNode(FirstPart()->GetEditChildAt(FirstPart()->GetChildCount() - 1));
  const int steps = Steps();
  {
    auto script = Answer();
    m_view.OnInsertFloatObject();
  }
  EXPECT_EQ(Shown(kCreateFailed), 3);
  EXPECT_EQ(Frame(), nullptr);
  EXPECT_EQ(Steps(), steps + 2);
}

TEST_F(VorelViewObjectsTest, AFileThatCannotBeReadInsertsNothing) {
  MakeText(false);
  const Bytes before = Snapshot();
  const std::string path = WriteFile("passage.qvh", "<fo:root/>");
  CScriptedDialogs script([&](CModalDialog& opened) {
    auto& dialog = dynamic_cast<CInsertObjectDlg&>(opened);
    dialog.GetFileButton()->setChecked(true);
    dialog.GetFileEdit()->setText(QString::fromStdString(path));
    EXPECT_TRUE(dialog.PressOK());
    QFile::remove(QString::fromStdString(path));  // gone before it is read
  });
  EXPECT_FALSE(m_view.InsertObjectInline());
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Shown(u"オブジェクトを作成できませんでした。ファイルを読み込めませんでした。"), 1);
}

// A server whose hidden run fails on a file's object: the user reads that the object was not
// made, and the log what the run said.
TEST_F(VorelViewObjectsTest, AFailedRunOnAFileIsLoggedWithItsCause) {
  m_server.reset();
  COleLocalServer failing("/bin/false");
  RegisterOleServer("Orvik.Document", &failing);
  const std::string path = WriteFile("passage.qvh", "<fo:root/>");
  MakeText(false);
  const Bytes before = Snapshot();
  CWarningLog log;
  {
    auto script = Answer(path);
    EXPECT_FALSE(m_view.InsertObjectInline());
  }
  RegisterOleServer("Orvik.Document", nullptr);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Shown(kCreateFailed), 1);
  ASSERT_FALSE(failing.GetLastError().empty());
  EXPECT_EQ(CWarningLog::Holding(QStringLiteral("the object was not made:")).toStdString(),
            "the object was not made: " + failing.GetLastError());
}

// A stand-in server of the class: it names the protocol, then runs the shell words given, then
// answers with the data it was given and a small picture.
std::string StandInServer(const QTemporaryDir& dir, const char* name, const char* words) {
  const QString picture = dir.filePath(QStringLiteral("stand-in.png"));
  QImage image(4, 2, QImage::Format_ARGB32);
  image.fill(Qt::black);
  image.save(picture);
  const QString body = QStringLiteral("#!/bin/sh\necho '%1'\n%2\ncp \"$2\" n.qvh\ncp '%3' p.png\n"
                                      "echo 'data n.qvh 3000 1000 p.png'\nread line\n")
                           .arg(QString::fromLatin1(kOleChannelHello), QString::fromLatin1(words), picture);
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(body.toUtf8());
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path.toStdString();
}

// A large passage whose drawing takes its server longer than a quick run does, as on a loaded
// desktop, goes in with the server's data.
TEST_F(VorelViewObjectsTest, ASlowRunOfALargePassageIsInserted) {
  m_server.reset();
  COleLocalServer slow(StandInServer(m_dir, "slow", "sleep 12"));
  RegisterOleServer("Orvik.Document", &slow);
  const std::string passage = "<fo:root/>" + std::string(8 << 20, ' ');
  const std::string path = WriteFile("large.qvh", QByteArray::fromStdString(passage));
  MakeText(false);
  {
    auto script = Answer(path);
    EXPECT_TRUE(m_view.InsertObjectInline()) << slow.GetLastError();
  }
  RegisterOleServer("Orvik.Document", nullptr);
  ASSERT_TRUE(Object());
  EXPECT_EQ(Object()->m_pItem->GetNativeData().size(), passage.size());
  EXPECT_TRUE(m_messages.m_shown.empty());
}

// A run that fails tells the user what failed: the time that ran out, the data the server
// refused, the server that ended on the way; only a program that is no server of the class
// points to the registration. Nothing is inserted.
TEST_F(VorelViewObjectsTest, AFailedRunSaysWhatFailed) {
  struct Case {
    const char* name;
    const char* words;
    int nTimeoutMs;
    const char16_t* shown;
  };
  const Case cases[] = {
      {"hangs", "exec sleep 300", 1500, u"オブジェクトを作成できませんでした。オブジェクトを編集するプログラムが時間内に図を描き終えませんでした。"},
      {"refuses", "exit 3", COleLocalServer::kTimeoutMs,
       u"オブジェクトを作成できませんでした。オブジェクトを編集するプログラムがデータを受け付けませんでした。大きすぎるか、読めないデータです。"},
      {"crashes", "kill -SEGV $$", COleLocalServer::kTimeoutMs,
       u"オブジェクトを作成できませんでした。オブジェクトを編集するプログラムが途中で終了しました。"},
  };
  m_server.reset();
  const std::string path = WriteFile("passage.qvh", "<fo:root/>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COleLocalServer server(StandInServer(m_dir, c.name, c.words), c.nTimeoutMs);
    RegisterOleServer("Orvik.Document", &server);
    MakeText(false);
    const Bytes before = Snapshot();
    m_messages.m_shown.clear();
    {
      auto script = Answer(path);
      EXPECT_FALSE(m_view.InsertObjectInline());
    }
    RegisterOleServer("Orvik.Document", nullptr);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Shown(c.shown), 1);
    EXPECT_EQ(Shown(kCreateFailed), 0);
  }
}

// Escape closes the object active in place and marks the sheet; without one it does nothing.
TEST_F(VorelViewObjectsTest, CancelEditClosesTheActiveObject) {
  MakeText(false);
  Command(ID_CANCEL_EDIT);
  EXPECT_TRUE(m_server->m_closed.empty());
  {
    auto script = Answer();
    ASSERT_TRUE(m_view.InsertObjectInline());
  }
  COleClientItem* item = Object()->m_pItem;
  ASSERT_TRUE(item->IsInPlaceActive());
  EXPECT_EQ(m_doc.GetInPlaceActiveItem(&m_view), item);
  m_doc.SetModifiedFlag(FALSE);
  Command(ID_CANCEL_EDIT);
  EXPECT_EQ(m_server->m_closed, std::vector<COleClientItem*>{item});
  EXPECT_FALSE(item->IsInPlaceActive());
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(FirstPart()->m_bModified, 1);
}

// The sheet keeps an object's size in whole millimetres: the session shows an object, inserted
// or given a new extent by its server, at the size its file reopens to.
TEST_F(VorelViewObjectsTest, TheSessionHoldsTheObjectSizeItsFileKeeps) {
  for (const bool bVertical : {false, true}) {
    SCOPED_TRACE(bVertical);
    MakeText(bVertical);
    CEditObject* object = InsertFromFile(SIZE{1684, 3672});
    ASSERT_TRUE(object);
    m_view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("inserted")), "");
    object->m_pItem->OnServerData({'n', 'e', 'w'}, SIZE{2017, 4133}, {});
    m_view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("resized")), "");
  }
}

// A passage of thousands of blocks is much longer than wide: its server's extent, capped at the
// limit, turned in vertical writing and shrunk into the line, still gives a box that draws on
// the screen, at the size its file reopens to.
TEST_F(VorelViewObjectsTest, AHugePassageGetsABoxThatDraws) {
  for (const bool bVertical : {false, true}) {
    for (const SIZE extent : {SIZE{kOleMaxExtent, 1}, SIZE{1, kOleMaxExtent}, SIZE{kOleMaxExtent, 60}}) {
      SCOPED_TRACE(testing::Message() << bVertical << " " << extent.cx << "x" << extent.cy);
      MakeText(bVertical);
      CEditObject* object = InsertFromFile(extent);
      ASSERT_TRUE(object);
      m_view.OnUpdate(nullptr, 0, nullptr);
      EXPECT_GE(object->m_nWidth, 100);
      EXPECT_GE(object->m_nHeight, 100);
      RECT shown = object->m_rcInk;
      m_view.GetCoordMapper()->LPtoDPRect(&shown);
      EXPECT_GT(shown.right - shown.left, 0);
      EXPECT_GT(shown.bottom - shown.top, 0);
      EXPECT_EQ(DifferenceWhenReopened(QStringLiteral("huge")), "");
    }
  }
}

// A new object left with Esc at once, its passage as it came: its box takes the extent the
// server reports, on either sheet, and the sheet is to be saved with it.
TEST_F(VorelViewObjectsTest, ANewObjectLeftAtOnceTakesTheServersExtent) {
  for (const bool bVertical : {false, true}) {
    SCOPED_TRACE(bVertical);
    MakeText(bVertical);
    {
      auto script = Answer();
      ASSERT_TRUE(m_view.InsertObjectInline());
    }
    CEditObject* object = Object();
    ASSERT_TRUE(object && object->m_pItem->IsInPlaceActive());
    COleClientItem* item = object->m_pItem;
    m_doc.SetModifiedFlag(FALSE);
    m_server->ReportChange(item, SIZE{5000, 400}, item->GetNativeData());
    m_server->LeaveInPlace(item);
    const RECT& box = object->m_rcInk;
    EXPECT_EQ(box.right - box.left, bVertical ? 400 : 5000);
    EXPECT_EQ(box.bottom - box.top, bVertical ? 5000 : 400);
    EXPECT_TRUE(m_doc.IsModified());
  }
}

// An edit the server reported while the object was in place, repeated by its save as the
// session ends with Esc: the sheet is modified, closing it asks, and its file holds the edit.
TEST_F(VorelViewObjectsTest, AnEditInPlaceReachesTheSheetsFile) {
  MakeText(false);
  CEditObject* object = InsertFromFile(SIZE{3000, 1000});
  ASSERT_TRUE(object);
  const std::string path = m_dir.filePath(QStringLiteral("edited.qvp")).toStdString();
  m_messages.m_savePath = path;
  ASSERT_TRUE(m_doc.DoSave(TRUE));
  ASSERT_FALSE(m_doc.IsModified());
  COleClientItem* item = object->m_pItem;
  ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, &m_view));
  const std::vector<BYTE> edited{'e', 'd', 'i', 't'};
  m_server->ReportChange(item, SIZE{3000, 1000}, edited);
  m_server->ReportChange(item, SIZE{3000, 1000}, edited);
  m_server->LeaveInPlace(item);
  EXPECT_TRUE(m_doc.IsModified());
  m_messages.m_shown.clear();
  m_messages.m_answers = {ANSWER_YES};
  EXPECT_TRUE(m_doc.SaveModified());
  EXPECT_EQ(m_messages.m_shown.size(), 1u);
  REOPENED reopened;
  ASSERT_TRUE(reopened.doc.OpenDocument(path));
  auto* saved = dynamic_cast<CEditObject*>(reopened.doc.GetPrint()->FindDescendant(NTYPE_EDITOBJECT));
  ASSERT_TRUE(saved && saved->m_pItem);
  EXPECT_EQ(saved->m_pItem->GetNativeData(), edited);
}

// An object the user resized from 24 to 40 mm, activated and left with Esc without an edit, in
// the session and once its sheet is opened again: it keeps its size and the sheet is unchanged.
TEST_F(VorelViewObjectsTest, AResizedObjectKeepsItsSizeThroughAnActivation) {
  MakeText(false);
  CEditObject* object = InsertFromFile(SIZE{2400, 1000});
  ASSERT_TRUE(object);
  object->m_rcInk.right = object->m_rcInk.left + 4000;  // as its tracker resizes it
  Root().SetNeedsMeasure(TRUE);
  m_view.OnUpdate(nullptr, 0, nullptr);
  const std::string path = m_dir.filePath(QStringLiteral("resized.qvp")).toStdString();
  m_messages.m_savePath = path;
  ASSERT_TRUE(m_doc.DoSave(TRUE));
  for (const bool bReopened : {false, true}) {
    SCOPED_TRACE(bReopened);
    if (bReopened) {
      ASSERT_TRUE(m_doc.OpenDocument(path));
      m_view.OnInitialUpdate();
      m_view.OnUpdate(nullptr, 0, nullptr);
      object = Object();
      ASSERT_TRUE(object);
    }
    COleClientItem* item = object->m_pItem;
    ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, &m_view));
    m_server->ReportChange(item, SIZE{2400, 1000}, item->GetNativeData());
    m_server->LeaveInPlace(item);
    m_view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(object->m_rcInk.right - object->m_rcInk.left, 4000);
    EXPECT_FALSE(m_doc.IsModified());
  }
}

// The built kunten editor draws a ".qvh" inserted from a file into the sheet.
TEST_F(VorelViewObjectsTest, KanbunFileShowsItsPicture) {
  const std::string orvik = BuildPath("Orvik");
  if (!QFileInfo(QString::fromStdString(orvik)).isExecutable()) GTEST_SKIP() << "Orvik is not built";
  m_server.reset();
  COleLocalServer kunten(orvik);
  RegisterOleServer("Orvik.Document", &kunten);
  QFile fragment(QString::fromStdString(DataPath("fragments/kanbun.xml")));
  ASSERT_TRUE(fragment.open(QIODevice::ReadOnly));
  const std::string path = WriteFile("kanbun.qvh", fragment.readAll());
  MakeText(false);
  const QImage before = Grab();
  {
    auto script = Answer(path);
    EXPECT_TRUE(m_view.InsertObjectInline());
  }
  RegisterOleServer("Orvik.Document", nullptr);
  CEditObject* object = Object();
  ASSERT_TRUE(object);
  ASSERT_FALSE(object->m_pItem->GetPicture().empty());
  EXPECT_TRUE(m_messages.m_shown.empty());
  SIZE extent{};
  ASSERT_TRUE(object->m_pItem->GetExtent(&extent));
  EXPECT_EQ(object->m_rcInk.right - object->m_rcInk.left, extent.cx / 100 * 100);  // as the sheet keeps it
  RECT box = object->m_rcInk;
  m_view.DocToClientRect(&box);
  const QImage after = Grab();
  after.save(QString::fromStdString(BuildPath("inserted-kanbun.png")));
  // Ink of the passage inside the box, and no placeholder's frame around it.
  int inked = 0;
  for (int y = std::max(0, int(box.top)); y < std::min(after.height(), int(box.bottom)); ++y)
    for (int x = std::max(0, int(box.left)); x < std::min(after.width(), int(box.right)); ++x)
      inked += after.pixel(x, y) != before.pixel(x, y) && qGray(after.pixel(x, y)) < 160;
  EXPECT_GT(inked, 10);
  for (int y : {int(box.top), int(box.top) + 1}) {
    int framed = 0;
    for (int x = int(box.left); x < int(box.right); ++x) framed += after.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_LT(framed, (box.right - box.left) / 2) << y;
  }
}

}  // namespace
