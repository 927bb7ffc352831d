#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <string>

#include "platform/OleClientItem.h"
#include "platform/OleLocalServer.h"
#include "platform/OleServerChannel.h"
#include "platform/OleServerSession.h"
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
  void OnGetItemPosition(CRect& rect) override { rect = CRect(10, 10, 110, 210); }
  int changes = 0;
  bool closed = false;
  std::vector<CRect> moves;
};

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
