#include <gtest/gtest.h>

#include <string>

#include "elements/EditKasen.h"
#include "model/NodeTypes.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/LayoutLines.h"

// What a session shows after its edits is what a fresh view of its saved sheet shows.
namespace {

class VorelViewReopenedTest : public ViewFixture {
 protected:
  // The sheet as saved and opened again in this view, so that both sides of a comparison
  // start from a tree read from a file.
  void Reopen() {
    const std::string path = (m_dir.path() + QStringLiteral("/start.qvp")).toStdString();
    ASSERT_TRUE(m_doc.OnSaveDocument(path));
    ASSERT_TRUE(m_doc.OpenDocument(path));
    m_view.OnInitialUpdate();
  }

  CEditNode* FirstOfType(CEditNode* parent, DWORD nType) {
    for (int i = 0; i < parent->GetChildCount(); ++i)
      if (parent->GetEditChildAt(i)->m_nType == nType) return parent->GetEditChildAt(i);
    return nullptr;
  }

  void PlaceCaret(CEditNode* node) {
    m_view.SetCaretNode(node);
    m_view.UpdateCaret(TRUE);
  }

  std::string DifferenceFromReopened() {
    const auto reopened = SaveAndReopen(QStringLiteral("edited.qvp"));
    if (!reopened) return "the sheet did not save or open";
    return layout_lines::FirstDifference(layout_lines::LayoutLines(Root()),
                                         layout_lines::LayoutLines(*reopened->doc.GetPrint()));
  }
};

}  // namespace

// A line end typed inside a numbered underline opens a second line: the line end pushed onto it
// keeps no place from the layout before, but stands on that line, below the first.
TEST_F(VorelViewReopenedTest, ALineEndInsideANumberedUnderlineKeepsNoOldPlace) {
  for (bool bVertical : {false, true}) {
    MakeSheet(bVertical, 2);
    auto* underline = new CEditKasen;
    underline->AppendChild(new CEditChar(u'線'));
    underline->AppendChild(new CEditCR);
    FirstPart()->InsertChild(FirstPart()->GetChildCount() - 1, underline);
    Reopen();
    CEditNode* shown = FirstOfType(FirstPart(), NTYPE_EDITKASEN);
    ASSERT_TRUE(shown);
    PlaceCaret(shown->GetEditChildAt(1));
    TypeKeys(QStringLiteral("abc"));
    PlaceCaret(shown->GetEditChildAt(1));
    Key(Qt::Key_End, Qt::ShiftModifier);
    Key(Qt::Key_End, Qt::ShiftModifier);
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Return);
    ASSERT_EQ(shown->GetChildCount(), 3);
    EXPECT_EQ(DifferenceFromReopened(), "") << (bVertical ? "vertical" : "horizontal");
    const CEditNode* pushed = shown->GetEditChildAt(2);
    EXPECT_EQ(pushed->m_rcHit.left, shown->GetEditChildAt(0)->m_rcHit.left);
    EXPECT_EQ(pushed->m_rcHit.top, shown->GetEditChildAt(0)->m_rcHit.bottom);
  }
}
