#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <functional>

#include "app/commands/ViewCommands.h"
#include "platform/ClipboardFormats.h"
#include "resources/Resource.h"
#include "tests/app/QuestionSheetView.h"
#include "tests/support/TestPaths.h"
#include "ui/CmdUI.h"
#include "ui/ModalDialog.h"

namespace {

class VorelViewPageBreakTest : public QuestionSheetView {
 protected:
  bool Enabled(void (CVorelView::*update)(CCmdUI*), UINT nID) {
    CCmdUI ui(nID);
    (m_view.*update)(&ui);
    return ui.m_bEnabled;
  }
  bool CanInsert() { return Enabled(&CVorelView::OnUpdateInsertPageBreak, ID_INSERT_PAGEBREAK); }
  bool CanDelete() { return Enabled(&CVorelView::OnUpdateDeletePageBreak, ID_DELETE_PAGEBREAK); }
  int Steps() { return m_doc.GetHistory().GetGroupCount(); }
};

// With the caret in an answer part the break goes directly before that part, not before the
// question; the caret stays, and undo and redo give the very bytes of before and after.
TEST_F(VorelViewPageBreakTest, InsertedBeforeThePartHoldingTheCaret) {
  Build("Q1 Q2 A2 Q3", 0);
  PutCaretIn("A2");
  CEditNode* caret = m_view.GetCaret().m_pCaretNode;
  EXPECT_TRUE(CanInsert());
  EXPECT_FALSE(CanDelete());
  const Bytes before = Snapshot();
  m_view.OnInsertPageBreak();
  EXPECT_EQ(Names(), "Q1 Q2 | A2 Q3");
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, caret);
  EXPECT_EQ(Steps(), 1);
  EXPECT_TRUE(m_doc.IsModified());
  CQVXMLNode* pageBreak = Root().GetChildAt(2);
  ASSERT_EQ(pageBreak->GetChildCount(), 1);
  EXPECT_EQ(pageBreak->GetChildAt(0)->m_nType, NTYPE_EDITCR);
  const Bytes after = Snapshot();
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
  m_view.OnEditRedo();
  EXPECT_EQ(Snapshot(), after);
  EXPECT_EQ(Root().GetChildAt(2), pageBreak);
}

// Neither a text box nor a page break takes a break before it.
TEST_F(VorelViewPageBreakTest, OnlyAQuestionPartTakesABreak) {
  Build("Q1 T | Q2", 0);
  for (int index : {1, 2}) {
    m_view.SetCaretNode(Root().GetEditChildAt(index)->GetFirstCaretChild());
    EXPECT_FALSE(CanInsert()) << index;
    m_view.OnInsertPageBreak();
    EXPECT_EQ(Names(), "Q1 T | Q2") << index;
  }
  EXPECT_EQ(Steps(), 0);
  m_view.SetCaretNode(nullptr);
  EXPECT_FALSE(CanInsert());
  EXPECT_FALSE(CanDelete());
}

// The caret goes into the part after the break, or into the part before when the break is
// the sheet's last child; the break itself comes back with undo, and goes again with redo.
TEST_F(VorelViewPageBreakTest, DeletingMovesTheCaretIntoAPartBesideIt) {
  struct ROW {
    const char* layout;
    int nBreak;
    const char* caretPart;
    const char* left;
  };
  const ROW rows[] = {{"Q1 | Q2", 1, "Q2", "Q1 Q2"}, {"Q1 Q2 |", 2, "Q2", "Q1 Q2"}, {"| Q1", 0, "Q1", "Q1"}};
  for (const ROW& row : rows) {
    Build(row.layout, 0);
    CQVXMLNode* pageBreak = Root().GetChildAt(row.nBreak);
    m_view.SetCaretNode(Root().GetEditChildAt(row.nBreak)->GetFirstCaretChild());
    EXPECT_TRUE(CanDelete()) << row.layout;
    EXPECT_FALSE(CanInsert()) << row.layout;
    const Bytes before = Snapshot();
    m_view.OnDeletePageBreak();
    EXPECT_EQ(Names(), row.left) << row.layout;
    EXPECT_EQ(CaretPart(), row.caretPart) << row.layout;
    EXPECT_EQ(m_view.GetCaret().m_pCaretNode, PartNamed(row.caretPart)->GetFirstCaretChild()) << row.layout;
    EXPECT_TRUE(m_doc.GetHistory().IsPending(static_cast<CEditNode*>(pageBreak))) << row.layout;
    const Bytes after = Snapshot();
    m_view.OnEditUndo();
    EXPECT_EQ(Snapshot(), before) << row.layout;
    EXPECT_EQ(Root().GetChildAt(row.nBreak), pageBreak) << row.layout;
    m_view.OnEditRedo();
    EXPECT_EQ(Snapshot(), after) << row.layout;
  }
}

// A break alone on the sheet has nowhere to leave the caret and stays.
TEST_F(VorelViewPageBreakTest, ABreakAloneStays) {
  Build("|", 0);
  m_view.SetCaretNode(Root().GetEditChildAt(0)->GetFirstCaretChild());
  m_view.OnDeletePageBreak();
  EXPECT_EQ(Names(), "|");
  EXPECT_EQ(Steps(), 0);
}

// The writer keeps nothing of a page break but the break, so nothing may go into it: typing,
// a new line, pasted text or parts, a table and a picture at its line end change nothing.
TEST_F(VorelViewPageBreakTest, NothingGoesIntoABreak) {
  Build("Q1 | Q2", 0);
  PutCaretIn("Q1");
  m_view.GetCaret().m_pAnchor = PartNamed("Q1")->GetLastCaretChild();
  m_view.OnEditCopy();
  const QString format = QString::fromLatin1(kClipboardNodeListFormat);
  const QByteArray parts = QGuiApplication::clipboard()->mimeData()->data(format);
  ASSERT_FALSE(parts.isEmpty());
  m_messages.m_openPath = DataPath("four-colours.gif");
  CScriptedDialogs script([](CModalDialog& dialog) { EXPECT_TRUE(dialog.PressOK()); });
  const std::pair<const char*, std::function<void()>> edits[] = {
      {"type", [this] { TypeKeys(QStringLiteral("春a")); }},
      {"enter", [this] { Key(Qt::Key_Return); }},
      {"paste text",
       [this] {
         QGuiApplication::clipboard()->setText(QStringLiteral("ab\ncd"));
         m_view.OnEditPaste();
       }},
      {"paste parts",
       [&] {
         auto* data = new QMimeData;
         data->setData(format, parts);
         QGuiApplication::clipboard()->setMimeData(data);
         m_view.OnEditPaste();
       }},
      {"table", [this] { m_view.OnInsertTable(); }},
      {"inline picture", [this] { m_view.OnInsertInlineImage(); }},
      {"float picture", [this] { m_view.OnInsertFloatImage(); }},
  };
  CEditNode* pageBreak = Root().GetEditChildAt(1);
  for (const auto& [name, edit] : edits) {
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(pageBreak->GetFirstCaretChild());
    const Bytes before = Snapshot();
    edit();
    EXPECT_EQ(pageBreak->GetChildCount(), 1) << name;
    EXPECT_EQ(Snapshot(), before) << name;
    EXPECT_EQ(Steps(), 0) << name;
  }
}

// Paste shows disabled only where it would put nothing: in a break, whatever the clipboard
// holds, and nowhere else, an empty clipboard included.
TEST_F(VorelViewPageBreakTest, PasteIsDisabledInABreakOnly) {
  Build("Q1 | Q2", 0);
  CViewCommands commands(&m_view);
  const auto canPaste = [&] {
    CCmdUI ui(ID_EDIT_PASTE);
    ui.DoUpdate(&commands);
    return ui.m_bEnabled;
  };
  for (const bool bEmpty : {false, true}) {
    if (bEmpty)
      QGuiApplication::clipboard()->clear();
    else
      QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
    PutCaretIn("Q1");
    EXPECT_TRUE(canPaste()) << bEmpty;
    m_view.SetCaretNode(Root().GetEditChildAt(1)->GetFirstCaretChild());
    EXPECT_FALSE(canPaste()) << bEmpty;
    PutCaretIn("Q2");
    EXPECT_TRUE(canPaste()) << bEmpty;
  }
}

}  // namespace

// Every command that puts something at the caret shows disabled in a break, where it would put
// nothing, and keeps its own state in a question part on either side: with the caret alone, or
// at the end of a selection for those that work on one.
TEST_F(VorelViewPageBreakTest, InsertionsAreDisabledInABreakOnly) {
  struct ROW {
    UINT nID;
    bool bSelection;
    bool bInPart;
  };
  const ROW rows[] = {
      {ID_INSERT_TABLE, false, true},         {ID_INSERT_INLINE_IMAGE, false, true},
      {ID_INSERT_FLOAT_IMAGE, false, true},   {ID_OLE_INSERT_NEW, false, true},
      {ID_INSERT_FLOAT_OBJECT, false, true},  {ID_INSERT_TEXT_BOX, false, true},
      {ID_INSERT_PAGEBREAK, false, true},     {ID_INSERT_CYUKAI, false, true},
      {ID_INSERT_DMONNO, false, true},        {ID_INSERT_MONNO, false, false},
      {ID_INSERT_FORMULA_MODE, false, false}, {ID_FURIGANA, true, true},
      {ID_KUNTEN_FRAME_SETTING, true, true},  {ID_CONVERT_TO_CYUKAI, true, true},
      {ID_INSERT_KASEN_RENBAN, true, true},
  };
  Build("Q1 | Q2", 0);
  CViewCommands commands(&m_view);
  CEditNode* breakEnd = Root().GetEditChildAt(1)->GetFirstCaretChild();
  const auto enabled = [&](UINT nID, CEditNode* caret, CEditNode* anchor) {
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(caret);
    m_view.GetCaret().m_pAnchor = anchor;
    CCmdUI ui(nID);
    ui.DoUpdate(&commands);
    m_view.GetCaret().ClearSelection();
    return bool(ui.m_bEnabled);
  };
  for (const ROW& row : rows) {
    for (const char* name : {"Q1", "Q2"}) {
      CEditSentence* part = PartNamed(name);
      CEditNode* first = part->GetFirstCaretChild();
      CEditNode* caret = row.bSelection ? part->GetEditChildAt(part->IndexOfChild(first) + 2) : first;
      EXPECT_EQ(enabled(row.nID, caret, row.bSelection ? first : nullptr), row.bInPart) << row.nID << name;
    }
    CEditNode* anchor = row.bSelection ? PartNamed("Q1")->GetLastCaretChild() : nullptr;
    EXPECT_FALSE(enabled(row.nID, breakEnd, anchor)) << row.nID;
    if (row.bSelection) {
      EXPECT_FALSE(enabled(row.nID, breakEnd, breakEnd)) << row.nID;
    }
  }
}
