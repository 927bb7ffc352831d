// Menu commands sent through the view's place on the command route, the way the frame sends
// them, each known by what it does: a command that reaches another handler fails its row.

#include <QAction>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/commands/ViewCommands.h"
#include "elements/EditFloat.h"
#include "elements/EditPrint.h"
#include "model/EditCR.h"
#include "model/GdiCache.h"
#include "model/NodeTypes.h"
#include "model/ShowCyukai.h"
#include "resources/Resource.h"
#include "tests/app/ViewFixture.h"
#include "ui/CmdUI.h"
#include "ui/ModalDialog.h"

namespace {

// A horizontal sheet with one paragraph in its first question, the caret in its text.
class ViewCommandRoute : public ViewFixture {
 public:
  using ViewFixture::FirstPart;
  using ViewFixture::m_dir;
  using ViewFixture::m_doc;
  using ViewFixture::m_messages;
  using ViewFixture::m_view;
  using ViewFixture::Root;

  // The sheet is made before the caret is placed, since CaretAt looks its node up in the first
  // part. The two view switches are globals that outlive the test, so their values are kept here
  // and put back in TearDown, whatever a row does to them.
  void SetUp() override {
    MakeSheet(false, 1);
    CaretAt(3);
    m_savedLineEnds = g_bShowLineEnds;
    m_savedCyukai = g_bShowCyukai;
  }
  void TearDown() override {
    g_bShowLineEnds = m_savedLineEnds;
    g_bShowCyukai = m_savedCyukai;
  }

  // The index counts the first part's children from 0. The old selection is dropped first, so that
  // a command prepared after it starts from the caret and not from a range.
  void CaretAt(int i) {
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(FirstPart()->GetEditChildAt(i));
  }
  CEditFloat* Float() { return dynamic_cast<CEditFloat*>(Root().FindDescendant(NTYPE_EDITFLOAT)); }
  // A floating picture at the caret, on the side given; the caret stays on it.
  void InsertFloat(int nSide) {
    // The picture must exist as a file and its path must stand in the scripted messages before the
    // command runs, because the command takes the file to open from there.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    m_messages.m_openPath = m_dir.filePath("red.png").toStdString();
    ASSERT_TRUE(image.save(QString::fromStdString(m_messages.m_openPath)));
    m_view.OnInsertFloatImage();
    ASSERT_NE(Float(), nullptr);
    // Side 1 is left and 2 is right. The handler is called just when the new float lies on the
    // other side, and the result is asserted, so a row starts from a known side: FloatLeft
    // prepares side 2 and then expects 1.
    if (Float()->GetFloatSide() != nSide) nSide == 1 ? m_view.OnFloatLeft() : m_view.OnFloatRight();
    ASSERT_EQ(Float()->GetFloatSide(), nSide);
  }
  // Paragraphs go in before the part's own line end, which stays the last child, so the
  // paragraph's line end is the last but one. Any other node there gives -1, a value that no row
  // expects.
  int TextAlign() {
    CEditNode* part = FirstPart();
    auto* lineEnd = dynamic_cast<CEditCR*>(part->GetEditChildAt(part->GetChildCount() - 2));
    return lineEnd ? lineEnd->m_nTextAlign : -1;
  }
  static std::u16string TextOf(CEditNode* pPart) {
    CStringW text;
    pPart->GetText(text);
    return text.str();
  }
  std::u16string Text() { return TextOf(FirstPart()); }
  // The node itself is counted and then its whole subtree, so an inserted node is found at
  // whatever depth the command puts it.
  static int Count(const CQVXMLNode* pNode, DWORD type) {
    int count = pNode->m_nType == type ? 1 : 0;
    for (const CQVXMLNode* child : pNode->m_arrChildren) count += Count(child, type);
    return count;
  }

  // The menu item's state as the frame asks for it.
  QAction* Update(UINT nID) {
    // One action serves each call, so the text and check mark of the id asked before are wiped: a
    // handler that sets nothing shows as empty and unchecked. The action is made checkable because
    // a check mark needs that in Qt. Read the result before the next call, which overwrites it.
    m_action.setText(QString());
    m_action.setChecked(false);
    m_action.setCheckable(true);
    CCmdUI ui(nID, &m_action);
    CViewCommands commands(&m_view);
    ui.DoUpdate(&commands);
    return &m_action;
  }

  std::string m_opened;  // class of the dialog the command opened
  // The prepare step leaves the state to compare with in these two, and the check step reads it
  // after the command.
  std::u16string m_textBefore;
  int m_nBefore = 0;

 private:
  QAction m_action;
  int m_savedLineEnds = 0;
  int m_savedCyukai = 1;
};

using Route = ViewCommandRoute;

// The table is built before a fixture exists, so both steps take the fixture as an argument:
// prepare runs after SetUp and before the command, check after it.
struct ROUTE_ROW {
  const char* name;
  UINT nID;
  std::function<void(Route&)> prepare;
  std::function<void(Route&)> check;
};

// The second name is an alias of the plain fixture; it gives the update test a suite name of its
// own, without a row parameter.
class ViewCommandRouteTest : public ViewCommandRoute, public ::testing::WithParamInterface<ROUTE_ROW> {};
using ViewCommandUpdateTest = ViewCommandRoute;

void Nothing(Route&) {}

// The class of the dialog that the command opens, which is cancelled.
ROUTE_ROW DialogRow(const char* name, UINT nID, const char* dialogClass) {
  // The name is compared as text with the class noted while the dialog was open. When no dialog
  // opens, m_opened stays empty and the row fails.
  return {name, nID, Nothing, [dialogClass](Route& t) { EXPECT_EQ(t.m_opened, dialogClass); }};
}

// One more node of the type in the sheet; with bInMinor the caret is in a minor question.
ROUTE_ROW InsertRow(const char* name, UINT nID, DWORD type, bool bInMinor = false) {
  return {name, nID,
          [type, bInMinor](Route& t) {
            // The view is told of the new question before the caret moves into it. Major question
            // 1, minor question 1 and part 1 name the part just made.
            if (bInMinor) {
              t.Root().InsertMinorQuestion(1, nullptr, nullptr);
              t.m_view.OnUpdate(nullptr, 0, nullptr);
              t.m_view.SetCaretNode(t.Root().FindMinorPart(1, 1, 1)->GetFirstCaretChild());
            }
            // Counted after the minor question is in place, so that nodes which came with it are
            // not taken for the command's own.
            t.m_nBefore = Route::Count(&t.Root(), type);
          },
          [type](Route& t) { EXPECT_EQ(Route::Count(&t.Root(), type), t.m_nBefore + 1); }};
}

// A second, empty major question; the first one's text ends up in the second.
ROUTE_ROW MoveRow(const char* name, UINT nID, int nCaretMajor) {
  // Moving question 1 after its neighbour and moving question 2 before its neighbour give the same
  // order, so one check serves both rows. It looks the part up by number after the move: question
  // 2 must then hold the text that question 1 had.
  return {name, nID,
          [nCaretMajor](Route& t) {
            t.m_textBefore = t.Text();
            t.Root().InsertMajorQuestion(nullptr, nullptr);
            t.m_view.OnUpdate(nullptr, 0, nullptr);
            t.m_view.SetCaretNode(t.Root().FindMajorPart(nCaretMajor, 1)->GetFirstCaretChild());
          },
          [](Route& t) { EXPECT_EQ(Route::TextOf(t.Root().FindMajorPart(2, 1)), t.m_textBefore); }};
}

// The paragraph's line end takes the alignment; the caret's paragraph is centred first, so that
// each command has something to change.
ROUTE_ROW AlignRow(const char* name, UINT nID, int nAlign) {
  // Alignment 1 is centred and none of these rows expects it, so a command that does nothing
  // fails. The AlignCenter row is written out apart because it has to start from a paragraph not
  // yet centred.
  return {name, nID, [](Route& t) { t.m_view.OnAlignCenter(); }, [nAlign](Route& t) { EXPECT_EQ(t.TextAlign(), nAlign); }};
}

// The first field becomes part of a test name, so it must be unique in the table and hold letters
// and digits only.
const ROUTE_ROW kRows[] = {
    {"FloatLeft", ID_FLOAT_LEFT, [](Route& t) { t.InsertFloat(2); }, [](Route& t) { EXPECT_EQ(t.Float()->GetFloatSide(), 1); }},
    {"FloatRight", ID_FLOAT_RIGHT, [](Route& t) { t.InsertFloat(1); }, [](Route& t) { EXPECT_EQ(t.Float()->GetFloatSide(), 2); }},
    AlignRow("AlignLeft", ID_ALIGN_LEFT, 0),
    AlignRow("AlignTop", ID_ALIGN_TOP, 0),
    AlignRow("AlignRight", ID_ALIGN_RIGHT, 2),
    AlignRow("AlignBottom", ID_ALIGN_BOTTOM, 2),
    {"AlignCenter", ID_ALIGN_CENTER, Nothing, [](Route& t) { EXPECT_EQ(t.TextAlign(), 1); }},
    AlignRow("AlignJustify", ID_ALIGN_JUSTIFY, 3),
    AlignRow("AlignDistribute", ID_ALIGN_DISTRIBUTE, 4),
    {"ViewLineEnds", ID_VIEW_LINE_ENDS, [](Route&) { g_bShowLineEnds = 0; }, [](Route&) { EXPECT_EQ(g_bShowLineEnds, 1); }},
    {"ViewCyukai", ID_VIEW_CYUKAI, [](Route&) { g_bShowCyukai = 1; }, [](Route&) { EXPECT_EQ(g_bShowCyukai, 0); }},
    {"InsertMajorQuestion", ID_INSERT_MAJOR_QUESTION, Nothing,
     [](Route& t) { EXPECT_EQ(t.Root().GetMajorQuestionCount(), 2); }},
    {"InsertMinorQuestion", ID_INSERT_MINOR_QUESTION, Nothing,
     [](Route& t) {
       // The count of major questions must stay at 1; this tells the command from
       // InsertMajorQuestion, which brings it to 2.
       EXPECT_EQ(t.Root().GetMajorQuestionCount(), 1);
       EXPECT_NE(t.Root().FindMinorPart(1, 1, 1), nullptr);
     }},
    MoveRow("MoveQuestionAfter", ID_MOVE_QUESTION_AFTER, 1),
    MoveRow("MoveQuestionBefore", ID_MOVE_QUESTION_BEFORE, 2),
    InsertRow("InsertPageBreak", ID_INSERT_PAGEBREAK, NTYPE_EDITKAIPAGE),
    InsertRow("InsertTextBox", ID_INSERT_TEXT_BOX, NTYPE_EDITGAI),
    InsertRow("InsertCyukai", ID_INSERT_CYUKAI, NTYPE_EDITCYUKAI),
    InsertRow("InsertDmonno", ID_INSERT_DMONNO, NTYPE_EDITDMONNO),
    InsertRow("InsertMonno", ID_INSERT_MONNO, NTYPE_EDITMONNO, true),
    {"EditSelectAll", ID_EDIT_SELECT_ALL, Nothing,
     [](Route& t) {
       // The selection runs from the anchor to the caret, so both ends are checked against the
       // first and last places a caret can take in the part.
       EXPECT_EQ(t.m_view.GetCaret().m_pAnchor, t.FirstPart()->GetFirstCaretChild());
       EXPECT_EQ(t.m_view.GetCaret().m_pCaretNode, t.FirstPart()->GetLastCaretChild());
     }},
    {"EditClear", ID_EDIT_CLEAR,
     [](Route& t) {
       // The node at the caret is not part of the selection: with the anchor at child 3 and the
       // caret at child 5, children 3 and 4 go and the count falls by 2.
       t.m_nBefore = t.FirstPart()->GetChildCount();
       t.m_view.GetCaret().m_pAnchor = t.FirstPart()->GetEditChildAt(3);
       t.m_view.SetCaretNode(t.FirstPart()->GetEditChildAt(5));
     },
     [](Route& t) { EXPECT_EQ(t.FirstPart()->GetChildCount(), t.m_nBefore - 2); }},
    {"EditUndo", ID_EDIT_UNDO,
     [](Route& t) {
       t.m_textBefore = t.Text();
       t.m_view.TypeText(u"あ");
     },
     [](Route& t) { EXPECT_EQ(t.Text(), t.m_textBefore); }},
    {"EditRedo", ID_EDIT_REDO,
     [](Route& t) {
       // The text is noted after typing and before the undo, so just a redo that brings the
       // character back matches it. The undo row notes it before typing instead.
       t.m_view.TypeText(u"あ");
       t.m_textBefore = t.Text();
       t.m_view.OnEditUndo();
     },
     [](Route& t) { EXPECT_EQ(t.Text(), t.m_textBefore); }},
    {"FieldSizeMode", ID_FIELD_SIZE_MODE, Nothing,
     [](Route& t) { EXPECT_EQ(t.m_view.GetInteractionMode(), VIEWMODE_FIELD); }},
    DialogRow("ViewZoom", ID_VIEW_ZOOM, "CZoomDlg"),
    DialogRow("InsertTable", ID_INSERT_TABLE, "CTableInsertDlg"),
    DialogRow("QuestionNumberFormat", ID_QUESTION_NUMBER_FORMAT, "CBangoFormatDlg"),
    DialogRow("KasenRenbanSettings", ID_KASEN_RENBAN_SETTINGS, "CKasenRenbanDlg"),
    DialogRow("KasenRenbanSettingsPopup", ID_KASEN_RENBAN_SETTINGS_POPUP, "CKasenRenbanDlg"),
    DialogRow("InsertObject", ID_OLE_INSERT_NEW, "CInsertObjectDlg"),
};

TEST_P(ViewCommandRouteTest, ReachesItsHandler) {
  const ROUTE_ROW& row = GetParam();
  row.prepare(*this);
  // In place before the command is sent, since a modal dialog would otherwise wait for a user.
  // Each dialog gives its run-time class name and is cancelled, so the command changes nothing
  // through it.
  CScriptedDialogs dialogs([&](CModalDialog& opened) {
    m_opened = opened.metaObject()->className();
    opened.PressCancel();
  });
  CViewCommands commands(&m_view);
  // A true result says only that some handler took the id; the row's check tells which one it was.
  EXPECT_TRUE(commands.OnCmdMsg(row.nID, CN_COMMAND, nullptr));
  row.check(*this);
}

INSTANTIATE_TEST_SUITE_P(MenuIds, ViewCommandRouteTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu asks each id's own update handler: the float's sides by their names, the view's
// switches and the paragraph's alignment by their check marks.
TEST_F(ViewCommandUpdateTest, EachIdAsksItsOwnHandler) {
  // The caret must stay on the float while its two ids are asked, so their texts are read before
  // it moves on.
  InsertFloat(2);
  EXPECT_EQ(Update(ID_FLOAT_LEFT)->text(), QStringLiteral("左に"));
  EXPECT_EQ(Update(ID_FLOAT_RIGHT)->text(), QStringLiteral("右に"));
  CaretAt(3);
  // The switches are set to opposite values, so two ids exchanged with each other would fail both
  // expectations.
  g_bShowLineEnds = 1;
  g_bShowCyukai = 0;
  EXPECT_TRUE(Update(ID_VIEW_LINE_ENDS)->isChecked());
  EXPECT_FALSE(Update(ID_VIEW_CYUKAI)->isChecked());
  m_view.OnAlignRight();
  // With the paragraph aligned right the other horizontal alignments must be unchecked, which
  // catches an id that asks the handler of ID_ALIGN_RIGHT.
  for (UINT nID : {ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_JUSTIFY, ID_ALIGN_DISTRIBUTE})
    EXPECT_FALSE(Update(nID)->isChecked()) << nID;
  EXPECT_TRUE(Update(ID_ALIGN_RIGHT)->isChecked());
}

}  // namespace
