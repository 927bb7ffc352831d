// Question numbers on a vertical sheet whose text is larger than the numbers: what the view
// draws of them while the kunten settings are edited, after that, and once the sheet is saved
// and opened again.

#include "app/commands/KuntenEditing.h"
#include "elements/EditKan.h"
#include "model/Units.h"
#include "tests/app/QuestionNumberLook.h"
#include "tests/app/ViewFixture.h"
#include "ui/CmdTarget.h"
#include "ui/KuntenSettingDlg.h"

namespace {

class CCommandSink : public CCmdTarget {
 public:
  BOOL OnCmdMsg(UINT, CmdCode nCode, CCmdUI*) override { return nCode != CN_UPDATE_COMMAND_UI; }
};

class QuestionNumberSizeTest : public ViewFixture {
 protected:
  // The first part's text at 14 points, a number of the format where it begins and one after
  // its second character, as a click beside that character puts it.
  void Build(int nFormat) {
    SetDefaultHeight(PointsToHimetric(14, 0));
    MakeSheet(true, 1);
    m_view.SetCommandTarget(&m_sink);
    InsertNumberBefore(FirstPart()->GetEditChildAt(0));
    InsertNumberBefore(CharAfter(u'の'));
    Root().SetAllMajorNumberFormat(nFormat);
    m_view.OnUpdate(nullptr, 0, nullptr);
  }
  void InsertNumberBefore(CEditNode* node) {
    m_view.GetCaret().ClearSelection();
    m_view.SetCaretNode(node);
    m_view.OnInsertDmonno();
  }
  CEditNode* CharAfter(char16_t c) {
    for (int i = 0; i + 1 < FirstPart()->GetChildCount(); ++i)
      if (FirstPart()->GetChildAt(i)->m_strText == CStringW(std::u16string(1, c))) return FirstPart()->GetEditChildAt(i + 1);
    return nullptr;
  }
  // The character at the index becomes a kanbun block, as the kunten frame command makes it.
  CEditKan* BlockOf(int index) {
    CEditNode* kanji = FirstPart()->GetEditChildAt(index);
    m_view.GetCaret().m_pAnchor = kanji;
    m_view.SetCaretNode(FirstPart()->GetEditChildAt(index + 1));
    m_view.OnKuntenFrameSetting();
    return dynamic_cast<CEditKan*>(FirstPart()->GetChildAt(index));
  }

  CCommandSink m_sink;
};

}  // namespace

// Both numbers have the same text, framed in the sheet's usual format or not: each is drawn in
// its own font, inside its own place, and neither changes while the kunten settings are open,
// after they close, or after a reopen.
TEST_F(QuestionNumberSizeTest, NumbersKeepTheirSizeThroughTheKuntenSettingsAndAReopen) {
  for (int format : {2, 9}) {
    SCOPED_TRACE(format);
    Build(format);
    const std::vector<NUMBER_LOOK> shown = NumberLooks(m_view, FirstPart());
    ASSERT_EQ(shown.size(), 2u);
    for (const NUMBER_LOOK& look : shown) {
      EXPECT_TRUE(look.bInkInside) << look;
      EXPECT_EQ(look.nFontHeight, -PointsToHimetric(10, 5)) << look;
    }
    EXPECT_EQ(shown[1], shown[0]);

    CEditKan* block = BlockOf(FirstPart()->IndexOfChild(CharAfter(u'文')));
    ASSERT_TRUE(block);
    m_view.SetCaretNode(block);
    {
      CKuntenEditing editing(m_view);
      ASSERT_TRUE(editing.Begin());
      m_view.OnUpdate(nullptr, 0, nullptr);
      EXPECT_EQ(NumberLooks(m_view, FirstPart()), shown) << "while the kunten settings are open";
      editing.GetDialog()->m_nResult = CKuntenSettingDlg::RESULT_APPLY;
      EXPECT_TRUE(editing.CheckPass());
      editing.End();
    }
    m_view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(NumberLooks(m_view, FirstPart()), shown) << "after the kunten settings closed";

    const auto reopened = SaveAndReopen(QStringLiteral("numbers.qvp"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(NumberLooks(reopened->view, reopened->doc.GetPrint()->GetEditChildAt(0)), shown) << "after a reopen";
  }
}
