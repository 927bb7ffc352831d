#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "elements/EditOkurigana.h"
#include "resources/Resource.h"
#include "tests/ui/KuntenPaneFixture.h"

namespace {

QPoint CentreOf(CKuntenEditWnd& pane, const CEditNode* node) {
  const RECT& r = node->m_rcInk;
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  pane.Mapper().LPtoDP(&p);
  if (pane.Mapper().m_bVertical) p.x += pane.width();
  return QPoint(p.x, p.y);
}

}  // namespace

class KuntenPaneMouse : public KuntenPaneTest {
 protected:
  void SetUp() override {
    KuntenPaneTest::SetUp();
    pane.SetVertical(TRUE);
    pane.RecalcLayout();
    pane.m_popupRunner = [this](QMenu& menu, const QPoint&) {
      for (QAction* action : menu.actions()) texts << action->text();
    };
  }
  QStringList texts;
};

TEST_F(KuntenPaneMouse, ClickPlacesTheCaretAtTheHitCharacterInsideTheBlock) {
  CEditNode* kana = block->GetLeftKanaBox();
  auto* target = static_cast<CEditNode*>(kana->GetChildAt(1));
  QTest::mouseClick(&pane, Qt::LeftButton, Qt::NoModifier, CentreOf(pane, target) - QPoint(0, 2));
  ExpectCaretInBlock();
  EXPECT_EQ(pane.Caret().m_pAnchor, nullptr);
  EXPECT_EQ(pane.Caret().m_pCaretNode->GetParent(), kana);
  // A click beside the block leaves the caret in it.
  QTest::mouseClick(&pane, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  ExpectCaretInBlock();
}

// The right click inside the selection keeps it, elsewhere it moves the caret; the menu has
// the three clipboard commands either way.
TEST_F(KuntenPaneMouse, RightClickKeepsAClickedSelectionAndOpensTheMenu) {
  CEditNode* kana = block->GetRightKanaBox();
  auto* first = static_cast<CEditNode*>(kana->GetChildAt(0));
  auto* third = static_cast<CEditNode*>(kana->GetChildAt(2));
  pane.Caret().m_pAnchor = first;
  pane.Caret().m_pCaretNode = third;
  QTest::mouseClick(&pane, Qt::RightButton, Qt::NoModifier, CentreOf(pane, first) - QPoint(0, 2));
  EXPECT_EQ(pane.Caret().m_pAnchor, first);
  EXPECT_EQ(pane.Caret().m_pCaretNode, third);
  ASSERT_EQ(texts.size(), 3);
  EXPECT_EQ(texts[0], QString::fromUtf16(u"切り取り(&T)"));
  EXPECT_EQ(texts[1], QString::fromUtf16(u"コピー(&C)"));
  EXPECT_EQ(texts[2], QString::fromUtf16(u"貼り付け(&P)"));

  CEditNode* other = static_cast<CEditNode*>(block->GetLeftKanaBox()->GetChildAt(0));
  QTest::mouseClick(&pane, Qt::RightButton, Qt::NoModifier, CentreOf(pane, other) - QPoint(0, 2));
  EXPECT_EQ(pane.Caret().m_pAnchor, nullptr);
  EXPECT_EQ(pane.Caret().m_pCaretNode->GetParent(), block->GetLeftKanaBox());
}
