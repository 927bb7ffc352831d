#include <QMouseEvent>

#include <vector>

#include "app/VorelCntrItem.h"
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

  CRecordingTarget m_target;
};

TEST_F(VorelViewMouseTest, ClickOnEitherHalfOfALinesLastCharacter) {
  MakeSheet(false, 2);
  CEditNode* last = nullptr;
  for (int i = 0; Char(i + 1); ++i)
    if (Char(i + 1)->m_nType == NTYPE_EDITCR) {
      last = Char(i);
      break;
    }
  ASSERT_TRUE(last);
  Click(At(last, 0.25));
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, last);
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
  Click(At(last, 0.75));
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, last->GetNextSibling());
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
}

TEST_F(VorelViewMouseTest, DoubleClickOpensObjectsAndPostsPictureAndKanbunCommands) {
  MakeSheet(false, 1);
  CFakeOleServer server;
  server.m_bInPlace = false;
  auto* object = new CEditObject;
  object->m_rcInk = RECT{0, 0, 1500, 1000};
  auto* item = new CVorelCntrItem(&m_doc);
  item->CreateFromData("Orvik.Document", {'k'}, SIZE{1500, 1000}, {});
  object->SetItem(item);
  InsertIntoPart(FirstPart(), object, 3);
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

}  // namespace
