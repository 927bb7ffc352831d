#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/doc/ContainerView.h"
#include "app/doc/VorelCntrItem.h"
#include "app/doc/VorelDoc.h"
#include "elements/EditObject.h"
#include "model/CoordMapper.h"
#include "model/EditSentence.h"
#include "model/GdiCache.h"
#include "platform/OleDocument.h"
#include "tests/support/Bytes.h"
#include "tests/support/FakeOleServer.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WarningLog.h"

namespace {

struct VIEW_UPDATE {
  LPARAM hint;
  CObject* object;
  bool operator==(const VIEW_UPDATE&) const = default;
};

class CFakeContainerDoc : public COleDocument {
 public:
  void UpdateAllViews(CView*, LPARAM lHint, CObject* pHint) override { m_updates.push_back({lHint, pHint}); }
  void SetModifiedFlag(BOOL bModified) override { m_nModified += bModified ? 1 : 0; }

  std::vector<VIEW_UPDATE> m_updates;
  int m_nModified = 0;
};

class CFakeContainerView : public CContainerView {
 public:
  CCoordMapper* GetCoordMapper() override { return &m_mapper; }
  void DocToClientRect(RECT* pRect) override { m_mapper.LPtoDPRect(pRect); }
  void ClientToDocRect(RECT* pRect) override { m_mapper.DPtoLPRect(pRect); }
  CCoordMapper m_mapper;
};

class VorelCntrItemTest : public ::testing::Test {
 protected:
  // Reading a sheet anywhere before leaves the direction of that sheet behind.
  VorelCntrItemTest() { g_bVerticalWriting = 0; }
  // An object node in a question part, holding a new item of the document.
  CVorelCntrItem* AddObject(RECT rect = RECT{0, 0, 1000, 1000}) {
    auto* node = new CEditObject;
    node->m_rcInk = rect;
    auto* item = new CVorelCntrItem(&m_doc);
    item->CreateFromData("Orvik.Document", {'k'}, SIZE{rect.right - rect.left, rect.bottom - rect.top}, {});
    node->SetItem(item);
    m_sentence.AppendChild(node);
    return item;
  }
  CRect NodeRect(CVorelCntrItem* item) { return CRect(item->m_pObjectNode->m_rcInk); }

  void TearDown() override { g_bVerticalWriting = 0; }

  CFakeOleServer m_server;
  CFakeContainerDoc m_doc;
  CFakeContainerView m_view;
  CEditSentence m_sentence;
};

}  // namespace

TEST_F(VorelCntrItemTest, NewExtentResizesTheNodeOnceAndMarksTheDocument) {
  CVorelCntrItem* item = AddObject(RECT{500, 600, 1500, 1600});
  m_server.ReportChange(item, SIZE{3000, 1000});
  EXPECT_EQ(NodeRect(item), CRect(500, 600, 3500, 1600));
  EXPECT_EQ(m_doc.m_nModified, 1);
  EXPECT_EQ(m_sentence.m_bModified, 1);
  CObject* node = item->m_pObjectNode;
  EXPECT_EQ(m_doc.m_updates, std::vector<VIEW_UPDATE>(3, VIEW_UPDATE{1, node}));

  // The same extent again: a repaint, nothing else.
  m_doc.m_updates.clear();
  m_sentence.m_bModified = 0;
  m_server.ReportChange(item, SIZE{3000, 1000});
  EXPECT_EQ(NodeRect(item), CRect(500, 600, 3500, 1600));
  EXPECT_EQ(m_doc.m_nModified, 1);
  EXPECT_EQ(m_sentence.m_bModified, 0);
  EXPECT_EQ(m_doc.m_updates, std::vector<VIEW_UPDATE>(1, VIEW_UPDATE{1, node}));
}

// Activated and left with Esc, an object whose passage did not change keeps the box it had:
// the size its file gave it in whole millimetres, or one the user gave it, whatever extent its
// server reports; the sheet stays as it was. A changed passage takes the server's extent.
TEST_F(VorelCntrItemTest, LeftWithEscAnUnchangedPassageKeepsItsBox) {
  struct {
    SIZE box;
    SIZE extent;
    std::vector<BYTE> native;
    SIZE result;
    int nModified;
  } const cases[] = {
      {{3600, 5000}, {3672, 5023}, {'k'}, {3600, 5000}, 0},  // the file stored 36 mm by 50 mm
      {{3600, 5000}, {3600, 5000}, {'k'}, {3600, 5000}, 0},
      {{4000, 5000}, {2400, 5000}, {'k'}, {4000, 5000}, 0},  // resized by the user from 24 mm
      {{3600, 5000}, {3700, 5023}, {'k'}, {3600, 5000}, 0},
      {{4000, 5000}, {2400, 5000}, {'n'}, {2400, 5000}, 1},  // edited
  };
  for (const auto& c : cases) {
    m_doc.m_nModified = 0;
    CVorelCntrItem* item = AddObject(RECT{0, 0, c.box.cx, c.box.cy});
    item->CreateFromData("Orvik.Document", {'k'}, c.extent, {});
    ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, &m_view));
    // The server sends what it holds when it starts, then again as it saves.
    m_server.ReportChange(item, c.extent, c.native);
    m_server.ReportChange(item, c.extent, c.native);
    m_server.LeaveInPlace(item);
    EXPECT_EQ(NodeRect(item), CRect(0, 0, c.result.cx, c.result.cy)) << c.box.cx << " " << c.extent.cx;
    EXPECT_EQ(m_doc.m_nModified, c.nModified) << c.box.cx << " " << c.extent.cx;
  }
}

// A box that had the object's extent when the session began follows the extent the server
// reports as it ends, whether the passage changed or not: an empty passage left with Esc at
// once takes its one line, and the sheet is to be saved with it.
TEST_F(VorelCntrItemTest, ABoxOfTheExtentFollowsTheExtentTheSessionEndsWith) {
  struct {
    bool bVertical;
    SIZE box, before, reported;
    SIZE result;
  } const cases[] = {
      {false, {5000, 5000}, {5000, 5000}, {5000, 408}, {5000, 408}},
      {true, {5000, 5000}, {5000, 5000}, {5000, 408}, {408, 5000}},
      {false, {1600, 408}, {1684, 408}, {5000, 408}, {5000, 408}},  // the file's whole millimetres
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bVertical);
    g_bVerticalWriting = c.bVertical ? 1 : 0;
    m_doc.m_nModified = 0;
    CVorelCntrItem* item = AddObject(RECT{0, 0, c.box.cx, c.box.cy});
    item->CreateFromData("Orvik.Document", {'k'}, c.before, {});
    ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, &m_view));
    m_server.ReportChange(item, c.reported, {'k'});
    m_server.LeaveInPlace(item);
    EXPECT_EQ(NodeRect(item), CRect(0, 0, c.result.cx, c.result.cy));
    EXPECT_EQ(m_doc.m_nModified, 1);
  }
}

// A box the user sized goes back to that size, whichever of its sides the in-place window
// changed, when the passage stays as it was.
TEST_F(VorelCntrItemTest, AnUnchangedPassagePutsBackEachSideOfTheUsersBox) {
  const CRect windows[] = {
      CRect(0, 0, 96, 96),   // the width only: 2540 wide, as high as before
      CRect(0, 0, 192, 48),  // the height only
      CRect(0, 0, 96, 48),
  };
  for (const CRect& window : windows) {
    SCOPED_TRACE(window.right);
    CVorelCntrItem* item = AddObject(RECT{0, 0, 5080, 2540});
    item->CreateFromData("Orvik.Document", {'k'}, SIZE{2540, 2540}, {});
    ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, &m_view));
    ASSERT_TRUE(m_server.MoveWindow(item, window));
    ASSERT_NE(NodeRect(item), CRect(0, 0, 5080, 2540));
    m_server.ReportChange(item, SIZE{2540, 2540}, {'k'});
    m_server.LeaveInPlace(item);
    EXPECT_EQ(NodeRect(item), CRect(0, 0, 5080, 2540));
  }
}

// Interim reports of an in-place session bring the edit; the save at its end repeats the last
// one. The sheet is marked once the session ends, unless the edit was taken back meanwhile.
TEST_F(VorelCntrItemTest, AnEditReportedBeforeTheSaveMarksTheSheetAtTheEnd) {
  struct {
    std::vector<BYTE> interim;
    std::vector<BYTE> saved;
    int nModified;
  } const cases[] = {
      {{'n'}, {'n'}, 1},
      {{'n'}, {'k'}, 0},
      {{'k'}, {'k'}, 0},
  };
  for (const auto& c : cases) {
    m_doc.m_nModified = 0;
    m_sentence.m_bModified = 0;
    CVorelCntrItem* item = AddObject(RECT{0, 0, 1000, 1000});
    ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, &m_view));
    m_server.ReportChange(item, SIZE{1000, 1000}, c.interim);
    EXPECT_EQ(m_doc.m_nModified, 0);  // not while in place
    m_server.ReportChange(item, SIZE{1000, 1000}, c.saved);
    m_server.LeaveInPlace(item);
    EXPECT_EQ(m_doc.m_nModified, c.nModified) << c.interim[0] << c.saved[0];
    EXPECT_EQ(m_sentence.m_bModified, c.nModified) << c.interim[0] << c.saved[0];
    EXPECT_EQ(item->GetNativeData(), c.saved);
  }
}

TEST_F(VorelCntrItemTest, VerticalSheetTurnsTheExtent) {
  g_bVerticalWriting = 1;
  CVorelCntrItem* item = AddObject();
  m_server.ReportChange(item, SIZE{3000, 1000});
  EXPECT_EQ(NodeRect(item), CRect(0, 0, 1000, 3000));
}

TEST_F(VorelCntrItemTest, ChangeWhileActiveInPlaceDoesNotResize) {
  CVorelCntrItem* item = AddObject();
  ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, &m_view));
  ASSERT_TRUE(item->IsInPlaceActive());
  m_server.ReportChange(item, SIZE{3000, 1000});
  EXPECT_EQ(NodeRect(item), CRect(0, 0, 1000, 1000));
  EXPECT_EQ(m_doc.m_nModified, 0);
}

TEST_F(VorelCntrItemTest, ActivatingOneItemClosesTheOtherAndSavesItsChange) {
  CVorelCntrItem* first = AddObject();
  CVorelCntrItem* second = AddObject();
  first->DoVerb(OLEIVERB_PRIMARY, &m_view);
  m_server.ReportChange(first, SIZE{1000, 1000}, {'n', 'e', 'w'});
  m_doc.m_updates.clear();
  second->DoVerb(OLEIVERB_PRIMARY, &m_view);
  EXPECT_EQ(m_server.m_saved, std::vector<COleClientItem*>({first}));
  EXPECT_EQ(m_server.m_closed, std::vector<COleClientItem*>({first}));
  EXPECT_EQ(first->GetItemState(), UINT(COleClientItem::loadedState));
  EXPECT_EQ(second->GetItemState(), UINT(COleClientItem::activeUIState));
  EXPECT_EQ(m_doc.GetInPlaceActiveItem(&m_view), second);
  // Saved and closed each lay the sheet out again and repaint the first object.
  CObject* node = first->m_pObjectNode;
  EXPECT_EQ(m_doc.m_updates,
            (std::vector<VIEW_UPDATE>{{0, nullptr}, {1, node}, {0, nullptr}, {1, node}}));
}

TEST_F(VorelCntrItemTest, MovedInPlaceWindowGivesTheNodeItsLayoutRectangle) {
  CVorelCntrItem* item = AddObject();
  EXPECT_FALSE(m_server.MoveWindow(item, CRect(0, 0, 10, 10)));  // not active in place
  item->DoVerb(OLEIVERB_PRIMARY, &m_view);

  EXPECT_TRUE(m_server.MoveWindow(item, CRect(96, 48, 192, 96)));
  EXPECT_EQ(NodeRect(item), CRect(2540, 1270, 5080, 2540));
  EXPECT_EQ(m_doc.m_nModified, 1);

  // On a vertical sheet the window, tall and narrow, is a wide and low rectangle of layout.
  m_view.m_mapper.m_bVertical = 1;
  const CRect window(-96, 96, -48, 288);
  EXPECT_TRUE(m_server.MoveWindow(item, window));
  EXPECT_EQ(NodeRect(item), CRect(2540, 1270, 7620, 2540));
  CRect back;
  item->OnGetItemPosition(back);
  EXPECT_EQ(back, window);
}

TEST_F(VorelCntrItemTest, InsideOutObjectIsHiddenWhenItsInterfaceGoes) {
  CVorelCntrItem* item = AddObject();
  m_server.m_miscStatus = OLEMISC_INSIDEOUT;
  item->DoVerb(OLEIVERB_PRIMARY, &m_view);
  item->OnDeactivateUI(FALSE);
  ASSERT_EQ(m_server.m_verbs.size(), 2u);
  EXPECT_EQ(m_server.m_verbs.back().second, OLEIVERB_HIDE);
  EXPECT_FALSE(item->IsInPlaceActive());
}

// A hidden run that fails leaves the item's data as they were, and the user is told once; one
// that runs tells nothing.
TEST_F(VorelCntrItemTest, AFailedHiddenRunIsShownToTheUser) {
  CScriptedMessages messages;
  CVorelDoc doc(&messages);
  CEditSentence sentence;
  auto* node = new CEditObject;
  auto* item = new CVorelCntrItem(&doc);
  item->CreateFromData("Orvik.Document", {'k'}, SIZE{1000, 1000}, {'p'});
  node->SetItem(item);
  sentence.AppendChild(node);
  m_server.m_miscStatus = OLEMISC_INSIDEOUT;
  m_server.m_hiddenExtent = SIZE{2000, 1000};
  for (const bool bFails : {true, false}) {
    messages.m_shown.clear();
    m_server.m_failingVerbs.clear();
    if (bFails) m_server.m_failingVerbs.insert(OLEIVERB_HIDE);
    item->DoVerb(OLEIVERB_PRIMARY, &m_view);
    item->OnDeactivateUI(FALSE);
    EXPECT_EQ(m_server.m_verbs.back().second, OLEIVERB_HIDE);
    SIZE extent{};
    ASSERT_TRUE(item->GetExtent(&extent));
    EXPECT_EQ(extent.cx, bFails ? 1000 : 2000);
    EXPECT_EQ(item->GetNativeData(), std::vector<BYTE>{'k'});
    if (!bFails) {
      EXPECT_TRUE(messages.m_shown.empty());
      continue;
    }
    ASSERT_EQ(messages.m_shown.size(), 1u);
    EXPECT_EQ(messages.m_shown[0].text,
              CStringW(u"オブジェクトを更新できませんでした。シートには前のデータが残っています。"));
    EXPECT_EQ(messages.m_shown[0].nIcon, MB_ICON_EXCLAMATION);
  }
}

// The session's English cause goes to the log only; the user reads a Japanese one, known
// failures by their kind and any other by a general one.
TEST_F(VorelCntrItemTest, AServerFaultIsToldInJapaneseAndLoggedAsItCame) {
  const std::pair<const char*, const char16_t*> rows[] = {
      {"the picture is larger than the limit or does not decode",
       u"オブジェクトの図を受け取れませんでした。シートには図が表示されないことがあります。"},
      {"the picture cannot be read: the file picture.png is too large",
       u"オブジェクトの図を受け取れませんでした。シートには図が表示されないことがあります。"},
      {"the native data cannot be read: the file native.qvh is not a regular file",
       u"編集したデータを受け取れませんでした。ディスクの空きを確かめてから、もう一度編集してください。"},
      {"the server ended before it closed the object", u"オブジェクトを編集するプログラムが途中で終了しました。"},
      {"the server sent a malformed data line", u"オブジェクトを編集するプログラムから正しくない応答がありました。"},
      {"something else", u"オブジェクトを編集するプログラムとのやり取りに失敗しました。"},
  };
  CScriptedMessages messages;
  CVorelDoc doc(&messages);
  CVorelCntrItem item(&doc);
  for (const auto& [why, cause] : rows) {
    messages.m_shown.clear();
    CWarningLog log;
    item.OnServerFault(why);
    ASSERT_EQ(messages.m_shown.size(), 1u) << why;
    EXPECT_EQ(messages.m_shown[0].text,
              CStringW(u"オブジェクトの編集中に問題が起きました。シートには最後に受け取ったデータが残っています。\n\n") +
                  CStringW(cause))
        << why;
    EXPECT_TRUE(CWarningLog::Holding(QString::fromUtf8(why)).endsWith(QString::fromUtf8(why))) << why;
  }
}

TEST_F(VorelCntrItemTest, FitRectToExtent) {
  CVorelCntrItem* item = AddObject();
  struct {
    SIZE extent;
    RECT rect;
    BOOL fitted;
    RECT result;
  } const cases[] = {
      {{0, 0}, {10, 20, 30, 40}, FALSE, {10, 20, 30, 40}},         // no extent
      {{20, 20}, {10, 20, 30, 40}, FALSE, {10, 20, 30, 40}},       // already the extent
      {{3000, 1000}, {10, 20, 30, 40}, TRUE, {10, 20, 3010, 1020}},
  };
  for (const auto& c : cases) {
    item->CreateFromData("Orvik.Document", {}, c.extent, {});
    RECT rect = c.rect;
    EXPECT_EQ(item->FitRectToExtent(&rect), c.fitted);
    EXPECT_EQ(CRect(rect), CRect(c.result));
  }
}

TEST_F(VorelCntrItemTest, LoadedObjectGetsAContainerItemBoundToIt) {
  CVorelCntrItem* item = AddObject();
  const Bytes bytes = StoreBytes([&](CArchive& ar) { item->m_pObjectNode->Serialize(ar); });
  CEditObject loaded;
  LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  auto* loadedItem = dynamic_cast<CVorelCntrItem*>(loaded.m_pItem);
  ASSERT_NE(loadedItem, nullptr);
  EXPECT_EQ(loadedItem->m_pObjectNode, &loaded);
  EXPECT_EQ(loadedItem->GetDocument(), nullptr);
}

TEST_F(VorelCntrItemTest, DeletedNodeTakesItsItemOutOfTheDocument) {
  CVorelCntrItem* item = AddObject();
  item->DoVerb(OLEIVERB_PRIMARY, &m_view);
  EXPECT_EQ(m_doc.GetItems().size(), 1u);
  m_sentence.RemoveAllChildren();
  delete item->m_pObjectNode;
  EXPECT_TRUE(m_doc.GetItems().empty());
  EXPECT_EQ(m_server.m_released.size(), 1u);
}

// An edit that keeps the extent is new native data: the sheet must be saved to keep it.
TEST_F(VorelCntrItemTest, NewNativeDataMarkTheDocumentOnce) {
  CVorelCntrItem* item = AddObject(RECT{0, 0, 1000, 1000});
  m_server.ReportChange(item, SIZE{1000, 1000}, {'a'});
  EXPECT_EQ(m_doc.m_nModified, 1);
  m_server.ReportChange(item, SIZE{1000, 1000}, {'a'});
  EXPECT_EQ(m_doc.m_nModified, 1);
  m_server.ReportChange(item, SIZE{1000, 1000}, {'b'});
  EXPECT_EQ(m_doc.m_nModified, 2);
}
