// The points command over a scripted points dialog.

#include <functional>

#include "elements/EditHaiten.h"
#include "elements/EditRuby.h"
#include "model/UndoGroup.h"
#include "model/Units.h"
#include "tests/app/ViewFixture.h"
#include "ui/HaitenDialogRunner.h"

namespace {

class CScriptedHaitenDialog : public CHaitenDialogRunner {
 public:
  BOOL Run(BOOL bSquare, BOOL bShow, std::vector<HAITEN_ROW>* pRows, int* pBracket) override {
    ++m_nRuns;
    m_bSquare = bSquare;
    m_bShow = bShow;
    m_shown = *pRows;
    if (m_edit) m_edit(*pRows);
    *pBracket = m_nBracket;
    return m_bOk;
  }

  std::function<void(std::vector<HAITEN_ROW>&)> m_edit;
  BOOL m_bOk = TRUE;
  int m_nBracket = 0;
  int m_nRuns = 0;
  BOOL m_bSquare = FALSE;
  BOOL m_bShow = FALSE;
  std::vector<HAITEN_ROW> m_shown;
};

CEditHaiten* PointsOf(CEditNode* part) { return dynamic_cast<CEditHaiten*>(part->FindDescendant(NTYPE_EDITHAITEN)); }

}  // namespace

class VorelViewPointsTest : public ViewFixture {
 protected:
  // The first question with three minor questions that have no points yet.
  void SetUp() override {
    MakeSheet(false);
    m_view.SetHaitenDialogRunner(&m_dialog);
    for (int minor = 1; minor <= 3; ++minor) {
      auto* part = new CEditSentence;
      part->m_nKind = CEditSentence::KindQuestion;
      part->m_nMajor = 1;
      part->m_nMinor = minor;
      part->AppendChild(new CEditCR);
      Root().InsertChild(Root().IndexOfChild(FirstPart()) + minor, part);
      m_minors.push_back(part);
    }
    m_view.OnUpdate(nullptr, 0, nullptr);
    m_view.SetCaretNode(FirstPart()->GetLastCaretChild());
  }
  int Steps() { return m_doc.GetHistory().GetGroupCount() - std::max(m_doc.GetHistory().GetUndoIndex(), 0); }

  CScriptedHaitenDialog m_dialog;
  std::vector<CEditSentence*> m_minors;
};

TEST_F(VorelViewPointsTest, DefaultsOfAQuestionWithThreeMinorsAndNoPoints) {
  m_dialog.m_bOk = FALSE;
  m_view.OnSetPoints();
  ASSERT_EQ(m_dialog.m_shown.size(), 4u);
  const HAITEN_ROW& major = m_dialog.m_shown[0];
  EXPECT_EQ(major.nMajor, 1);
  EXPECT_EQ(major.nMinor, 0);
  EXPECT_EQ(major.nEach, 3);
  EXPECT_EQ(major.nCount, 3);
  EXPECT_EQ(major.nTotal, 10);
  EXPECT_EQ(major.nMinors, 3);
  for (int m = 1; m <= 3; ++m) {
    const HAITEN_ROW& minor = m_dialog.m_shown[size_t(m)];
    EXPECT_EQ(minor.nMinor, m);
    EXPECT_EQ(minor.nTotal, 0);
    EXPECT_EQ(minor.nEach, 0);
    EXPECT_EQ(minor.nCount, 1);
    EXPECT_EQ(minor.nMinors, 0);
  }
  // Cancelled: nothing changes.
  for (CEditSentence* part : m_minors) EXPECT_FALSE(PointsOf(part));
}

// The rows come back into the records and the points nodes; a minor's points show only in
// form 4.
TEST_F(VorelViewPointsTest, DialogRoundTripAppliesTheRows) {
  m_dialog.m_nBracket = 1;
  m_dialog.m_edit = [](std::vector<HAITEN_ROW>& rows) {
    rows[0].nForm = 4;
    rows[0].bShow = 1;
    rows[0].nTotal = 12;
    rows[1] = {1, 1, 4, 1, 0, 1, 5, 0};
    rows[2] = {1, 2, 2, 1, 0, 1, 7, 0};
  };
  m_view.OnSetPoints();
  const HAITEN_INFO& major = static_cast<CEditSentence*>(FirstPart())->m_haiten;
  EXPECT_EQ(major.m_nForm, 4);
  EXPECT_EQ(major.m_nTotal, 12);
  EXPECT_EQ(major.m_bVisible, 1);
  EXPECT_EQ(major.m_strFence, CStringW(u"［"));
  const HAITEN_INFO& first = m_minors[0]->m_haiten;
  EXPECT_EQ(first.m_bVisible, 1);
  EXPECT_EQ(first.m_nSpare, 1);
  // Form 4 keeps only the total, as the sheet's file does.
  EXPECT_EQ(first.m_nEach, 0);
  EXPECT_EQ(first.m_nTotal, 5);
  EXPECT_EQ(m_minors[1]->m_haiten.m_bVisible, 0);
  EXPECT_EQ(m_minors[1]->m_haiten.m_nTotal, 7);
  CEditHaiten* shown = PointsOf(m_minors[0]);
  CEditHaiten* hidden = PointsOf(m_minors[1]);
  ASSERT_TRUE(shown && hidden);
  EXPECT_EQ(shown->m_bHidden, 0);
  EXPECT_EQ(shown->m_bCaretStop, 1);
  EXPECT_EQ(shown->m_haiten.m_nTotal, 5);
  EXPECT_EQ(hidden->m_bHidden, 2);
  EXPECT_EQ(hidden->m_bCaretStop, 0);
  EXPECT_TRUE(m_doc.IsModified());

  // Shown again, the dialog gets what was applied; a major total of 0 clears the minors.
  m_dialog.m_edit = [](std::vector<HAITEN_ROW>& rows) { rows[0].nTotal = 0; };
  m_view.OnSetPoints();
  EXPECT_TRUE(m_dialog.m_bSquare);
  EXPECT_TRUE(m_dialog.m_bShow);
  EXPECT_EQ(m_dialog.m_shown[1].nTotal, 5);
  EXPECT_EQ(m_minors[0]->m_haiten.m_nTotal, 0);
  EXPECT_EQ(m_minors[0]->m_haiten.m_nEach, 0);
  // A record without points is not kept by the sheet: it becomes the one reading gives, and its
  // node hides, as the sheet reopens.
  EXPECT_EQ(major.m_nForm, HAITEN_INFO::FormPlain);
  EXPECT_EQ(major.m_bVisible, 0);
  EXPECT_EQ(major.m_strFence, CStringW(u"（"));
  EXPECT_EQ(m_minors[0]->m_haiten.m_nForm, HAITEN_INFO::FormPlain);
  EXPECT_EQ(PointsOf(m_minors[0])->m_bHidden, 2);
}

// Nothing of the command is recorded, so that Undo never takes back part of it; the steps
// before it go too, since the new points nodes shift the indexes their records hold.
TEST_F(VorelViewPointsTest, TheCommandLeavesNoHistoryToReplayAcrossIt) {
  CEditSentence* part = m_minors[0];
  for (char16_t c : std::u16string(u"あい")) part->InsertChild(part->GetChildCount() - 1, new CEditChar(c));
  part->InsertChild(part->GetChildCount() - 1, new CEditCR);
  for (char16_t c : std::u16string(u"うえ")) part->InsertChild(part->GetChildCount() - 1, new CEditChar(c));
  m_view.OnUpdate(nullptr, 0, nullptr);
  // A ruby over "うえ", recorded by index as the furigana command records it.
  auto* ruby = new CEditRuby;
  auto* group = new CUndoGroup;
  for (int i = 0; i < 2; ++i) {
    auto* character = part->GetEditChildAt(3);
    group->AddIndexAction(UNDO_REMOVE_AT, character, nullptr, 3, part, 0, 0);
    character->Detach();
  }
  part->InsertChild(3, ruby);
  group->AddIndexAction(UNDO_INSERT_AT, ruby, nullptr, 3, part, 0, 0);
  m_doc.PushUndo(group);
  m_view.OnUpdate(nullptr, 0, nullptr);
  ASSERT_EQ(Steps(), 1);

  m_dialog.m_edit = [](std::vector<HAITEN_ROW>& rows) {
    rows[0].nTotal = 20;
    rows[1].nTotal = 5;
  };
  m_view.OnSetPoints();
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(part->GetChildAt(2)->m_nType, NTYPE_EDITHAITEN);
  const Bytes applied = TreeBytes();
  m_view.OnEditUndo();
  EXPECT_EQ(TreeBytes(), applied);
  EXPECT_EQ(PointsOf(part)->m_haiten.m_nTotal, 5);
  EXPECT_EQ(static_cast<CEditSentence*>(FirstPart())->m_haiten.m_nTotal, 20);
}

// Shown points may stand anywhere in their part, as a sheet read back keeps them; hidden again
// by the command, they go before the part's first line end, where reading puts a hidden node.
TEST_F(VorelViewPointsTest, PointsHiddenAgainGoBeforeTheFirstLineEnd) {
  CEditSentence* part = m_minors[0];
  part->InsertChild(0, new CEditChar(u'あ'));
  part->InsertChild(1, new CEditCR);
  m_dialog.m_edit = [](std::vector<HAITEN_ROW>& rows) { rows[1] = {1, 1, 4, 1, 0, 1, 5, 0}; };
  m_view.OnSetPoints();
  CEditHaiten* points = PointsOf(part);
  ASSERT_TRUE(points && !points->m_bHidden);
  points->Detach();
  part->InsertChild(part->GetChildCount() - 1, points);
  m_dialog.m_edit = [](std::vector<HAITEN_ROW>& rows) { rows[1].nTotal = 0; };
  m_view.OnSetPoints();
  EXPECT_EQ(points->m_bHidden, 2);
  EXPECT_EQ(points->GetNextSibling(), part->GetFirstLineBreak());
}

// A part's points node belongs to the part and is made by the points command alone: a copy of
// it pasted into a part, the same or another, is left out.
TEST_F(VorelViewPointsTest, PastedPointsNodesAreLeftOut) {
  m_dialog.m_edit = [](std::vector<HAITEN_ROW>& rows) { rows[0].bShow = 1; };
  m_view.OnSetPoints();
  CEditNode* major = FirstPart();
  ASSERT_TRUE(PointsOf(major));
  major->GetLastCaretChild()->InsertBefore(new CEditChar(u'a'));
  m_view.OnUpdate(nullptr, 0, nullptr);
  m_view.SetCaretNode(major->GetLastCaretChild());
  m_view.GetCaret().m_pAnchor = major->GetEditChildAt(0);
  m_view.OnEditCopy();
  auto count = [](CQVXMLNode* part) {
    std::function<int(CQVXMLNode*)> walk = [&](CQVXMLNode* node) {
      int n = node->m_nType == NTYPE_EDITHAITEN ? 1 : 0;
      for (CQVXMLNode* child : node->m_arrChildren) n += walk(child);
      return n;
    };
    return walk(part);
  };
  for (CEditNode* part : {major, static_cast<CEditNode*>(m_minors[0])}) {
    const int before = count(part);
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(part->GetLastCaretChild());
    m_view.OnEditPaste();
    EXPECT_EQ(count(part), before);
    EXPECT_NE(part->FindDescendant(NTYPE_EDITCHAR), nullptr);
  }
}

// What the command shows is what the saved sheet shows when it is opened again, also when the
// text around the points is larger than the points' own size.
TEST_F(VorelViewPointsTest, ThePointsKeepTheirSizeThroughSaveAndReopen) {
  SetDefaultHeight(PointsToHimetric(14, 0));
  for (bool bVertical : {false, true}) {
    MakeSheet(bVertical, 1);
    m_view.SetHaitenDialogRunner(&m_dialog);
    m_view.SetCaretNode(FirstPart()->GetLastCaretChild());
    m_dialog.m_edit = [](std::vector<HAITEN_ROW>& rows) {
      rows[0].nForm = 1;
      rows[0].bShow = 1;
      rows[0].nTotal = 40;
    };
    m_view.OnSetPoints();
    CEditHaiten* made = PointsOf(FirstPart());
    ASSERT_TRUE(made);
    const CRect shown(made->m_rcInk);
    const LONG height = made->m_lf->lfHeight;

    const auto sheet = SaveAndReopen(QStringLiteral("points.qvp"));
    ASSERT_TRUE(sheet);
    CEditHaiten* read = PointsOf(sheet->doc.GetPrint()->GetEditChildAt(0));
    ASSERT_TRUE(read);
    const CRect reopened(read->m_rcInk);
    const char* direction = bVertical ? "vertical" : "horizontal";
    EXPECT_EQ(read->m_lf->lfHeight, height) << direction;
    EXPECT_EQ(reopened.Width(), shown.Width()) << direction;
    EXPECT_EQ(reopened.Height(), shown.Height()) << direction;
    EXPECT_EQ(height, -PointsToHimetric(10, 5)) << direction;
  }
}
