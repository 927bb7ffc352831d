#include <QMouseEvent>

#include <vector>

#include "app/doc/VorelCntrItem.h"
#include "elements/EditGraphic.h"
#include "elements/EditKan.h"
#include "elements/EditObject.h"
#include "elements/EditTable.h"
#include "model/NodeTypes.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/FakeOleServer.h"
#include "ui/CmdTarget.h"
#include "ui/OwnerDrawMenu.h"

namespace {

// Records the commands that reach it; it has a handler for every one.
class CRecordingTarget : public CCmdTarget {
 public:
  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI*) override {
    if (nCode == CN_COMMAND) m_commands.push_back(nID);
    return nCode != CN_UPDATE_COMMAND_UI;
  }
  std::vector<UINT> m_commands;
};

class VorelViewMouseTest : public ViewFixture {
 protected:
  void SetUp() override { m_view.SetCommandTarget(&m_target); }

  // The client pixel at a fraction of a node's box, along the line and across it.
  QPoint At(const CEditNode* node, double along = 0.5, double across = 0.5) {
    RECT r = node->m_rcInk;
    POINT p{LONG(r.left + (r.right - r.left) * along), LONG(r.top + (r.bottom - r.top) * across)};
    m_view.DocToClient(&p);
    return QPoint(p.x, p.y);
  }
  CEditNode* Child(CEditNode* parent, int index) { return parent->GetEditChildAt(index); }
  CEditNode* Char(int index) { return Child(FirstPart(), index); }
  int IndexOf(const CEditNode* node) { return node->GetParent()->IndexOfChild(node); }

  void Click(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, modifiers, point);
  }
  void Drag(const std::vector<QPoint>& points, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(m_view.viewport(), Qt::LeftButton, modifiers, points.front());
    for (size_t i = 1; i < points.size(); ++i) Send(QEvent::MouseMove, points[i], Qt::NoButton, Qt::LeftButton, modifiers);
    QTest::mouseRelease(m_view.viewport(), Qt::LeftButton, modifiers, points.back());
  }
  // The second press of a double click, as the window system delivers it.
  void DoubleClick(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Click(point, modifiers);
    Send(QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton, modifiers);
    Send(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, modifiers);
  }
  void Send(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
            Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, point, m_view.viewport()->mapToGlobal(point), button, buttons, modifiers);
    QCoreApplication::sendEvent(m_view.viewport(), &event);
  }
  void Relayout() { m_view.OnUpdate(nullptr, 0, nullptr); }
  void InsertIntoPart(CEditNode* part, CEditNode* node, int index) {
    part->InsertChild(index, node);
    Relayout();
  }
  // A kunten object of the given size put into the first part before character 3.
  CEditObject* InsertObject(SIZE size, CVorelCntrItem** ppItem) {
    auto* object = new CEditObject;
    object->m_rcInk = RECT{0, 0, size.cx, size.cy};
    *ppItem = new CVorelCntrItem(&m_doc);
    (*ppItem)->CreateFromData("Orvik.Document", {'k'}, size, {});
    object->SetItem(*ppItem);
    InsertIntoPart(FirstPart(), object, 3);
    return object;
  }

  CRecordingTarget m_target;
};

TEST_F(VorelViewMouseTest, ClickOnEitherHalfOfALinesLastCharacter) {
  MakeSheet(false, 2);
  CEditNode* last = nullptr;
  for (int i = 0; Char(i + 1); ++i)
    if (Char(i + 1)->m_nType == NTYPE_EDITCR) {
      last = ShownBefore(Char(i + 1));
      break;
    }
  ASSERT_TRUE(last);
  Click(At(last, 0.25));
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, last);
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
  Click(At(last, 0.75));
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, PastHiddenPoints(last->GetNextSibling()));
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
}

TEST_F(VorelViewMouseTest, DragSelectsARunAndShiftClickExtendsFromThePreviousPress) {
  MakeSheet(false, 1);
  Drag({At(Char(2), 0.25), At(Char(4)), At(Char(6), 0.25)});
  const CEditCaret& caret = m_view.GetCaret();
  EXPECT_EQ(caret.m_pAnchor, Char(2));
  EXPECT_EQ(caret.m_pCaretNode, Char(6));

  // The caret moves away by key; Shift+click still extends from the press at character 2.
  Click(At(Char(3), 0.25));
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  Click(At(Char(9), 0.25), Qt::ShiftModifier);
  EXPECT_EQ(caret.m_pAnchor, Char(3));
  EXPECT_EQ(caret.m_pCaretNode, Char(9));
  // A second extension still starts from there, not from the end of the first.
  Click(At(Char(1), 0.25), Qt::ShiftModifier);
  EXPECT_EQ(caret.m_pAnchor, Char(3));
  EXPECT_EQ(caret.m_pCaretNode, Char(1));
}

TEST_F(VorelViewMouseTest, DragFromCellToCellSelectsAtTheTablesLevel) {
  MakeSheet(false, 1);
  auto* table = new CEditTable;
  table->CreateCells(1, 2);
  LOGFONTA lf{};
  GetDefaultFont(&lf, FALSE);
  lf.lfHeight = -std::abs(GetDefaultHeight());
  for (int c = 0; c < 2; ++c) {
    CEditNode* cell = Child(table, c);
    for (int i = 0; i < 3; ++i) {
      auto* ch = new CEditChar(u'表');
      ch->SetLogFont(lf, nullptr);
      cell->InsertChild(0, ch);
    }
  }
  InsertIntoPart(FirstPart(), table, 5);
  CEditNode* from = Child(Child(table, 0), 1);
  CEditNode* to = Child(Child(table, 1), 1);
  Drag({At(from, 0.25), At(to, 0.25)});
  const CEditCaret& caret = m_view.GetCaret();
  ASSERT_TRUE(caret.m_pAnchor);
  EXPECT_EQ(caret.m_pAnchor, Child(table, 0));
  EXPECT_EQ(caret.m_pCaretNode, Child(table, 1));
}

TEST_F(VorelViewMouseTest, DragOutOfASentenceKeepsTheLastValidEnd) {
  MakeSheet(false, 1);
  AddParts(1, 1);
  CEditNode* second = Root().GetEditChildAt(Root().GetChildCount() - 1);
  Drag({At(Char(2), 0.25), At(Char(5), 0.25), At(Child(second, 3), 0.25)});
  const CEditCaret& caret = m_view.GetCaret();
  EXPECT_EQ(caret.m_pAnchor, Char(2));
  EXPECT_EQ(caret.m_pCaretNode, Char(5));
}

TEST_F(VorelViewMouseTest, DoubleClickSelectsOneCharacterWithoutRedrawingTheSheet) {
  MakeSheet(false, 1);
  Click(At(Char(4), 0.25));
  Grab();
  const int draws = m_view.GetSheetDrawCount();
  const QRgb before = Grab().pixel(At(Char(4)));
  Send(QEvent::MouseButtonDblClick, At(Char(4), 0.25), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  Send(QEvent::MouseButtonRelease, At(Char(4), 0.25), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  int first = 0;
  int last = 0;
  CEditCaret& caret = m_view.GetCaret();
  ASSERT_TRUE(caret.m_pCaretNode->GetSelectionRange(&caret, &first, &last));
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 4);
  const QRgb after = Grab().pixel(At(Char(4)));
  EXPECT_NE(after, before);
  EXPECT_EQ(m_view.GetSheetDrawCount(), draws);

  // In the right half the first click puts the caret after it; the same character is selected.
  DoubleClick(At(Char(7), 0.75));
  ASSERT_TRUE(caret.m_pCaretNode->GetSelectionRange(&caret, &first, &last));
  EXPECT_EQ(first, 7);
  EXPECT_EQ(last, 7);
}

TEST_F(VorelViewMouseTest, DoubleClickOpensObjectsAndPostsPictureAndKanbunCommands) {
  MakeSheet(false, 1);
  CFakeOleServer server;
  server.m_bInPlace = false;
  CVorelCntrItem* item = nullptr;
  CEditObject* object = InsertObject(SIZE{1500, 1000}, &item);
  DoubleClick(At(object, 0.25), Qt::ControlModifier);
  DoubleClick(At(object, 0.25));
  using Verb = std::pair<COleClientItem*, LONG>;
  EXPECT_EQ(server.m_verbs, (std::vector<Verb>{{item, OLEIVERB_OPEN}, {item, OLEIVERB_PRIMARY}}));
  EXPECT_TRUE(m_view.IsSelected(item));

  auto* picture = new CEditGraphic;
  picture->m_nWidth = 1500;
  picture->m_nHeight = 1000;
  InsertIntoPart(FirstPart(), picture, 8);
  DoubleClick(At(picture, 0.25));
  EXPECT_TRUE(m_target.m_commands.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(m_target.m_commands, std::vector<UINT>{ID_IMAGE_SIZE_MODE});

  auto* kanbun = new CEditKan;
  LOGFONTA lf{};
  GetDefaultFont(&lf, FALSE);
  lf.lfHeight = -std::abs(GetDefaultHeight());
  kanbun->CreatePartsFromText(CStringW(u"漢"), FALSE, &lf);
  kanbun->LockParts(TRUE);
  InsertIntoPart(FirstPart(), kanbun, 12);
  DoubleClick(At(kanbun, 0.5));
  QCoreApplication::processEvents();
  EXPECT_EQ(m_target.m_commands, (std::vector<UINT>{ID_IMAGE_SIZE_MODE, ID_KUNTEN_FRAME}));
}

// Wherever a click outside the object active in place lands, in the text or on the page beside
// it, the session ends, as the caret leaves the object; a click on the object's edge keeps it.
TEST_F(VorelViewMouseTest, AClickOutsideTheObjectEndsItsInPlaceSession) {
  struct {
    const char* name;
    int nChar;       // the character clicked, or -1 for the page at an offset from the text
    POINT offset;    // from the top left of the part's text
    bool bEnds;
  } const cases[] = {
      {"in the text", 1, {}, true},
      {"on the page left of the text", -1, {-1000, 0}, true},
      {"on the page above the text", -1, {0, -1000}, true},
      {"on the object", 3, {}, false},
  };
  CFakeOleServer server;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSheet(false, 1);
    server.m_closed.clear();
    CVorelCntrItem* item = nullptr;
    CEditObject* object = InsertObject(SIZE{1500, 1000}, &item);
    DoubleClick(At(object, 0.25));
    ASSERT_TRUE(item->IsInPlaceActive());
    const RECT& part = FirstPart()->m_rcInk;
    POINT page{part.left + c.offset.x, part.top + c.offset.y};
    m_view.DocToClient(&page);
    Click(c.nChar < 0 ? QPoint(page.x, page.y) : At(Char(c.nChar)));
    EXPECT_EQ(item->IsInPlaceActive(), !c.bEnds);
    EXPECT_EQ(server.m_closed.size(), c.bEnds ? 1u : 0u);
    EXPECT_EQ(m_doc.IsModified(), c.bEnds);
  }
}

}  // namespace

namespace {

struct RIGHT_CLICK_CASE {
  const char* name;
  int nFirst, nLast;  // selected characters, -1 for none
  int nClicked;       // character clicked; the kanbun block stands at index 3
  RESOURCE_ID nMenu;
  int nAnchorAfter, nCaretAfter;  // indexes of the anchor and caret node after, -1 for none
};

const RIGHT_CLICK_CASE kRightClicks[] = {
    {"no selection: the caret moves there", -1, -1, 8, IDR_MENU_TEXT, -1, 8},
    {"inside the selection: it stays", 5, 9, 7, IDR_MENU_TEXT, 5, 9},
    {"outside the selection: the caret moves there", 5, 9, 12, IDR_MENU_TEXT, -1, 12},
    {"a kanbun block passed in the selection", 2, 9, 7, IDR_MENU_KANBUN, 2, 9},
    {"on a kanbun block", -1, -1, 3, IDR_MENU_KANBUN, -1, -2},
};

TEST_F(VorelViewMouseTest, RightClickChoosesTheMenuByPlaceAndSelection) {
  MakeSheet(false, 1);
  auto* kanbun = new CEditKan;
  LOGFONTA lf{};
  GetDefaultFont(&lf, FALSE);
  lf.lfHeight = -std::abs(GetDefaultHeight());
  kanbun->CreatePartsFromText(CStringW(u"漢"), FALSE, &lf);
  kanbun->LockParts(TRUE);
  InsertIntoPart(FirstPart(), kanbun, 3);
  RESOURCE_ID shown = 0;
  m_view.SetPopupRunner([&](COwnerDrawMenu&, RESOURCE_ID nMenu, const QPoint&) { shown = nMenu; });
  for (const RIGHT_CLICK_CASE& c : kRightClicks) {
    SCOPED_TRACE(c.name);
    Click(At(Char(1), 0.25));
    if (c.nFirst >= 0) Drag({At(Char(c.nFirst), 0.25), At(Char(c.nLast), 0.25)});
    shown = 0;
    QTest::mouseClick(m_view.viewport(), Qt::RightButton, Qt::NoModifier, At(Char(c.nClicked), 0.25));
    EXPECT_EQ(shown, c.nMenu);
    const CEditCaret& caret = m_view.GetCaret();
    EXPECT_EQ(caret.m_pAnchor, c.nAnchorAfter < 0 ? nullptr : Char(c.nAnchorAfter));
    if (c.nCaretAfter >= 0) {
      EXPECT_EQ(caret.m_pCaretNode, Char(c.nCaretAfter));
    } else {
      EXPECT_TRUE(caret.m_pCaretNode->FindAncestor(NTYPE_EDITKAN, TRUE));
    }
  }
}

// The menu's items show their route's state; a chosen one runs through the route.
TEST_F(VorelViewMouseTest, ContextMenuItemsRunThroughTheCommandRoute) {
  MakeSheet(false, 1);
  std::vector<UINT> items;
  m_view.SetPopupRunner([&](COwnerDrawMenu& menu, RESOURCE_ID, const QPoint&) {
    for (QAction* action : menu.actions())
      if (UINT nID = COwnerDrawMenu::CommandOf(action)) items.push_back(nID);
    menu.actions().front()->trigger();
  });
  QTest::mouseClick(m_view.viewport(), Qt::RightButton, Qt::NoModifier, At(Char(2), 0.25));
  ASSERT_GT(items.size(), 10u);
  EXPECT_EQ(items.front(), ID_EDIT_CUT);
  EXPECT_EQ(items.back(), ID_FORMAT_FONT);
  EXPECT_EQ(m_target.m_commands, std::vector<UINT>{ID_EDIT_CUT});
}

// Shift adds answer fields; a drag of the current one's handle gives all of them its length,
// which is never below 20 mm, and records nothing to undo.
TEST_F(VorelViewMouseTest, FieldModeGivesEverySelectedFieldTheNewLength) {
  MakeSheet(false, 1);
  CEditNode* first = Root().GetEditChildAt(0);
  CEditNode* second = Root().GetEditChildAt(1);
  ASSERT_EQ(second->m_nType, NTYPE_EDITSENTENCE);
  m_view.SetInteractionMode(VIEWMODE_FIELD);
  m_view.SetFieldSelection(first, {first});
  Click(At(second, 0.5, 0.5), Qt::ShiftModifier);
  const int groups = m_doc.GetHistory().GetGroupCount();
  // The current field's right handle, dragged far to the left.
  RECT r = second->m_rcInk;
  m_view.DocToClientRect(&r);
  const QPoint handle(r.right + 3, (r.top + r.bottom) / 2);
  Drag({handle, QPoint(r.left + 5, handle.y())});
  // 20 mm, to the pixel it is tracked in.
  EXPECT_GE(second->m_nAreaWidth, 2000);
  EXPECT_LT(second->m_nAreaWidth, 2000 + 2540 / 96);
  EXPECT_EQ(first->m_nAreaWidth, second->m_nAreaWidth);
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups);
  EXPECT_TRUE(m_doc.IsModified());
  // A click outside the tracker ends the mode.
  Click(QPoint(2, 2));
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
}

// The tracker's rectangle becomes the object's size, turned on a vertical sheet; no undo step.
TEST_F(VorelViewMouseTest, ObjectResizeTakesTheTrackersRectangleTurnedWhenVertical) {
  MakeSheet(true, 1);
  CFakeOleServer server;
  CVorelCntrItem* item = nullptr;
  CEditObject* object = InsertObject(SIZE{2540, 1270}, &item);
  Click(At(object, 0.25));
  ASSERT_EQ(m_view.GetSelection(), item);
  const int groups = m_doc.GetHistory().GetGroupCount();
  RECT r = object->m_rcInk;
  m_view.DocToClientRect(&r);
  CRect client(r);
  client.NormalizeRect();
  // The sheet keeps 25 mm along the line (down the screen) and 12 mm across it (to the left).
  EXPECT_EQ(client.Width(), 46);
  EXPECT_EQ(client.Height(), 94);
  const QPoint corner(client.right + 3, client.bottom + 3);
  Drag({corner, corner + QPoint(48, 96)});
  // 190 px along and 94 px across, in the whole millimetres the sheet keeps.
  EXPECT_EQ(object->m_rcInk.right - object->m_rcInk.left, 5000);
  EXPECT_EQ(object->m_rcInk.bottom - object->m_rcInk.top, 2400);
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups);
}

TEST_F(VorelViewMouseTest, PictureModeResizesWithShiftKeepingProportions) {
  MakeSheet(false, 1);
  auto* picture = new CEditGraphic;
  picture->m_nWidth = 2540;
  picture->m_nHeight = 1270;
  InsertIntoPart(FirstPart(), picture, 3);
  m_view.SetEditedGraphic(picture);
  m_view.SetInteractionMode(VIEWMODE_GRAPHIC);
  RECT r = picture->m_rcInk;
  m_view.DocToClientRect(&r);
  const QPoint corner(r.right + 3, r.bottom + 3);
  // Escape during the drag puts the tracker back.
  QTest::mousePress(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, corner);
  Send(QEvent::MouseMove, corner + QPoint(40, 40), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  Key(Qt::Key_Escape);
  QTest::mouseRelease(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, corner + QPoint(40, 40));
  EXPECT_EQ(picture->m_nWidth, 2540);
  EXPECT_FALSE(m_doc.IsModified());
  Drag({corner, corner + QPoint(96, 10)}, Qt::ShiftModifier);
  EXPECT_EQ(picture->m_nWidth, 5080);
  EXPECT_EQ(picture->m_nHeight, 2540);
  Click(QPoint(2, 2));
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
}

// Over a tracker the pointer shows what a drag would do: sizing arrows over the handles, the
// four-way arrow inside; beside it the I-beam of the text.
TEST_F(VorelViewMouseTest, PointerOverTrackerHandlesShowsTheirSizingArrows) {
  MakeSheet(false, 1);
  auto* picture = new CEditGraphic;
  picture->m_nWidth = 2540;
  picture->m_nHeight = 1270;
  InsertIntoPart(FirstPart(), picture, 3);
  m_view.SetEditedGraphic(picture);
  m_view.SetInteractionMode(VIEWMODE_GRAPHIC);
  RECT r = picture->m_rcInk;
  m_view.DocToClientRect(&r);
  const CRect box(r);
  const int midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
  const std::pair<QPoint, Qt::CursorShape> cases[] = {
      {QPoint(box.right + 3, box.bottom + 3), Qt::SizeFDiagCursor},
      {QPoint(box.left - 3, box.top - 3), Qt::SizeFDiagCursor},
      {QPoint(box.right + 3, box.top - 3), Qt::SizeBDiagCursor},
      {QPoint(midX, box.bottom + 3), Qt::SizeVerCursor},
      {QPoint(box.right + 3, midY), Qt::SizeHorCursor},
      {QPoint(midX, midY), Qt::SizeAllCursor},
      {QPoint(box.right + 40, box.bottom + 40), Qt::IBeamCursor},
  };
  ASSERT_TRUE(m_view.viewport()->hasMouseTracking());
  for (const auto& [point, shape] : cases) {
    Send(QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(m_view.viewport()->cursor().shape(), shape) << point.x() << "," << point.y();
  }
}

}  // namespace
