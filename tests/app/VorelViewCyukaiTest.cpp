#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>

#include <vector>

#include "elements/EditCyukai.h"
#include "elements/EditGraphic.h"
#include "math/EditMath.h"
#include "math/EditMathCyukai.h"
#include "model/ShowCyukai.h"
#include "resources/Resource.h"
#include "tests/app/QuestionSheetView.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/TestPaths.h"
#include "ui/CmdUI.h"

namespace {

class VorelViewCyukaiTest : public QuestionSheetView {
 protected:
  void SetUp() override {
    Build("Q1 F1", 0);
    m_part = PartNamed("Q1");
  }
  void TearDown() override { g_bShowCyukai = 1; }

  // Replaces the part's content by one character per letter of the text and its line end.
  std::vector<CEditNode*> SetPartText(const char16_t* text) {
    m_part->DeleteAllChildren();
    LOGFONTA lf{};
    GetDefaultFont(&lf, TRUE);
    lf.lfHeight = -std::abs(GetDefaultHeight());
    std::vector<CEditNode*> nodes;
    for (const char16_t* c = text; *c; ++c) {
      auto* node = new CEditChar(*c);
      node->SetLogFont(lf, nullptr);
      m_part->AppendChild(node);
      nodes.push_back(node);
    }
    m_part->AppendLineBreak();
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(m_part->GetFirstCaretChild());
    m_view.OnUpdate(nullptr, 0, nullptr);
    return nodes;
  }
  // An answer holding the letters, inserted before the part's child at the index.
  CEditCyukai* AddAnswer(int index, const char16_t* text) {
    auto* answer = new CEditCyukai;
    for (const char16_t* c = text; *c; ++c) answer->AppendChild(new CEditChar(*c));
    answer->AppendLineEnd();
    m_part->InsertChild(index, answer);
    m_view.OnUpdate(nullptr, 0, nullptr);
    return answer;
  }
  std::u16string Text(CEditNode* node) {
    CStringW text;
    node->GetText(text);
    return text.str();
  }
  bool Checked(void (CVorelView::*update)(CCmdUI*), UINT nID) {
    QAction action;
    CCmdUI ui(nID, &action);
    (m_view.*update)(&ui);
    return action.isChecked();
  }
  bool Enabled(void (CVorelView::*update)(CCmdUI*), UINT nID) {
    CCmdUI ui(nID);
    (m_view.*update)(&ui);
    return ui.m_bEnabled;
  }

  CEditSentence* m_part = nullptr;
};

// The selection gives way to an empty answer and the caret goes in; one undo step brings the
// text back and takes the answer out.
TEST_F(VorelViewCyukaiTest, StartingReplacesTheSelectionInOneStep) {
  const std::vector<CEditNode*> letters = SetPartText(u"ABCD");
  const Bytes before = Snapshot();
  m_view.GetCaret().m_pAnchor = letters[1];
  m_view.SetCaretNode(letters[3]);
  EXPECT_FALSE(Checked(&CVorelView::OnUpdateInsertCyukai, ID_INSERT_CYUKAI));
  m_view.OnInsertCyukai();
  ASSERT_EQ(m_part->GetChildCount(), 4);
  auto* answer = dynamic_cast<CEditCyukai*>(m_part->GetChildAt(1));
  ASSERT_NE(answer, nullptr);
  ASSERT_EQ(answer->GetChildCount(), 1);
  EXPECT_EQ(answer->GetChildAt(0)->m_nType, NTYPE_EDITCR);
  EXPECT_EQ(answer->GetEditChildAt(0)->m_lf->lfHeight, -std::abs(GetDefaultHeight()));
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, answer->GetChildAt(0));
  EXPECT_TRUE(Checked(&CVorelView::OnUpdateInsertCyukai, ID_INSERT_CYUKAI));
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), 1);
  EXPECT_TRUE(m_doc.IsModified());
  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(VorelViewCyukaiTest, InsideAFormulaTheAnswerIsAFormulaAnswer) {
  auto* math = new CEditMath;
  math->InitMath(TRUE);
  m_part->InsertChild(0, math);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.SetCaretNode(math->GetEditChildAt(0));
  m_view.OnInsertCyukai();
  auto* answer = dynamic_cast<CEditMathCyukai*>(math->GetChildAt(0));
  ASSERT_NE(answer, nullptr);
  ASSERT_EQ(answer->GetChildCount(), 1);
  EXPECT_EQ(answer->GetChildAt(0)->m_nType, NTYPE_EDITMATHCR);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, answer->GetChildAt(0));
}

// Leaving goes to the node after the answer, recording nothing; an answer that is the last
// child of its parent cannot be left.
TEST_F(VorelViewCyukaiTest, LeavingGoesToTheNodeAfterTheAnswer) {
  SetPartText(u"AB");
  CEditCyukai* answer = AddAnswer(2, u"X");
  m_view.SetCaretNode(answer->GetEditChildAt(0));
  m_view.OnInsertCyukai();
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, m_part->GetChildAt(3));
  EXPECT_EQ(m_part->GetChildAt(3)->m_nType, NTYPE_EDITCR);

  CEditCyukai* lastChild = AddAnswer(m_part->GetChildCount(), u"Y");
  m_view.SetCaretNode(lastChild->GetEditChildAt(0));
  m_view.OnInsertCyukai();
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, lastChild->GetChildAt(0));
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), 0);
  EXPECT_FALSE(m_doc.IsModified());
}

// "(", an answer of copies of A, B and C, ")"; undo brings back the very nodes.
TEST_F(VorelViewCyukaiTest, ConvertingASelectionAndUndo) {
  const std::vector<CEditNode*> letters = SetPartText(u"ABCD");
  const Bytes before = Snapshot();
  m_view.GetCaret().m_pAnchor = letters[0];
  m_view.SetCaretNode(letters[3]);
  EXPECT_TRUE(Enabled(&CVorelView::OnUpdateConvertToCyukai, ID_CONVERT_TO_CYUKAI));
  m_view.OnConvertToCyukai();
  ASSERT_EQ(m_part->GetChildCount(), 5);
  EXPECT_EQ(Text(m_part->GetEditChildAt(0)), u"(");
  EXPECT_EQ(Text(m_part->GetEditChildAt(2)), u")");
  EXPECT_EQ(m_part->GetChildAt(3), letters[3]);
  auto* answer = dynamic_cast<CEditCyukai*>(m_part->GetChildAt(1));
  ASSERT_NE(answer, nullptr);
  ASSERT_EQ(answer->GetChildCount(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(answer->GetChildAt(i), letters[size_t(i)]);
    EXPECT_EQ(Text(answer->GetEditChildAt(i)), Text(letters[size_t(i)]));
    EXPECT_EQ(answer->GetEditChildAt(i)->m_lf->lfHeight, letters[size_t(i)]->m_lf->lfHeight);
  }
  EXPECT_EQ(answer->GetChildAt(3)->m_nType, NTYPE_EDITCR);
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, answer->GetChildAt(0));
  EXPECT_EQ(m_view.GetCaret().m_pAnchor, nullptr);
  const Bytes after = Snapshot();

  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m_part->GetChildAt(i), letters[size_t(i)]);
  m_view.OnEditRedo();
  EXPECT_EQ(Snapshot(), after);
}

// Not with a line end in the selection, nor inside or over an answer, nor without a selection.
TEST_F(VorelViewCyukaiTest, ConvertingNeedsASelectionOfTextOutsideAnswers) {
  const std::vector<CEditNode*> letters = SetPartText(u"AB");
  m_part->InsertChild(1, new CEditCR);
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.SetCaretNode(letters[1]);
  EXPECT_FALSE(Enabled(&CVorelView::OnUpdateConvertToCyukai, ID_CONVERT_TO_CYUKAI));
  m_view.GetCaret().m_pAnchor = letters[0];
  EXPECT_FALSE(Enabled(&CVorelView::OnUpdateConvertToCyukai, ID_CONVERT_TO_CYUKAI));
  m_view.OnConvertToCyukai();
  EXPECT_EQ(m_part->GetChildCount(), 4);
  CEditCyukai* answer = AddAnswer(0, u"XY");
  m_view.GetCaret().m_pAnchor = answer->GetEditChildAt(0);
  m_view.SetCaretNode(answer->GetEditChildAt(1));
  EXPECT_FALSE(Enabled(&CVorelView::OnUpdateConvertToCyukai, ID_CONVERT_TO_CYUKAI));
  // Nor over an answer: one inside another would not be laid out.
  m_view.GetCaret().ClearSelection();
  m_view.SetCaretNode(letters[0]);
  m_view.GetCaret().m_pAnchor = answer;
  EXPECT_FALSE(Enabled(&CVorelView::OnUpdateConvertToCyukai, ID_CONVERT_TO_CYUKAI));
  EXPECT_FALSE(m_doc.IsModified());
}

// Copies of the answer's text stay before the node that followed it, with the caret there;
// undo puts the answer back with its very nodes.
TEST_F(VorelViewCyukaiTest, ReleasingAndUndo) {
  SetPartText(u"Z");
  CEditCyukai* answer = AddAnswer(0, u"ABC");
  const std::vector<CQVXMLNode*> inside(answer->m_arrChildren.begin(), answer->m_arrChildren.end());
  CEditNode* follower = m_part->GetEditChildAt(1);
  const Bytes before = Snapshot();
  m_view.SetCaretNode(answer->GetEditChildAt(1));
  EXPECT_TRUE(Enabled(&CVorelView::OnUpdateReleaseCyukai, ID_RELEASE_CYUKAI));
  m_view.OnReleaseCyukai();
  ASSERT_EQ(m_part->GetChildCount(), 5);
  EXPECT_EQ(Text(m_part), u"ABCZ\r\n");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m_part->GetChildAt(i)->m_nType, NTYPE_EDITCHAR);
    EXPECT_NE(m_part->GetChildAt(i), inside[size_t(i)]);
  }
  EXPECT_EQ(m_view.GetCaret().m_pCaretNode, follower);
  EXPECT_FALSE(Enabled(&CVorelView::OnUpdateReleaseCyukai, ID_RELEASE_CYUKAI));
  const Bytes after = Snapshot();

  m_view.OnEditUndo();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(m_part->GetChildAt(0), answer);
  EXPECT_EQ(std::vector<CQVXMLNode*>(answer->m_arrChildren.begin(), answer->m_arrChildren.end()), inside);
  m_view.OnEditRedo();
  EXPECT_EQ(Snapshot(), after);
}

// Hiding changes the screen at once and not the sheet; showing again restores the same display.
TEST_F(VorelViewCyukaiTest, HidingAndShowingAllAnswers) {
  SetPartText(u"AB");
  AddAnswer(1, u"解答解答");
  const Bytes before = Snapshot();
  const QImage shown = Grab();
  EXPECT_TRUE(Checked(&CVorelView::OnUpdateViewCyukai, ID_VIEW_CYUKAI));
  m_view.OnViewCyukai();
  EXPECT_EQ(g_bShowCyukai, 0);
  EXPECT_FALSE(Checked(&CVorelView::OnUpdateViewCyukai, ID_VIEW_CYUKAI));
  EXPECT_NE(Grab(), shown);
  m_view.OnViewCyukai();
  EXPECT_EQ(Grab(), shown);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), 0);
}

// An answer made over text holding an inline picture, in either writing direction: undo gives
// back the sheet as it was and redo the converted one, each saved as before.
class CyukaiOverPictureTest : public ViewFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The sheet as saved, under one name in a folder of its own; every part is marked changed
  // first, as undo marks those it touches.
  std::string Saved(const char* folder) {
    for (CQVXMLNode* child : Root().m_arrChildren)
      if (auto* part = dynamic_cast<CEditNode*>(child)) part->m_bModified = 1;
    const QString dir = m_dir.path() + QStringLiteral("/") + QString::fromLatin1(folder);
    QDir().mkpath(dir);
    const std::string path = (dir + QStringLiteral("/sheet.qvp")).toStdString();
    CStringW message, reason;
    EXPECT_TRUE(m_doc.WritePrintFile(path, &message, &reason)) << folder;
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  }
};

// The picture first, inside, last and alone in the selection.
TEST_P(CyukaiOverPictureTest, UndoAndRedoGiveBackEachSheet) {
  MakeSheet(GetParam(), 1);
  CEditNode* part = FirstPart();
  m_view.SetCaretNode(part->GetEditChildAt(2));
  m_messages.m_openPath = DataPath("four-colours.gif");
  m_view.OnInsertInlineImage();
  ASSERT_EQ(part->GetEditChildAt(2)->m_nType, NTYPE_EDITGRAPHIC);
  const std::string before = Saved("before");
  const struct {
    int anchor, caret;
  } selections[] = {{2, 4}, {1, 4}, {1, 3}, {2, 3}};
  for (const auto& selection : selections) {
    SCOPED_TRACE(selection.anchor * 10 + selection.caret);
    m_view.GetCaret().m_pAnchor = part->GetEditChildAt(selection.anchor);
    m_view.SetCaretNode(part->GetEditChildAt(selection.caret));
    m_view.OnConvertToCyukai();
    auto* answer = dynamic_cast<CEditCyukai*>(part->GetChildAt(selection.anchor + 1));
    ASSERT_NE(answer, nullptr);
    const std::string converted = Saved("converted");
    EXPECT_NE(converted, before);
    m_view.OnEditUndo();
    EXPECT_TRUE(Saved("undone") == before);
    m_view.OnEditRedo();
    EXPECT_TRUE(Saved("redone") == converted);
    m_view.OnEditUndo();
    m_view.OnEditUndo();
    m_view.OnEditRedo();
    EXPECT_TRUE(Saved("again") == before);
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, CyukaiOverPictureTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });

}  // namespace
