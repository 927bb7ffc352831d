#include <gtest/gtest.h>

#include <QMenu>
#include <QInputMethodEvent>
#include <QTest>

#include <string>
#include <tuple>
#include <vector>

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

// A point of the box's room beside its line, where none of its nodes is.
QPoint RoomOf(CKuntenEditWnd& pane, const CEditNode* box, const CEditNode* line) {
  const RECT& b = box->m_rcHit;
  const RECT& l = line->m_rcHit;
  const bool bRoomAbove = l.top - b.top > b.bottom - l.bottom;
  POINT p{(b.left + b.right) / 2, bRoomAbove ? (b.top + l.top) / 2 : (l.bottom + b.bottom) / 2};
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

// A block as the dialog gets it from a sheet: a kanji and empty mark boxes, in a pane about as
// tall as the dialog makes it, where the block stays whole with a character in every box.
class KuntenPaneEmptyBoxes : public ::testing::TestWithParam<std::tuple<BOOL, int>> {
 protected:
  void SetUp() override {
    const auto [bVertical, nHeight] = GetParam();
    pane.resize(320, 300);
    pane.SetCharHeight(nHeight);
    block = new CEditKan;
    LOGFONTA lf;
    GetDefaultFont(&lf, TRUE);
    lf.lfHeight = -nHeight;
    block->CreatePartsFromText(CStringW(u"人"), FALSE, &lf);
    block->UpdatePartFonts(nullptr);
    delete pane.SwapKanbun(block);
    pane.SetVertical(bVertical);
    pane.RecalcLayout();
  }

  CKuntenEditWnd pane;
  CEditKan* block = nullptr;
};

// Each empty box takes the caret where it is clicked, and kana typed then land in it.
TEST_P(KuntenPaneEmptyBoxes, AClickOnAnEmptyBoxPutsTheCaretThereForTypedKana) {
  const std::vector<CEditNode*> boxes{block->GetOpenBracketBox(), block->GetRightKanaBox(), block->GetLeftKanaBox(),
                                      block->GetPunctuationBox(), block->GetKaeritenBox(), block->GetCloseBracketBox()};
  for (CEditNode* box : boxes) {
    pane.Caret().m_pCaretNode = block->GetKanjiBox()->GetFirstCaretChild();
    const QPoint centre = CentreOf(pane, box);
    ASSERT_TRUE(pane.rect().contains(centre)) << box->GetIndex();
    QTest::mouseClick(&pane, Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_NE(pane.Caret().m_pCaretNode, nullptr);
    EXPECT_EQ(pane.Caret().m_pCaretNode->GetParent(), box) << box->GetIndex();
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf16(u"リ"));
    QCoreApplication::sendEvent(&pane, &commit);
    ASSERT_EQ(box->GetChildCount(), 2) << box->GetIndex();
    EXPECT_EQ(static_cast<CEditNode*>(box->GetChildAt(0))->m_strText, CStringW(u"リ")) << box->GetIndex();
    pane.RecalcLayout();
  }
  CStringW kanji;
  block->GetKanjiBox()->GetEditChildAt(0)->GetText(kanji);
  EXPECT_EQ(kanji, CStringW(u"人"));
  EXPECT_EQ(block->GetKanjiBox()->GetChildCount(), 2);
}

// A click on the kanji puts the caret before it, or after it on its far half.
TEST_P(KuntenPaneEmptyBoxes, AClickOnTheKanjiPutsTheCaretInTheKanjiBox) {
  CEditNode* kanji = block->GetKanjiBox()->GetEditChildAt(0);
  pane.Caret().m_pCaretNode = block->GetOpenBracketBox()->GetFirstCaretChild();
  QTest::mouseClick(&pane, Qt::LeftButton, Qt::NoModifier, CentreOf(pane, kanji));
  ASSERT_NE(pane.Caret().m_pCaretNode, nullptr);
  EXPECT_EQ(pane.Caret().m_pCaretNode->GetParent(), block->GetKanjiBox());
}

// A kana box is as tall as the kanji, its line is not. One holding a node that is no caret stop,
// hidden or never one, besides its line end: a click in the room beside the line never puts the
// caret on that node.
TEST_P(KuntenPaneEmptyBoxes, AClickBesideTheLineOfAKanaBoxNeverRestsOnANodeThatIsNoCaretStop) {
  const std::vector<CEditNode*> boxes{block->GetRightKanaBox(), block->GetLeftKanaBox()};
  for (const bool bHidden : {true, false}) {
    std::vector<CEditNode*> marks;
    for (CEditNode* box : boxes) {
      auto* mark = new CEditKanChar(u'ハ');
      if (bHidden)
        mark->m_bHidden = 1;
      else
        mark->m_bCaretStop = 0;
      box->InsertChild(0, mark);
      marks.push_back(mark);
    }
    block->UpdatePartFonts(nullptr);
    pane.RecalcLayout();
    for (size_t k = 0; k < boxes.size(); ++k) {
      const std::string what = std::to_string(k) + (bHidden ? " hidden" : " no caret stop");
      pane.Caret().m_pCaretNode = block->GetKanjiBox()->GetFirstCaretChild();
      const RECT& box = boxes[k]->m_rcHit;
      const RECT& line = marks[k]->m_rcHit;
      ASSERT_GT(box.bottom - box.top, line.bottom - line.top + 20) << what;
      const QPoint room = RoomOf(pane, boxes[k], marks[k]);
      ASSERT_TRUE(pane.rect().contains(room)) << what;
      QTest::mouseClick(&pane, Qt::LeftButton, Qt::NoModifier, room);
      CEditNode* caret = pane.Caret().m_pCaretNode;
      ASSERT_NE(caret, nullptr) << what;
      EXPECT_NE(caret, marks[k]) << what;
      EXPECT_TRUE(caret->IsCaretStop()) << what;
    }
    for (CEditNode* box : boxes) box->DeleteChildAt(0);
  }
}

INSTANTIATE_TEST_SUITE_P(DirectionsAndSizes, KuntenPaneEmptyBoxes,
                         ::testing::Combine(::testing::Values(TRUE, FALSE), ::testing::Values(371, 742, 247)),
                         [](const ::testing::TestParamInfo<std::tuple<BOOL, int>>& info) {
                           return std::string(std::get<0>(info.param) ? "Vertical" : "Horizontal") +
                                  std::to_string(std::get<1>(info.param));
                         });
