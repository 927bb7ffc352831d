/*
 * Drives the kunten settings dialog through its widgets and checks what reaches the block being
 * edited. The fixture puts one block into the dialog's pane, creates the dialog on a visible
 * parent, and lets each test pick list entries, flip the hyphen radios, type into the pane or
 * press keys. The tests then read the block's boxes, the lists' selections, the pane's undo count
 * and the dialog's result code. List positions are used as plain indexes throughout, so the order
 * pinned by the first test is what the later ones rely on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

#include "model/FontList.h"
#include "platform/AnsiCodePage.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/KuntenPaneFixture.h"
#include "ui/CharPaletteDlg.h"
#include "ui/FontSizeCombo.h"
#include "ui/FontSizeDlg.h"
#include "ui/GlyphCombo.h"
#include "ui/KuntenSettingDlg.h"
#include "ui/SpinEdit.h"

namespace {

using Dlg = CKuntenSettingDlg;

// On Windows a face name that starts with "@" is the variant for vertical writing. LOGFONTA holds
// narrow strings, so the name is converted to ANSI bytes once and compared in that form.
const std::string kMincho = WideToAnsi(u"@ＭＳ 明朝");

// The list's entries as text, a gaiji entry followed by "g".
std::u16string Entries(const CGlyphCombo& combo) {
  // Entries are joined by single spaces: none, a plain 「 and a gaiji 「 give "- 「 「g".
  std::u16string out;
  for (int i = 0; i < combo.count(); ++i) {
    CStringW text;
    const std::string face = combo.GetItem(i, text);
    out += i == 0 ? u"" : u" ";
    // The entry without a glyph is written as "-", so a word's place in the result is still its
    // index in the list.
    out += text.IsEmpty() ? u"-" : text.str();
    if (face == CGlyphCombo::GaijiFaceName()) out += u"g";
    // Each entry must carry one of the two faces, the empty one too; a failure reports the index
    // but does not stop the loop.
    EXPECT_TRUE(face == CGlyphCombo::GaijiFaceName() || face == kMincho) << i;
  }
  return out;
}

std::u16string BoxText(CEditNode* box) {
  std::u16string text;
  // Line-break nodes are skipped, so a box emptied of its mark reads as u"" although it still has
  // one child.
  for (CQVXMLNode* child : box->m_arrChildren)
    if (!(child->m_nType & NT_LINEBREAK)) text += child->m_strText.str();
  return text;
}

// Writes the face straight into the nodes, past the dialog. The lists learn nothing of it until
// UpdateMarkCombos runs.
void SetFace(CEditNode* box, const char* face) {
  for (CQVXMLNode* child : box->m_arrChildren)
    static_cast<CEditNode*>(child)->m_lf.Modify([&](LOGFONTA& lf) {
      // strncpy pads with zeros up to its count, so nothing of a longer old name is left behind
      // the new one.
      std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    });
}

// Holds the dialog, the parent it is shown on and a bare pointer to the block under test. The
// block belongs to the pane once it is swapped in, so no test deletes it through this pointer.
class KuntenSettingDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.resize(200, 200);
    parent.show();
    dlg = new Dlg;
    CKuntenEditWnd* pane = dlg->GetPane();
    pane->SetVertical(TRUE);
    pane->SetCharHeight(371);
    block = MakePaneBlock(u"人").release();
    // SwapKanbun hands back the block it replaces, and the caller has to delete it. The swap comes
    // before Create, and the tests expect the lists to match this block without a further call.
    delete pane->SwapKanbun(block);
    ASSERT_TRUE(dlg->Create(&parent));
    QApplication::processEvents();
  }
  // The dialog is deleted here, before the parent member is destroyed, so a dialog that is a child
  // of that widget is not deleted twice.
  void TearDown() override { delete dlg; }

  // Chooses the entry as the user does.
  void Choose(UINT nID, int index) {
    CGlyphCombo* combo = dlg->GetCombo(nID);
    combo->setCurrentIndex(index);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so it is
    // emitted by hand. This also makes choosing the index that is already current count as a
    // choice.
    emit combo->activated(index);
  }
  void ClickHyphen(bool bOn) {
    auto* radio = static_cast<QRadioButton*>(dlg->GetDlgItem(bOn ? Dlg::IDC_HYPHEN_ON : Dlg::IDC_HYPHEN_OFF));
    // click() toggles the button and emits its signals as a mouse click does; setChecked would
    // emit no clicked signal.
    radio->click();
  }
  int Selected(UINT nID) { return dlg->GetCombo(nID)->currentIndex(); }
  // Types the text at the start of the box through the pane's keyboard.
  void TypeInto(CEditNode* box, const QString& text) {
    // A selection left from an earlier step would take part in the typing, so it is cleared before
    // the caret is placed.
    dlg->GetPane()->Caret().ClearSelection();
    dlg->GetPane()->Caret().m_pCaretNode = box->GetEditChildAt(0);
    // The character travels in the event's text; the key code is unknown because Japanese marks
    // have no key of their own.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(dlg->GetPane(), &event);
  }

  QWidget parent;
  Dlg* dlg = nullptr;
  CEditKan* block = nullptr;
};

}  // namespace

TEST_F(KuntenSettingDlgTest, TheListsHoldTheirGlyphsInOrder) {
  // The same bracket stands at 1 in the plain face and at 3 in the gaiji face, so glyph and face
  // together identify an entry.
  EXPECT_EQ(Entries(*dlg->GetCombo(Dlg::IDC_OPEN_BRACKET)), u"- 「 『 「g");
  EXPECT_EQ(Entries(*dlg->GetCombo(Dlg::IDC_KAERITEN)), u"- レg 一 二 三 四 上 中 下 甲 乙 丙 丁 □g ■g △g");
  EXPECT_EQ(Entries(*dlg->GetCombo(Dlg::IDC_HYPHEN_KAERITEN)), u"- 二 三 四 中 下 乙 丙 丁");
  EXPECT_EQ(Entries(*dlg->GetCombo(Dlg::IDC_PUNCTUATION)), u"- ○ ヽ");
  EXPECT_EQ(Entries(*dlg->GetCombo(Dlg::IDC_CLOSE_BRACKET)), u"- 」 』 」g ・g");
  EXPECT_EQ(dlg->windowTitle(), QStringLiteral("訓点設定"));
  // The frame control only marks the place: the pane takes over its rectangle and the frame itself
  // stays hidden.
  EXPECT_EQ(dlg->GetPane()->geometry(), dlg->GetDlgItem(Dlg::IDC_PANE_FRAME)->geometry());
  EXPECT_FALSE(dlg->GetDlgItem(Dlg::IDC_PANE_FRAME)->isVisible());
  EXPECT_EQ(dlg->GetDlgItem(IDOK)->property("text").toString(), QStringLiteral("閉じる"));
}

// The fixture's brackets are plain, its kaeriten the gaiji レ, its punctuation "。" in no list.
TEST_F(KuntenSettingDlgTest, TheListsSelectTheBlocksMarksAndNoneForUnlistedOnes) {
  EXPECT_EQ(Selected(Dlg::IDC_OPEN_BRACKET), 1);
  EXPECT_EQ(Selected(Dlg::IDC_CLOSE_BRACKET), 1);
  EXPECT_EQ(Selected(Dlg::IDC_KAERITEN), 1);
  // Index 0 is the empty entry, so a mark that no entry offers looks the same in the list as no
  // mark at all.
  EXPECT_EQ(Selected(Dlg::IDC_PUNCTUATION), 0);
  // The same bracket in the gaiji face is the gaiji entry.
  SetFace(block->GetOpenBracketBox(), CGlyphCombo::GaijiFaceName());
  // SetFace went past the dialog, so the lists must be told to read the block again.
  dlg->UpdateMarkCombos(FALSE);
  EXPECT_EQ(Selected(Dlg::IDC_OPEN_BRACKET), 3);

  Choose(Dlg::IDC_CLOSE_BRACKET, 0);
  EXPECT_EQ(BoxText(block->GetCloseBracketBox()), u"");
  // Emptying the box removes the glyph but keeps one child, and the caret moves onto that child so
  // that typing can go on there.
  EXPECT_EQ(block->GetCloseBracketBox()->GetChildCount(), 1);
  EXPECT_EQ(dlg->GetPane()->Caret().m_pCaretNode, block->GetCloseBracketBox()->GetEditChildAt(0));
}

TEST_F(KuntenSettingDlgTest, ChosenGlyphsTakeTheirFaces) {
  Choose(Dlg::IDC_PUNCTUATION, 2);
  EXPECT_EQ(BoxText(block->GetPunctuationBox()), u"ヽ");
  Choose(Dlg::IDC_CLOSE_BRACKET, 4);
  EXPECT_EQ(BoxText(block->GetCloseBracketBox()), u"・");
  LOGFONTA gaiji{};
  // The node is compared with the face name the font lookup returns, not with the name asked for.
  ASSERT_TRUE(FindFontByFaceName(CGlyphCombo::GaijiFaceName(), &gaiji));
  EXPECT_STREQ(block->GetCloseBracketBox()->GetEditChildAt(0)->m_lf->lfFaceName, gaiji.lfFaceName);
  EXPECT_EQ(Selected(Dlg::IDC_CLOSE_BRACKET), 4);
}

// A plain entry takes the kanji's face; for a gaiji kanji the face of the mark already in the
// box, or the list's own face when that one is a gaiji face too.
TEST_F(KuntenSettingDlgTest, APlainBracketFollowsTheFaceRule) {
  const std::string gothic = WideToAnsi(u"@ＭＳ ゴシック");
  const std::string mincho = WideToAnsi(u"@ＭＳ 明朝");
  struct CASE {
    const char* kanjiFace;
    const char* boxFace;
    std::string expected;
  } cases[] = {
      {gothic.c_str(), CGlyphCombo::GaijiFaceName(), gothic},
      {CGlyphCombo::GaijiFaceName(), gothic.c_str(), gothic},
      {CGlyphCombo::GaijiFaceName(), CGlyphCombo::GaijiFaceName(), mincho},
  };
  for (const CASE& c : cases) {
    // Both faces are set anew on each pass because the previous choice has replaced the bracket
    // and its face.
    SetFace(block->GetKanjiBox(), c.kanjiFace);
    SetFace(block->GetOpenBracketBox(), c.boxFace);
    // From the second pass on index 2 is already selected; the activated signal sent by Choose
    // still makes the dialog apply it.
    Choose(Dlg::IDC_OPEN_BRACKET, 2);
    LOGFONTA expected{};
    ASSERT_TRUE(FindFontByFaceName(c.expected.c_str(), &expected));
    // Fetched only after the choice, since choosing a glyph replaces the node in the box.
    CEditNode* bracket = block->GetOpenBracketBox()->GetEditChildAt(0);
    EXPECT_EQ(bracket->m_strText, CStringW(u"『"));
    EXPECT_STREQ(bracket->m_lf->lfFaceName, expected.lfFaceName) << c.kanjiFace << " " << c.boxFace;
  }
}

TEST_F(KuntenSettingDlgTest, TheHyphenRadiosSwitchTheListsAndTheBlock) {
  // isVisible is true only if the ancestors are shown too, which is why the fixture shows the
  // parent widget.
  auto visible = [&](UINT nID) { return dlg->GetDlgItem(nID)->isVisible(); };
  EXPECT_TRUE(visible(Dlg::IDC_KAERITEN) && visible(Dlg::IDC_PUNCTUATION) && visible(Dlg::IDC_CLOSE_BRACKET));
  EXPECT_FALSE(visible(Dlg::IDC_HYPHEN_KAERITEN) || visible(Dlg::IDC_HYPHEN_MARK));
  // The two kaeriten lists number their glyphs differently. 二 is 3 in the full list and 1 in the
  // hyphen list; 中 is 4 in the hyphen list and 7 in the full one. The selection therefore has to
  // be found again by glyph at each switch, not carried over as an index.
  Choose(Dlg::IDC_KAERITEN, 3);
  ClickHyphen(true);
  EXPECT_EQ(dlg->m_nHyphen, 1);
  EXPECT_EQ(block->m_bHyphen, 1);
  // A hyphenated block has no closing bracket box, so callers get null here until the hyphen is
  // switched off again.
  EXPECT_EQ(block->GetCloseBracketBox(), nullptr);
  EXPECT_FALSE(visible(Dlg::IDC_KAERITEN) || visible(Dlg::IDC_PUNCTUATION) || visible(Dlg::IDC_CLOSE_BRACKET));
  EXPECT_TRUE(visible(Dlg::IDC_HYPHEN_KAERITEN) && visible(Dlg::IDC_HYPHEN_MARK));
  EXPECT_TRUE(visible(Dlg::IDC_OPEN_BRACKET));
  EXPECT_EQ(Selected(Dlg::IDC_HYPHEN_KAERITEN), 1);  // 二
  Choose(Dlg::IDC_HYPHEN_KAERITEN, 4);
  EXPECT_EQ(BoxText(block->GetKaeritenBox()), u"中");

  ClickHyphen(false);
  EXPECT_EQ(block->m_bHyphen, 0);
  EXPECT_NE(block->GetCloseBracketBox(), nullptr);
  EXPECT_TRUE(visible(Dlg::IDC_KAERITEN));
  EXPECT_EQ(Selected(Dlg::IDC_KAERITEN), 7);  // 中

  // A loaded block brings its own hyphen, and the old one comes back to the caller.
  auto hyphenated = MakePaneBlock(u"大");
  hyphenated->SetHyphen(TRUE, nullptr, nullptr);
  // Ownership crosses both ways: the dialog takes the released block, and the old one is returned
  // to the caller. The unique_ptr deletes it at the end of this test, so the fixture's block
  // pointer must not be used after that; TearDown does not touch it.
  std::unique_ptr<CEditKan> old(dlg->LoadKanbun(hyphenated.release()));
  EXPECT_EQ(old.get(), block);
  EXPECT_EQ(dlg->m_nHyphen, 1);
  EXPECT_TRUE(static_cast<QRadioButton*>(dlg->GetDlgItem(Dlg::IDC_HYPHEN_ON))->isChecked());
  EXPECT_TRUE(visible(Dlg::IDC_HYPHEN_KAERITEN));
}

// Glyph and hyphen changes are no steps of the pane's history: what was typed before is no
// longer undoable, and Ctrl+Z touches none of the nodes the change deleted.
TEST_F(KuntenSettingDlgTest, UndoAfterAGlyphOrHyphenChangeDoesNothing) {
  Choose(Dlg::IDC_PUNCTUATION, 0);  // a mark box takes one typed mark only when empty
  TypeInto(block->GetPunctuationBox(), QStringLiteral("、"));
  // The typed mark is one undo step. The assertion makes sure there is something to lose before
  // the list change clears the history.
  ASSERT_EQ(dlg->GetPane()->GetUndoCount(), 1);
  Choose(Dlg::IDC_PUNCTUATION, 1);
  EXPECT_EQ(dlg->GetPane()->GetUndoCount(), 0);
  QTest::keyClick(dlg->GetPane(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(BoxText(block->GetPunctuationBox()), u"○");

  // The same again with the hyphen: the box that holds the typed mark disappears altogether, so a
  // surviving step would refer to deleted nodes.
  Choose(Dlg::IDC_CLOSE_BRACKET, 0);
  TypeInto(block->GetCloseBracketBox(), QStringLiteral("』"));
  ASSERT_EQ(dlg->GetPane()->GetUndoCount(), 1);
  ClickHyphen(true);
  EXPECT_EQ(dlg->GetPane()->GetUndoCount(), 0);
  QTest::keyClick(dlg->GetPane(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(block->m_bHyphen, 1);
  EXPECT_EQ(block->GetCloseBracketBox(), nullptr);
}

TEST_F(KuntenSettingDlgTest, ButtonsOnlySetTheResultCode) {
  // The spy counts the dialog's requests to have its result looked at; each action has to add
  // exactly one.
  QSignalSpy checks(dlg, &Dlg::checkRequested);
  struct CASE {
    std::function<void()> act;
    int code;
  } cases[] = {
      {[&] { static_cast<QPushButton*>(dlg->GetDlgItem(Dlg::IDC_PREVIOUS))->click(); }, Dlg::RESULT_PREVIOUS},
      {[&] { static_cast<QPushButton*>(dlg->GetDlgItem(Dlg::IDC_NEXT))->click(); }, Dlg::RESULT_NEXT},
      {[&] { static_cast<QPushButton*>(dlg->GetDlgItem(IDOK))->click(); }, Dlg::RESULT_APPLY},
      {[&] { QTest::keyClick(dlg->GetDlgItem(Dlg::IDC_FONT_SIZE), Qt::Key_Escape); }, Dlg::RESULT_CLOSE},
      {[&] { QTest::keyClick(dlg->GetDlgItem(Dlg::IDC_FONT_SIZE), Qt::Key_Return); }, Dlg::RESULT_APPLY},
      {[&] { dlg->close(); }, Dlg::RESULT_CLOSE},
  };
  for (const CASE& c : cases) {
    // Reset before each action, so that a code left by the previous case cannot pass for this
    // one's.
    dlg->m_nResult = Dlg::RESULT_NONE;
    const int before = int(checks.size());
    c.act();
    EXPECT_EQ(dlg->m_nResult, c.code);
    EXPECT_EQ(int(checks.size()), before + 1);
    // Even close() leaves the dialog on screen and only reports its code, which lets the cases run
    // one after another on the same dialog. Return on the font-size button likewise applies and
    // does not press that button.
    EXPECT_TRUE(dlg->isVisible());
  }
}

// Esc in the pane cancels the dialog, with or without a selection, and leaves the block as it was.
TEST_F(KuntenSettingDlgTest, EscInThePaneClosesWithoutEditing) {
  CKuntenEditWnd* pane = dlg->GetPane();
  const std::vector<CEditNode*> boxes = {block->GetOpenBracketBox(), block->GetCloseBracketBox(),
                                         block->GetPunctuationBox(), block->GetKaeritenBox(),
                                         block->GetRightKanaBox(),   block->GetLeftKanaBox(),
                                         block->GetKanjiBox()};
  std::vector<std::u16string> texts;
  // The texts are copied before any key is sent, as the reference for both passes.
  for (CEditNode* box : boxes) texts.push_back(BoxText(box));
  for (bool bSelect : {false, true}) {
    CEditNode* kana = block->GetRightKanaBox();
    // With a selection the anchor is at child 0 and the caret at child 2; without one the anchor
    // is null and the caret sits at child 1.
    pane->Caret().m_pAnchor = bSelect ? static_cast<CEditNode*>(kana->GetChildAt(0)) : nullptr;
    pane->Caret().m_pCaretNode = static_cast<CEditNode*>(kana->GetChildAt(bSelect ? 2 : 1));
    // Both passes expect the same code, so without this reset the second would pass even if its
    // key did nothing.
    dlg->m_nResult = Dlg::RESULT_NONE;
    QTest::keyClick(pane, Qt::Key_Escape);
    EXPECT_EQ(dlg->m_nResult, Dlg::RESULT_CLOSE) << bSelect;
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(BoxText(boxes[i]), texts[i]) << bSelect << i;
    EXPECT_EQ(pane->GetUndoCount(), 0) << bSelect;
  }
}

TEST_F(KuntenSettingDlgTest, ThePaletteFollowsItsButtonAndItsOwnClose) {
  auto* button = static_cast<QPushButton*>(dlg->GetDlgItem(Dlg::IDC_GAIJI_PALETTE));
  EXPECT_FALSE(dlg->GetPalette()->isVisible());
  button->click();
  EXPECT_EQ(dlg->m_nPaletteVisible, 1);
  EXPECT_TRUE(dlg->GetPalette()->isVisible());
  dlg->GetPalette()->reject();
  // The palette's own close is given one turn of the event loop before the flag and the button are
  // checked.
  QApplication::processEvents();
  EXPECT_EQ(dlg->m_nPaletteVisible, 0);
  EXPECT_FALSE(button->isChecked());
  EXPECT_FALSE(dlg->GetPalette()->isVisible());

  // Opened with the flag set, the palette shows under the font-size button.
  Dlg second;
  // The flag must be set before Create for the palette to come up together with the dialog.
  second.m_nPaletteVisible = 1;
  second.Create(&parent);
  QApplication::processEvents();
  EXPECT_TRUE(second.GetPalette()->isVisible());
  EXPECT_TRUE(static_cast<QPushButton*>(second.GetDlgItem(Dlg::IDC_GAIJI_PALETTE))->isChecked());
  QWidget* sizeButton = second.GetDlgItem(Dlg::IDC_FONT_SIZE);
  // height() is the first row below the button, so the palette's top left corner touches the
  // button's lower edge.
  EXPECT_EQ(second.GetPalette()->pos(), sizeButton->mapToGlobal(QPoint(0, sizeButton->height())));
}

TEST_F(KuntenSettingDlgTest, FontSizeSetsTheKanjiTheMarksAndTheKana) {
  // The caret stands in the right kana, which decides that the size dialog starts in its
  // right-hand field.
  dlg->GetPane()->Caret().m_pCaretNode = block->GetRightKanaBox()->GetEditChildAt(0);
  int focus = -1;
  {
    // The font-size dialog is modal, so the click below does not return until it is closed. The
    // script has to be in place first, and it works the dialog from inside that call.
    CScriptedDialogs script([&](CModalDialog& opened) {
      auto& sizes = dynamic_cast<CFontSizeDlg&>(opened);
      focus = sizes.m_nFocus;
      EXPECT_EQ(sizes.m_nCenter, 371);
      sizes.GetCenterBox()->SetSize(741);
      sizes.GetLeftEdit()->SetText(QStringLiteral("8"));
      sizes.GetRightEdit()->SetText(QStringLiteral("9"));
      sizes.PressOK();
    });
    static_cast<QPushButton*>(dlg->GetDlgItem(Dlg::IDC_FONT_SIZE))->click();
  }
  EXPECT_EQ(focus, CFontSizeDlg::FocusRight);
  // Heights are stored negative, the LOGFONT form for character height. 8 and 9 points match 282
  // and 318 in hundredths of a millimetre (9 * 2540 / 72 = 317.5), and the kaeriten gets half the
  // kanji: 741 / 2 = 370.
  EXPECT_EQ(block->GetKanjiBox()->GetEditChildAt(0)->m_lf->lfHeight, -741);
  EXPECT_EQ(block->GetLeftKanaBox()->GetEditChildAt(0)->m_lf->lfHeight, -282);
  EXPECT_EQ(block->GetRightKanaBox()->GetEditChildAt(0)->m_lf->lfHeight, -318);
  EXPECT_EQ(block->GetKaeritenBox()->GetEditChildAt(0)->m_lf->lfHeight, -370);
  EXPECT_EQ(dlg->GetPane()->Mapper().GetZoom(), 250);
  EXPECT_EQ(QApplication::focusWidget(), dlg->GetPane());
}

// Right and left kana of different sizes open each in its own box, and OK without changes
// leaves every height as it was, also one that its half-point text only rounds.
TEST_F(KuntenSettingDlgTest, FontSizeOpensEachKanaOnItsSideAndKeepsThemUnchanged) {
  // Sets the left kana alone, so the two sides differ before the dialog opens.
  block->GetLeftKanaBox()->SetFontHeightRecursive(CSize(0, 282), FALSE, nullptr);
  const int right = int(block->GetRightKanaBox()->GetEditChildAt(0)->m_lf->lfHeight);
  // The later checks mean something only if the right kana starts at a height its text cannot
  // express exactly.
  ASSERT_EQ(right, -185);
  dlg->GetPane()->Caret().m_pCaretNode = block->GetKanjiBox()->GetEditChildAt(0);
  {
    CScriptedDialogs script([&](CModalDialog& opened) {
      auto& sizes = dynamic_cast<CFontSizeDlg&>(opened);
      EXPECT_EQ(sizes.m_nLeft, 282);
      EXPECT_EQ(sizes.m_nRight, 185);
      EXPECT_EQ(sizes.GetLeftEdit()->GetText(), QStringLiteral("8"));
      // 185 is about 5.24 points and shows as 5. Computing the height back from that text would
      // give 176, so an untouched field must keep the stored 185.
      EXPECT_EQ(sizes.GetRightEdit()->GetText(), QStringLiteral("5"));
      sizes.PressOK();
    });
    static_cast<QPushButton*>(dlg->GetDlgItem(Dlg::IDC_FONT_SIZE))->click();
  }
  EXPECT_EQ(block->GetKanjiBox()->GetEditChildAt(0)->m_lf->lfHeight, -371);
  EXPECT_EQ(block->GetLeftKanaBox()->GetEditChildAt(0)->m_lf->lfHeight, -282);
  EXPECT_EQ(block->GetRightKanaBox()->GetEditChildAt(0)->m_lf->lfHeight, -185);
}

// For a person to look at: the block with its gaiji kaeriten, drawn through the face mapping.
TEST_F(KuntenSettingDlgTest, GrabsThePicture) {
  Choose(Dlg::IDC_CLOSE_BRACKET, 4);
  Choose(Dlg::IDC_OPEN_BRACKET, 3);
  QApplication::processEvents();
  const QImage image = dlg->grab().toImage();
  // The automatic checks only cover that a picture exists and can be written.
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(image.save(QString::fromStdString(BuildPath("kunten-setting-dialog.png"))));
}

// The template's widths are too narrow for these texts in the installed fonts: the dialog
// grows as a whole until no button cuts its text, and its controls keep their order.
TEST_F(KuntenSettingDlgTest, EveryButtonShowsItsWholeText) {
  for (QAbstractButton* button : dlg->findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty()) continue;
    // A radio button also needs room for its indicator, so its size hint is the measure; for the
    // others the width of the text itself must fit.
    const int needed = qobject_cast<QRadioButton*>(button)
                           ? button->sizeHint().width()
                           : button->fontMetrics().horizontalAdvance(button->text());
    EXPECT_GE(button->width(), needed) << button->text().toStdString();
    EXPECT_TRUE(dlg->rect().contains(button->geometry())) << button->text().toStdString();
  }
  const QWidget* off = dlg->GetDlgItem(Dlg::IDC_HYPHEN_OFF);
  const QWidget* on = dlg->GetDlgItem(Dlg::IDC_HYPHEN_ON);
  // QRect::right() is the last column inside the rectangle, so buttons that merely touch still
  // pass.
  EXPECT_LE(off->geometry().right(), on->geometry().left());
}
