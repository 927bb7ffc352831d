#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <string>

#include "platform/FolderLock.h"
#include "platform/OleClientItem.h"
#include "platform/OleLocalServer.h"
#include "platform/OleServerChannel.h"
#include "platform/OleServerSession.h"
#include "tests/support/LiveChildren.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr char kPassage[] =
    "<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>\n<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\" "
    "version=\"1.0\"><fo:block-container><fo:block text-align=\"left\"></fo:block></fo:block-container></fo:root>\n";

// An item that counts what its server reported, in a view that is a plain window.
class CRecordingItem : public COleClientItem {
 public:
  void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override {
    COleClientItem::OnChange(nCode, dwParam);
    if (nCode == OLE_CHANGED) ++changes;
    if (nCode == OLE_CLOSED) closed = true;
  }
  BOOL OnChangeItemPosition(const CRect& rect) override {
    moves.push_back(rect);
    return TRUE;
  }
  // Where the last move put it.
  void OnGetItemPosition(CRect& rect) override { rect = moves.empty() ? CRect(10, 10, 110, 210) : moves.back(); }
  void OnServerFault(const std::string& why) override { faults.push_back(why); }
  int changes = 0;
  bool closed = false;
  std::vector<CRect> moves;
  std::vector<std::string> faults;
};

// A stand-in server: a shell script run in the session's folder.
std::string WriteServer(const std::string& name, const std::string& body) {
  const std::string path = BuildPath("session-server-" + name);
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(("#!/bin/sh\necho '" + std::string(kOleChannelHello) + "'\n" + body).c_str());
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

std::string ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class CWidgetView : public QWidget, public CView {};

bool WaitFor(const std::function<bool()>& done, int ms = 15000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_item.CreateFromData("Orvik.Document", std::vector<BYTE>(kPassage, kPassage + sizeof kPassage - 1),
                          SIZE{500, 5000}, {});
    m_view.resize(300, 300);
  }
  COleLocalServer m_server{BuildPath("Orvik")};
  CRecordingItem m_item;
  CWidgetView m_view;
};

// The container's deactivation ends the in-place session: the passage comes back, the item
// leaves its active state and the server ends.
TEST_F(SessionTest, DeactivationInPlaceBringsThePassageBackAndEnds) {
  ASSERT_TRUE(m_server.DoVerb(&m_item, OLEIVERB_PRIMARY, &m_view)) << m_server.GetLastError();
  EXPECT_TRUE(m_item.IsInPlaceActive());
  ASSERT_NE(m_server.FindSession(&m_item), nullptr);
  // A second verb while it runs brings the same session forward.
  EXPECT_TRUE(m_server.DoVerb(&m_item, OLEIVERB_SHOW, &m_view));
  m_server.Close(&m_item, OLECLOSE_SAVEIFDIRTY);
  ASSERT_TRUE(WaitFor([&] { return m_item.closed; }));
  EXPECT_GE(m_item.changes, 1);
  EXPECT_FALSE(m_item.IsInPlaceActive());
  EXPECT_FALSE(m_item.GetPicture().empty());
  ASSERT_TRUE(WaitFor([&] { return m_server.FindSession(&m_item) == nullptr; }));
}

// Closed without edits, the own window sends the same data: nothing changed for the sheet.
TEST_F(SessionTest, TheOwnWindowClosedWithoutEditsSendsTheSameData) {
  ASSERT_TRUE(m_server.DoVerb(&m_item, OLEIVERB_HIDE, &m_view)) << m_server.GetLastError();
  const std::vector<BYTE> stored = m_item.GetNativeData();
  m_item.changes = 0;
  ASSERT_TRUE(m_server.DoVerb(&m_item, OLEIVERB_OPEN, &m_view)) << m_server.GetLastError();
  EXPECT_FALSE(m_item.IsInPlaceActive());
  m_server.Close(&m_item, OLECLOSE_SAVEIFDIRTY);
  ASSERT_TRUE(WaitFor([&] { return m_item.closed; }));
  EXPECT_GE(m_item.changes, 1);
  EXPECT_EQ(std::string(m_item.GetNativeData().begin(), m_item.GetNativeData().end()), std::string(stored.begin(), stored.end()));
  EXPECT_FALSE(m_item.NativeDataChanged());
}

// Two objects open at once are served by two processes, each ending with its own object.
TEST_F(SessionTest, TwoObjectsAreServedByTwoProcesses) {
  CRecordingItem second;
  second.CreateFromData("Orvik.Document", m_item.GetNativeData(), SIZE{500, 5000}, {});
  ASSERT_TRUE(m_server.DoVerb(&m_item, OLEIVERB_PRIMARY, &m_view));
  ASSERT_TRUE(m_server.DoVerb(&second, OLEIVERB_OPEN, &m_view));
  COleServerSession* one = m_server.FindSession(&m_item);
  COleServerSession* two = m_server.FindSession(&second);
  ASSERT_TRUE(one && two);
  EXPECT_NE(one, two);
  EXPECT_TRUE(one->IsRunning() && two->IsRunning());
  m_server.Close(&second, OLECLOSE_SAVEIFDIRTY);
  ASSERT_TRUE(WaitFor([&] { return second.closed; }));
  EXPECT_FALSE(m_item.closed);
  EXPECT_NE(m_server.FindSession(&m_item), nullptr);
  m_server.Close(&m_item, OLECLOSE_SAVEIFDIRTY);
  ASSERT_TRUE(WaitFor([&] { return m_item.closed; }));
}

// The server asks for a larger place as the passage grows: the item moves, and the rectangle it
// then has goes back, so that the server's window follows.
TEST_F(SessionTest, AMovedItemSendsItsRectangleBack) {
  QTemporaryDir answers;
  ASSERT_TRUE(answers.isValid());
  const QString answer = answers.filePath("answer");
  COleLocalServer server(WriteServer("grows", "read first\necho 'position 100 50 80 120'\nread second\necho \"$second\" > '" +
                                                   answer.toStdString() + "'\necho 'closed 0'\n"));
  ASSERT_TRUE(server.DoVerb(&m_item, OLEIVERB_PRIMARY, &m_view)) << server.GetLastError();
  ASSERT_TRUE(WaitFor([&] { return m_item.closed; }, 5000));
  ASSERT_EQ(m_item.moves.size(), 1u);
  const QPoint origin = m_view.mapToGlobal(QPoint(m_item.moves[0].left, m_item.moves[0].top));
  EXPECT_EQ(origin, QPoint(100, 50));
  EXPECT_EQ(ReadText(answer), "rect 100 50 80 120\n");
  EXPECT_TRUE(m_item.faults.empty());
}

// Native data the container can keep are kept even when their picture is refused; the user is
// told, once, and the session goes on to its end.
TEST_F(SessionTest, APictureOverTheLimitKeepsTheNativeDataAndSaysSo) {
  // A valid header of a picture 100000 pixels square.
  const char bomb[] =
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x06\x00"
      "\x00\x00\xa8\x52\x0b\xc8\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\x60\x18\x05\xa3\x60\x14\x0c\x77\x00\x00"
      "\x03\xe8\x00\x01\xb3\xa6\xd3\x46\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
  const std::string bombPath = BuildPath("session-bomb.png");
  {
    QFile file(QString::fromStdString(bombPath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bomb, sizeof bomb - 1);
  }
  const std::string server = WriteServer("big-picture", "printf 'edited' > n.qvh\ncp '" + bombPath +
                                                            "' p.png\necho 'data n.qvh 700 800 p.png'\nread line\n"
                                                            "echo 'closed 1'\n");
  COleLocalServer local(server);
  ASSERT_TRUE(local.DoVerb(&m_item, OLEIVERB_OPEN, &m_view)) << local.GetLastError();
  ASSERT_TRUE(WaitFor([&] { return m_item.changes > 0; }, 5000));
  local.Close(&m_item, OLECLOSE_SAVEIFDIRTY);
  ASSERT_TRUE(WaitFor([&] { return m_item.closed; }, 5000));
  EXPECT_EQ(std::string(m_item.GetNativeData().begin(), m_item.GetNativeData().end()), "edited");
  SIZE extent{};
  ASSERT_TRUE(m_item.GetExtent(&extent));
  EXPECT_EQ(extent.cx, 700);
  EXPECT_TRUE(m_item.GetPicture().empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(m_item.faults.size(), 1u);
}

// A server that dies mid-session does not end it silently.
TEST_F(SessionTest, AServerThatDiesIsReported) {
  COleLocalServer local(WriteServer("dies", "kill -KILL $$\n"));
  ASSERT_TRUE(local.DoVerb(&m_item, OLEIVERB_OPEN, &m_view)) << local.GetLastError();
  ASSERT_TRUE(WaitFor([&] { return m_item.closed; }, 5000));
  QCoreApplication::processEvents();
  EXPECT_EQ(m_item.faults.size(), 1u);
}

// The server's window took the keyboard; when the session ends the view has it again, and with
// it the input method.
TEST_F(SessionTest, TheViewHasTheKeyboardAgainAfterTheSession) {
  m_view.setFocusPolicy(Qt::StrongFocus);
  m_view.setAttribute(Qt::WA_InputMethodEnabled);
  m_view.show();
  QWidget server;
  server.setFocusPolicy(Qt::StrongFocus);
  server.show();
  COleLocalServer local(WriteServer("focus", "read line\necho 'closed 0'\n"));
  ASSERT_TRUE(local.DoVerb(&m_item, OLEIVERB_OPEN, &m_view)) << local.GetLastError();
  server.activateWindow();
  server.setFocus();
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == &server; }, 5000));
  local.Close(&m_item, OLECLOSE_SAVEIFDIRTY);
  ASSERT_TRUE(WaitFor([&] { return m_item.closed; }, 5000));
  EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == &m_view; }, 5000));
  EXPECT_TRUE(m_view.testAttribute(Qt::WA_InputMethodEnabled));
}

// A session's folders live in the temporary folder: a start of the container leaves those of
// a running session alone, and once the session is over, the container has removed its folder
// and the server what it made, having ended by itself.
TEST_F(SessionTest, ARunningSessionsFoldersStayAndAnEndedOneLeavesNone) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QByteArray oldTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", temp.path().toLocal8Bit());
  const auto folders = [&temp](const char* pattern) {
    return QDir(temp.path()).entryList({pattern}, QDir::Dirs | QDir::NoDotAndDotDot).size();
  };
  const QStringList prefixes{"qr-ole-", "Orvik-"};
  ASSERT_TRUE(m_server.DoVerb(&m_item, OLEIVERB_OPEN, &m_view)) << m_server.GetLastError();
  if (oldTmp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", oldTmp);
  ASSERT_TRUE(WaitFor([&] { return folders("Orvik-*") > 0; }));
  EXPECT_EQ(CFolderLock::RemoveStale(temp.path(), prefixes), 0);
  EXPECT_EQ(folders("qr-ole-*"), 1);
  EXPECT_GT(folders("Orvik-*"), 0);
  m_server.Close(&m_item, OLECLOSE_SAVEIFDIRTY);
  ASSERT_TRUE(WaitFor([&] { return m_server.FindSession(&m_item) == nullptr; }));
  ASSERT_TRUE(WaitFor([] { return LiveChildren() == 0; }));
  EXPECT_EQ(folders("qr-ole-*"), 0);
  EXPECT_EQ(folders("Orvik-*"), 0);
}

TEST_F(SessionTest, RectangleLinesAreStrict) {
  RECT rect{};
  EXPECT_TRUE(ParseOleRectEvent("rect -5 10 100 200", kOleRectEvent, &rect));
  EXPECT_EQ(rect.left, -5);
  EXPECT_EQ(rect.bottom, 210);
  EXPECT_EQ(FormatOleRectEvent(kOlePositionEvent, rect), "position -5 10 100 200");
  for (const char* bad : {"rect 1 1 0 5", "rect 1 1 5", "rect a 1 1 1", "position 1 1 1 1", "rect 1 1 1 99999999", ""})
    EXPECT_FALSE(ParseOleRectEvent(bad, kOleRectEvent, &rect)) << bad;
}

}  // namespace
