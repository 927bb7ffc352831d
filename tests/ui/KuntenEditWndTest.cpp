/*
 * Drives a kunten pane with key presses, typed bytes and text, input method events and drawing,
 * then checks the caret, the children of the part boxes and the undo count. Most tests write the
 * caret fields directly to put the caret on a child of a kana box, act once, and compare with the
 * child count taken beforehand. The two parameterised suites run their bodies with the pane
 * vertical and horizontal. The input method switch and g_bVerticalWriting belong to the whole
 * process, so the tests that change them set them again before they end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "elements/EditKan.h"
#include "elements/EditKanCR.h"
#include "elements/EditKanChar.h"
#include "elements/EditKunten.h"
#include "elements/EditOkurigana.h"
#include "model/DefaultFonts.h"
#include "model/GdiCache.h"
#include "model/NodeTypes.h"
#include "platform/DCBackend.h"
#include "platform/DesktopImeSwitch.h"
#include "platform/QtInputMethod.h"
#include "tests/support/ConvertingComposition.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/KuntenPaneFixture.h"

TEST(KuntenEditWnd, CharHeightSetsZoomAndMargins) {
  // The sign of the height makes no difference. The zoom falls as the height grows, 371 * 500 and
  // 742 * 250 both giving 185500, while the margins grow with it: twice the height turns 300 and
  // 100 into 600 and 200.
  struct CASE {
    int height;
    int zoom;
    int marginX;
    int marginY;
  } cases[] = {{371, 500, 300, 100}, {-371, 500, 300, 100}, {742, 250, 600, 200}};
  for (const CASE& c : cases) {
    CKuntenEditWnd pane;
    pane.SetCharHeight(c.height);
    EXPECT_EQ(pane.Mapper().GetZoom(), c.zoom) << c.height;
    EXPECT_EQ(pane.GetMarginX(), c.marginX) << c.height;
    EXPECT_EQ(pane.GetMarginY(), c.marginY) << c.height;
  }
}

class KuntenPaneKeys : public KuntenPaneTest, public ::testing::WithParamInterface<BOOL> {};

// From every caret stop of every part box, no arrow key takes the caret onto the block or the
// line end after it, in either writing direction.
TEST_P(KuntenPaneKeys, ArrowKeysKeepTheCaretInTheBlock) {
  pane.SetVertical(GetParam());
  for (CEditNode* box : Boxes()) {
    // The loop walks the live child array, so it relies on arrow keys adding and removing no
    // nodes. The node that ends each box's line is among the children, so the walk also starts
    // from the last place in a box.
    for (CQVXMLNode* child : box->m_arrChildren) {
      for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        for (Qt::KeyboardModifiers mod : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
          // A Shift press in the round before can leave an anchor behind. Clearing it makes each
          // press start from a bare caret.
          pane.Caret().ClearSelection();
          pane.Caret().m_pCaretNode = static_cast<CEditNode*>(child);
          QTest::keyClick(&pane, key, mod);
          ExpectCaretInBlock();
        }
      }
    }
  }
}

TEST_P(KuntenPaneKeys, TabMovesToTheNextCharacterAndShiftTabSelectsBack) {
  pane.SetVertical(GetParam());
  CEditNode* kana = block->GetRightKanaBox();
  pane.Caret().m_pCaretNode = static_cast<CEditNode*>(kana->GetChildAt(0));
  QTest::keyClick(&pane, Qt::Key_Tab);
  ExpectCaretInBlock();
  // Only the vertical pane is held to an exact node. In the horizontal one it is enough that the
  // caret stays in the block.
  if (GetParam()) {
    EXPECT_EQ(pane.Caret().m_pCaretNode, kana->GetChildAt(1));
  }
  // Qt reports Shift+Tab as Key_Backtab, so that is the key sent. In the vertical pane the caret
  // goes from child 1 back to child 0 and the anchor stays on child 1, which leaves the character
  // between them selected.
  QTest::keyClick(&pane, Qt::Key_Backtab, Qt::ShiftModifier);
  ExpectCaretInBlock();
  if (GetParam()) {
    EXPECT_EQ(pane.Caret().m_pCaretNode, kana->GetChildAt(0));
    EXPECT_EQ(pane.Caret().m_pAnchor, kana->GetChildAt(1));
  }
}

// A TEST_P body runs only through an instantiation like this one. The lambda turns the parameter
// into the last part of the test name, which has to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Directions, KuntenPaneKeys, ::testing::Values(TRUE, FALSE),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });

TEST_F(KuntenPaneTest, TwoCodePageBytesTypeOneCharacter) {
  CEditNode* kana = block->GetRightKanaBox();
  pane.Caret().m_pCaretNode = static_cast<CEditNode*>(kana->GetChildAt(0));
  const int before = kana->GetChildCount();
  // 0x88 is a lead byte in Shift JIS and means nothing alone, so it must add neither a node nor an
  // undo group. The trail byte 0x9F completes the pair, and 0x88 0x9F is 亜.
  pane.TypeChar(0x88);
  EXPECT_EQ(kana->GetChildCount(), before);
  EXPECT_EQ(pane.GetUndoCount(), 0);
  pane.TypeChar(0x9F);
  ASSERT_EQ(kana->GetChildCount(), before + 1);
  // Typed characters go in before the caret node, so the new one takes index 0 and the caret node
  // moves up to 1.
  EXPECT_EQ(kana->GetChildAt(0)->m_strText, CStringW(u"亜"));
  EXPECT_EQ(pane.GetUndoCount(), 1);
}

TEST_F(KuntenPaneTest, ControlCharactersAreNeverTypedAndAPairIsOneNode) {
  CEditNode* kana = block->GetLeftKanaBox();
  pane.Caret().m_pCaretNode = static_cast<CEditNode*>(kana->GetChildAt(0));
  const int before = kana->GetChildCount();
  // Four UTF-16 units go in: U+0007, the surrogate pair D842 DF9F and U+007F. The two controls are
  // dropped and the pair must stay together in one node, so the count rises by one.
  pane.TypeText(CStringW(u"\x0007\U00020B9F\x007F"));
  ASSERT_EQ(kana->GetChildCount(), before + 1);
  EXPECT_EQ(kana->GetChildAt(0)->m_strText, CStringW(u"\U00020B9F"));
}

TEST_F(KuntenPaneTest, PaletteCharacterTakesTheFaceAtNormalWeightAndKeepsTheCaretFont) {
  CEditNode* kana = block->GetRightKanaBox();
  pane.Caret().m_pCaretNode = static_cast<CEditNode*>(kana->GetChildAt(0));
  // The caret font and the palette font are both bold, but only the first is italic and only the
  // second underlined. A style leaking into the new character from either of them therefore shows
  // in the checks below.
  pane.Caret().m_lfNew.lfWeight = FW_BOLD;
  pane.Caret().m_lfNew.lfItalic = 1;
  const LOGFONTA before = pane.Caret().m_lfNew;
  LOGFONTA palette{};
  GetHankakuFont(&palette, FALSE);
  palette.lfWeight = FW_BOLD;
  palette.lfUnderline = 1;
  pane.OnPaletteChar(u'ア', &palette);
  const CEditNode* inserted = static_cast<CEditNode*>(kana->GetChildAt(0));
  EXPECT_EQ(inserted->m_strText, CStringW(u"ア"));
  EXPECT_EQ(inserted->m_lf->lfWeight, FW_NORMAL);
  EXPECT_EQ(inserted->m_lf->lfItalic, 0);
  EXPECT_EQ(inserted->m_lf->lfUnderline, 0);
  EXPECT_EQ(0, memcmp(&pane.Caret().m_lfNew, &before, sizeof before));
}

TEST_F(KuntenPaneTest, LongInputMethodCommitIsKeptWhole) {
  CEditNode* kana = block->GetLeftKanaBox();
  pane.Caret().m_pCaretNode = static_cast<CEditNode*>(kana->GetChildAt(0));
  const int before = kana->GetChildCount();
  QInputMethodEvent event;
  event.setCommitString(QString(600, QChar(u'か')));
  QCoreApplication::sendEvent(&pane, &event);
  // Each of the 600 characters becomes a child of its own, yet the whole commit is a single undo
  // group.
  EXPECT_EQ(kana->GetChildCount(), before + 600);
  EXPECT_EQ(pane.GetUndoCount(), 1);
}

TEST_F(KuntenPaneTest, CtrlADoesNothingWithoutAKanbunSentence) {
  CEditNode* caret = static_cast<CEditNode*>(block->GetRightKanaBox()->GetChildAt(0));
  pane.Caret().m_pCaretNode = caret;
  QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(pane.Caret().m_pCaretNode, caret);
  EXPECT_EQ(pane.Caret().m_pAnchor, nullptr);
}

// Six part boxes are outlined, four of a hyphenated block; each outline is four XOR edges.
TEST_F(KuntenPaneTest, PartBoxesAreOutlinedByHyphenMode) {
  for (BOOL bHyphen : {FALSE, TRUE}) {
    pane.SetHyphen(bHyphen);
    // A new recorder for each pass keeps the fills of the first drawing out of the second count.
    CRecordingDC dc;
    pane.DrawPane(&dc);
    int edges = 0;
    // Counting only fills made under R2_XORPEN leaves out the pane's other fills. Six boxes of
    // four edges give 24, four boxes give 16.
    for (const DC_CALL& call : dc.Recorder().Calls())
      if (call.name == "FillRect" && call.rop2 == R2_XORPEN) ++edges;
    EXPECT_EQ(edges, bHyphen ? 16 : 24) << bHyphen;
    EXPECT_EQ(pane.m_bPainted, 1);
  }
}

// The sheet behind the pane keeps its own writing direction after the pane is drawn.
TEST_F(KuntenPaneTest, DrawingLeavesTheProcessWritingDirectionAsItWas) {
  for (BOOL bPaneVertical : {TRUE, FALSE}) {
    pane.SetVertical(bPaneVertical);
    // Both sheet values are tried against both pane directions, so a DrawPane that left the flag
    // at the pane's direction would fail in two of the four rounds.
    for (int bSheetVertical : {0, 1}) {
      g_bVerticalWriting = bSheetVertical;
      CRecordingDC dc;
      pane.DrawPane(&dc);
      EXPECT_EQ(g_bVerticalWriting, bSheetVertical) << bPaneVertical;
    }
  }
  // The flag outlives this test, so it goes to 0 and not to whatever the last round set.
  g_bVerticalWriting = 0;
}

TEST_F(KuntenPaneTest, SwapKanbunHandsBackTheHeldBlock) {
  auto* other = MakePaneBlock(u"山").release();
  // SwapKanbun takes over the new block and gives back the old one with no parent, which the
  // caller then has to delete.
  CEditKan* old = pane.SwapKanbun(other);
  EXPECT_EQ(old, block);
  EXPECT_EQ(pane.GetKanbunNode(), other);
  EXPECT_EQ(old->GetParent(), nullptr);
  delete old;
  // ExpectCaretInBlock climbs from the caret looking for this pointer, and the old block is gone.
  // The test never sets the caret, so the swap itself has to bring it into the new block.
  block = other;
  ExpectCaretInBlock();
}

// Typed as text or pressed as a key, control characters alone leave a selection as it was.
TEST_F(KuntenPaneTest, ControlCharactersAloneKeepTheSelection) {
  CEditNode* kana = block->GetRightKanaBox();
  const int before = kana->GetChildCount();
  const std::function<void()> acts[] = {
      [&] { pane.TypeText(CStringW(u"\x001B")); },
      [&] { pane.TypeText(CStringW(u"\x0007\x007F")); },
      [&] { pane.TypeChar(0x1B); },
      [&] { QTest::keyClick(&pane, Qt::Key_Escape); },
      [&] {
        // The key code is unknown and only the text carries the control character, so the pane
        // cannot recognise this press by its key.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\x1c"));
        QApplication::sendEvent(&pane, &key);
      },
  };
  for (size_t i = 0; i < std::size(acts); ++i) {
    // The selection is made afresh for each act, but the pane is shared, so an undo group left by
    // one act would fail the later rounds too.
    pane.Caret().m_pAnchor = static_cast<CEditNode*>(kana->GetChildAt(0));
    pane.Caret().m_pCaretNode = static_cast<CEditNode*>(kana->GetChildAt(1));
    acts[i]();
    EXPECT_EQ(kana->GetChildCount(), before) << i;
    EXPECT_EQ(pane.Caret().m_pAnchor, kana->GetChildAt(0)) << i;
    EXPECT_EQ(pane.GetUndoCount(), 0) << i;
  }
}

// A marked block in the pane, vertical and horizontal, with part of the kana selected.
TEST_F(KuntenPaneTest, MarkedBlockPictureForAPersonToLookAt) {
  for (BOOL bVertical : {TRUE, FALSE}) {
    pane.SetVertical(bVertical);
    CEditNode* kana = block->GetRightKanaBox();
    pane.Caret().m_pAnchor = static_cast<CEditNode*>(kana->GetChildAt(0));
    pane.Caret().m_pCaretNode = static_cast<CEditNode*>(kana->GetChildAt(1));
    const QImage image = pane.Render();
    // This only proves that something was drawn. How the marks look is judged from the saved
    // picture, one file for each direction.
    EXPECT_GT(DarkPixels(image, QRect(4, 0, image.width() - 8, image.height()), 96), 200) << bVertical;
    const char* name = bVertical ? "kunten-pane-vertical.png" : "kunten-pane-horizontal.png";
    EXPECT_TRUE(image.save(QString::fromStdString(BuildPath(name))));
  }
}

TEST_F(KuntenPaneTest, CompositionIsShownAtTheCaretWithoutChangingTheBlock) {
  CEditNode* kana = block->GetLeftKanaBox();
  pane.Caret().m_pCaretNode = static_cast<CEditNode*>(kana->GetChildAt(0));
  pane.UpdateCaret(TRUE);
  // The query goes through QWidget, where inputMethodQuery is public. The call is virtual, so an
  // override in the pane still answers it.
  const QRect caret = static_cast<QWidget&>(pane).inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int before = kana->GetChildCount();
  // The event has composition text but no commit string, so nothing may reach the box or the undo
  // history yet.
  QInputMethodEvent event(QString::fromUtf16(u"かな"), {});
  QCoreApplication::sendEvent(&pane, &event);
  EXPECT_EQ(kana->GetChildCount(), before);
  EXPECT_EQ(pane.GetUndoCount(), 0);
  const QRect box = static_cast<QWidget&>(pane).inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_FALSE(box.isEmpty());
  EXPECT_EQ(box.top(), caret.top());
  pane.Render();
}

// Marks and okurigana are typed in kana: the pane opens the input method, and the desktop's is
// told once the pane has the keyboard.
TEST(KuntenEditWnd, ThePaneOpensTheInputMethod) {
  std::vector<bool> switches;
  CQtInputMethod::Instance().SetSwitch([&switches](bool bOpen, const auto& done) {
    switches.push_back(bOpen);
    done(true);
  });
  {
    CKuntenEditWnd pane;
    pane.resize(200, 200);
    pane.show();
    QApplication::setActiveWindow(&pane);
    pane.setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&switches] { return !switches.empty(); }, 5000));
    EXPECT_EQ(switches, std::vector<bool>{true});
  }
  // The recording lambda refers to the local vector, so it must be replaced before the test
  // returns. The inner scope has already destroyed the pane by now, which keeps its closing from
  // reaching the desktop switch.
  CQtInputMethod::Instance().SetSwitch(SwitchDesktopIme);
}

class KuntenPaneComposition : public KuntenPaneTest, public ::testing::WithParamInterface<BOOL> {};

// The segment being converted is drawn on the input method's highlight, apart from the rest of
// the composition, and the input method's cursor rectangle lies on it, so that its candidates
// open beside that segment.
TEST_P(KuntenPaneComposition, TheConvertedSegmentIsMarkedAndTheCursorLiesOnIt) {
  pane.resize(800, 800);
  pane.SetVertical(GetParam());
  pane.Caret().m_pCaretNode = static_cast<CEditNode*>(block->GetRightKanaBox()->GetChildAt(0));
  pane.UpdateCaret(TRUE);
  QInputMethodEvent event = ConvertingComposition();
  QCoreApplication::sendEvent(&pane, &event);
  const QRect cursor = static_cast<QWidget&>(pane).inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // The segment is found by its highlight colour in a grab of the pane, so the cursor rectangle is
  // compared with what was really drawn.
  const QRect segment = PixelsOf(pane.grab().toImage(), CONVERTING_COMPOSITION::kHighlight);
  ExpectCursorOnSegment(cursor, segment, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Directions, KuntenPaneComposition, ::testing::Values(TRUE, FALSE),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });
