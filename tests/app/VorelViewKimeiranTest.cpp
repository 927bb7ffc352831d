#include <QMouseEvent>

#include "app/commands/ViewCommands.h"
#include "elements/EditKimeiran.h"
#include "elements/EditTable.h"
#include "model/NodeTypes.h"
#include "model/UndoGroup.h"
#include "tests/app/ViewFixture.h"
#include "ui/MainFrame.h"
#include "ui/OwnerDrawMenu.h"

namespace {

// A node that stores but cannot be read back.
class CUnreadableNode : public CEditNode {
  DECLARE_SERIAL(CUnreadableNode)

 public:
  CUnreadableNode() : CEditNode(NT_EDITNODE) {}
  void Serialize(CArchive& ar) override {
    if (!ar.IsStoring()) throw 0;
    CEditNode::Serialize(ar);
  }
};

IMPLEMENT_SERIAL(CUnreadableNode, CEditNode, 1)

// Two pages, each with its copy of the name field.
class VorelViewKimeiranTest : public ViewFixture {
 protected:
  void SetUp() override {
    MakeSheet(false, 80);
    for (int page = 1; page <= 2; ++page) {
      Root().SetNameFieldPage(page, 1);
      auto* copy = new CEditKimeiran;
      ASSERT_TRUE(Root().m_kimeiran.CopyInto(copy));
      Root().m_nodePageKimeiran.AppendChild(copy);
    }
    m_view.OnUpdate(nullptr, 0, nullptr);
    ASSERT_EQ(Page(1)->m_nPage, 2);
  }

  CEditNode* Page(int index) { return Root().m_nodePageKimeiran.GetEditChildAt(index); }
  CEditNode* Char(int index) { return FirstPart()->GetEditChildAt(index); }
  QPoint At(const CEditNode* node, double along = 0.25) {
    RECT r = node->m_rcInk;
    POINT p{LONG(r.left + (r.right - r.left) * along), (r.top + r.bottom) / 2};
    m_view.DocToClient(&p);
    return QPoint(p.x, p.y);
  }
  // The first character of the field's first cell.
  CEditNode* FieldChar(CEditNode* field) {
    CEditNode* table = field->GetEditChildAt(0);
    return table->GetEditChildAt(0)->GetEditChildAt(0);
  }
  void Click(QPoint point) { QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, point); }
  void DoubleClick(QPoint point) {
    Click(point);
    QMouseEvent event(QEvent::MouseButtonDblClick, point, m_view.viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view.viewport(), &event);
  }
  static bool HasX(const CQVXMLNode* node) {
    if (node->m_strText.str().find(u'X') != std::u16string::npos) return true;
    for (int i = 0; i < node->GetChildCount(); ++i)
      if (HasX(node->GetChildAt(i))) return true;
    return false;
  }
  Bytes NodeBytes(CQVXMLNode* node) { return StoreBytes([&](CArchive& ar) { node->Serialize(ar); }); }
  int Groups() { return m_doc.GetHistory().GetGroupCount() - std::max(0, m_doc.GetHistory().GetUndoIndex()); }
  // Enters on page 0's field by a double click and types X into its first cell.
  void EditFirstField() {
    DoubleClick(At(FieldChar(Page(0))));
    ASSERT_EQ(m_view.GetInteractionMode(), VIEWMODE_KIMEIRAN);
    Click(At(FieldChar(Page(0))));
    TypeKeys(QStringLiteral("X"));
    ASSERT_TRUE(HasX(Page(0)));
  }
  std::string Path() { return (m_dir.path() + QStringLiteral("/sheet.qvf")).toStdString(); }
};

TEST_F(VorelViewKimeiranTest, EnterAndLeaveAreTwoStepsAndUndoReentersTheSameField) {
  QTest::mousePress(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, At(Char(2)));
  QTest::mouseMove(m_view.viewport(), At(Char(5)));
  QTest::mouseRelease(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, At(Char(5)));
  CEditNode* caretBefore = m_view.GetCaret().m_pCaretNode;
  const int groups = Groups();
  m_view.SetEditedNameField(Page(1));
  m_view.OnEditKimeiran();
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_KIMEIRAN);
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
  m_view.OnEditKimeiran();
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
  EXPECT_EQ(m_view.GetEditedNameField(), nullptr);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, caretBefore);
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
  EXPECT_EQ(Groups(), groups + 2);
  EXPECT_FALSE(m_doc.IsModified());

  m_view.OnEditUndo();
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_KIMEIRAN);
  EXPECT_EQ(m_view.GetEditedNameField(), Page(1));
  m_view.OnEditUndo();
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
  EXPECT_EQ(m_view.GetEditedNameField(), nullptr);
}

// The mode entered before any field is chosen and left again: both steps undo and redo, and
// the history before them stays within reach.
TEST_F(VorelViewKimeiranTest, EnterAndLeaveWithoutAFieldUndoAndRedo) {
  TypeKeys(QStringLiteral("X"));
  const Bytes typed = TreeBytes();
  const int groups = Groups();
  m_view.OnEditKimeiran();
  ASSERT_EQ(m_view.GetEditedNameField(), nullptr);
  m_view.OnEditKimeiran();
  ASSERT_EQ(Groups(), groups + 2);
  for (int i = 0; i < 2; ++i) m_view.OnEditUndo();
  EXPECT_EQ(Groups(), groups);
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
  m_view.OnEditUndo();
  EXPECT_EQ(Groups(), groups - 1);
  EXPECT_NE(TreeBytes(), typed);
  for (int i = 0; i < 3; ++i) m_view.OnEditRedo();
  EXPECT_EQ(Groups(), groups + 2);
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
  EXPECT_EQ(TreeBytes(), typed);
}

TEST_F(VorelViewKimeiranTest, LeavingByTheCommandKeepsThePagesEditOnly) {
  EditFirstField();
  EXPECT_EQ(m_view.GetEditedNameField(), Page(0));
  m_view.OnEditKimeiran();
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
  EXPECT_TRUE(HasX(Page(0)));
  EXPECT_FALSE(HasX(Page(1)));
  EXPECT_FALSE(HasX(&Root().m_kimeiran));
}

// A click outside the field commits it: template and every copy in one step, which one undo
// takes back whole. Undone to before the edit, saved and opened again, the sheet shows the
// name field it had.
TEST_F(VorelViewKimeiranTest, CommitRenewsTemplateAndCopiesInOneUndoableStep) {
  const Bytes templateBefore = NodeBytes(&Root().m_kimeiran);
  EditFirstField();
  const Bytes editedTemplate = NodeBytes(&Root().m_kimeiran);
  const Bytes editedCopy0 = NodeBytes(Page(0));
  const Bytes editedCopy1 = NodeBytes(Page(1));
  const int groups = Groups();
  Click(At(Char(3)));
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
  EXPECT_EQ(Groups(), groups + 1);
  EXPECT_TRUE(HasX(&Root().m_kimeiran));
  ASSERT_EQ(Root().m_nodePageKimeiran.GetChildCount(), 2);
  EXPECT_TRUE(HasX(Page(0)));
  EXPECT_TRUE(HasX(Page(1)));

  m_view.OnEditUndo();
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_KIMEIRAN);
  EXPECT_EQ(NodeBytes(&Root().m_kimeiran), editedTemplate);
  EXPECT_EQ(NodeBytes(Page(0)), editedCopy0);
  EXPECT_EQ(NodeBytes(Page(1)), editedCopy1);

  // The typing, then the entering.
  m_view.OnEditUndo();
  m_view.OnEditUndo();
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
  EXPECT_EQ(NodeBytes(&Root().m_kimeiran), templateBefore);
  ASSERT_TRUE(m_doc.OnSaveDocument(Path()));
  CVorelDoc reopened(&m_messages);
  ASSERT_TRUE(reopened.OpenDocument(Path()));
  EXPECT_FALSE(HasX(&reopened.GetPrint()->m_kimeiran));
  EXPECT_GT(reopened.GetPrint()->m_kimeiran.GetChildCount(), 0);
  for (int i = 0; i < reopened.GetPrint()->m_nodePageKimeiran.GetChildCount(); ++i)
    EXPECT_FALSE(HasX(reopened.GetPrint()->m_nodePageKimeiran.GetChildAt(i)));
  // The history's purge keeps the template's children, which an undo put back.
  m_doc.ClearHistory();
  EXPECT_EQ(NodeBytes(&Root().m_kimeiran), templateBefore);
}

TEST_F(VorelViewKimeiranTest, SavingWhileTheFieldIsEditedCommitsItFirst) {
  EditFirstField();
  const int groups = Groups();
  ASSERT_TRUE(m_doc.OnSaveDocument(Path()));
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
  EXPECT_EQ(Groups(), groups + 1);
  CVorelDoc reopened(&m_messages);
  ASSERT_TRUE(reopened.OpenDocument(Path()));
  EXPECT_TRUE(HasX(&reopened.GetPrint()->m_kimeiran));
  ASSERT_EQ(reopened.GetPrint()->m_nodePageKimeiran.GetChildCount(), 2);
  EXPECT_TRUE(HasX(reopened.GetPrint()->m_nodePageKimeiran.GetChildAt(1)));
}

TEST_F(VorelViewKimeiranTest, RightClickOnAPagesFieldOffersItsEditing) {
  RESOURCE_ID shown = 0;
  m_view.SetPopupRunner([&](COwnerDrawMenu&, RESOURCE_ID nMenu, const QPoint&) { shown = nMenu; });
  QTest::mouseClick(m_view.viewport(), Qt::RightButton, Qt::NoModifier, At(FieldChar(Page(1))));
  EXPECT_EQ(shown, IDR_MENU_KIMEIRAN);
  EXPECT_EQ(m_view.GetEditedNameField(), Page(1));
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
}

// A commit that fails still leaves the mode as one undo step, keeps the sheet as it was and
// leaves the view working.
TEST_F(VorelViewKimeiranTest, AFailedCommitLeavesTheModeUndoablyAndTheViewWorking) {
  EditFirstField();
  Page(0)->InsertChild(0, new CUnreadableNode);
  const Bytes templateBefore = NodeBytes(&Root().m_kimeiran);
  const int groups = Groups();
  Click(At(Char(3)));
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
  EXPECT_EQ(m_view.GetEditedNameField(), nullptr);
  EXPECT_EQ(Groups(), groups + 1);
  EXPECT_EQ(NodeBytes(&Root().m_kimeiran), templateBefore);
  EXPECT_FALSE(HasX(Page(1)));
  TypeKeys(QStringLiteral("Y"));
  EXPECT_EQ(PartText().find(u'Y'), 0u);
  m_view.OnEditUndo();
  m_view.OnEditUndo();
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_KIMEIRAN);
  EXPECT_EQ(m_view.GetEditedNameField(), Page(0));
}

// The menu's item enters the field the right click was on with the caret in it, so that typing
// goes into the field; undo takes the caret back to the text, redo into the field again.
TEST_F(VorelViewKimeiranTest, EnteringFromTheMenuPutsTheCaretInTheField) {
  m_view.SetCaretNode(Char(3));
  const std::u16string question = PartText();
  m_view.SetPopupRunner([&](COwnerDrawMenu&, RESOURCE_ID, const QPoint&) { m_view.OnEditKimeiran(); });
  QTest::mouseClick(m_view.viewport(), Qt::RightButton, Qt::NoModifier, At(FieldChar(Page(1))));
  ASSERT_EQ(m_view.GetInteractionMode(), VIEWMODE_KIMEIRAN);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, Page(1)->GetFirstCaretChild());
  m_view.OnEditUndo();
  EXPECT_EQ(m_view.GetInteractionMode(), VIEWMODE_TEXT);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, Char(3));
  m_view.OnEditRedo();
  ASSERT_EQ(m_view.GetInteractionMode(), VIEWMODE_KIMEIRAN);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, Page(1)->GetFirstCaretChild());
  TypeKeys(QStringLiteral("X"));
  EXPECT_TRUE(HasX(Page(1)));
  EXPECT_TRUE(PartText() == question);
  m_view.OnEditKimeiran();
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, Char(3));
}

// The mode entered with no field chosen leaves the caret in the text, where a key can delete
// the node the caret is to come back to: leaving then puts the caret on a node of the sheet.
TEST_F(VorelViewKimeiranTest, LeavingComesBackIntoTheSheetWhenTheCaretsNodeWasDeleted) {
  CEditNode* deleted = Char(3);
  m_view.SetCaretNode(deleted);
  m_view.OnEditKimeiran();
  ASSERT_EQ(m_view.GetCaret().m_pCaretNode, deleted);
  Key(Qt::Key_Delete);
  ASSERT_FALSE(Root().IsDescendant(deleted));
  m_view.OnEditKimeiran();
  EXPECT_TRUE(Root().IsDescendant(m_view.GetCaret().m_pCaretNode));
  TypeKeys(QStringLiteral("Y"));
  EXPECT_NE(PartText().find(u'Y'), std::u16string::npos);
}

// A cleared history frees the nodes it kept: the caret to come back to lets go of them first.
TEST_F(VorelViewKimeiranTest, AClearedHistoryFreesNoNodeTheSavedCaretStandsOn) {
  CEditNode* deleted = Char(3);
  m_view.SetCaretNode(deleted);
  m_view.OnEditKimeiran();
  Key(Qt::Key_Delete);
  m_doc.ClearHistory();
  ASSERT_NE(m_view.GetSavedCaret().m_pCaretNode, deleted);
  m_view.OnEditKimeiran();
  EXPECT_TRUE(Root().IsDescendant(m_view.GetCaret().m_pCaretNode));
}

// In the frame, the menu's item runs through the frame's command route to the view.
TEST_F(VorelViewKimeiranTest, TheMenusItemRunsThroughTheFrame) {
  CMainFrame frame(nullptr);
  auto* view = new CVorelView(&m_doc);
  CViewCommands commands(view);
  frame.SetActiveView(view, &commands);
  frame.resize(800, 600);
  frame.show();
  view->OnInitialUpdate();
  RESOURCE_ID shown = 0;
  view->SetPopupRunner([&](COwnerDrawMenu& menu, RESOURCE_ID nMenu, const QPoint&) {
    shown = nMenu;
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_TRUE(menu.actions().front()->isEnabled());
    menu.actions().front()->trigger();
  });
  RECT r = FieldChar(Page(1))->m_rcInk;
  POINT p{r.left + 10, (r.top + r.bottom) / 2};
  view->DocToClient(&p);
  QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(p.x, p.y));
  EXPECT_EQ(shown, IDR_MENU_KIMEIRAN);
  EXPECT_EQ(view->GetInteractionMode(), VIEWMODE_KIMEIRAN);
  EXPECT_EQ(view->GetEditedNameField(), Page(1));
}

}  // namespace
