/*
 * Drives a real main frame, with a document and its view in it, through the gaiji palette bar, the
 * default font dialog and the print preview. Commands enter by id, by menu action or as key and
 * mouse events, and the results are read back from the sheet's nodes, the undo history and the
 * frame's own widgets. State shown by the frame is read after an idle pass. The dialog and the
 * preview run inside the command that opens them, so their steps are set up beforehand, as a
 * script or a queued timer.
 */
#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QTimer>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>

#include "app/commands/ViewCommands.h"
#include "app/doc/VorelDoc.h"
#include "app/doc/VorelDocTemplate.h"
#include "app/view/VorelView.h"
#include "elements/EditPrint.h"
#include "model/DefaultFonts.h"
#include "model/EditNode.h"
#include "model/FontList.h"
#include "resources/Resource.h"
#include "tests/support/ScriptedMessages.h"
#include "ui/CharPaletteBar.h"
#include "ui/CharPaletteWnd.h"
#include "ui/FontDefaultSheet.h"
#include "ui/FontSizeCombo.h"
#include "ui/MainFrame.h"
#include "ui/PaletteTabCtrl.h"

namespace {

// Joins what GetText gives for each direct child of the first part, in order, so a character
// inserted at the caret shows up as a prefix of the earlier text.
std::u16string PartText(CVorelDoc& doc) {
  CEditNode* part = doc.GetPrint()->GetEditChildAt(0);
  std::u16string text;
  for (int i = 0; i < part->GetChildCount(); ++i) {
    CStringW piece;
    part->GetEditChildAt(i)->GetText(piece);
    text += piece.str();
  }
  return text;
}

class MainFramePaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_doc.OnNewDocument());
    m_view = new CVorelView(&m_doc);
    m_commands = std::make_unique<CViewCommands>(m_view);
    m_frame.SetActiveView(m_view, m_commands.get(), m_view);
    m_frame.show();
    m_view->OnInitialUpdate();
    QApplication::setActiveWindow(&m_frame);
    m_view->setFocus();
  }

  // Members are destroyed in reverse order: the commands go before the frame that owns the view
  // they were built on, and the document outlives both.
  CScriptedMessages m_messages;
  CVorelDoc m_doc{&m_messages};
  CMainFrame m_frame{nullptr};
  CVorelView* m_view = nullptr;  // owned by the frame
  std::unique_ptr<CViewCommands> m_commands;
};

}  // namespace

// Both ids toggle the one bar, which starts hidden and floating; the item is checked while it shows.
TEST_F(MainFramePaletteTest, TheToggleShowsAndHidesTheBar) {
  CCharPaletteBar* bar = m_frame.GetPaletteBar();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(bar->isFloating());
  EXPECT_TRUE(bar->GetTabCtrl()->GetPaletteWnd()->IsVertical());
  QAction* item = m_frame.GetAction(ID_INSERT_GAIJI_PALETTE);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), QStringLiteral("外字パレット"));
  // The item's state is checked after an idle pass each time, as that pass brings it in line with
  // the bar.
  m_frame.OnIdleUpdateCmdUI();
  EXPECT_TRUE(item->isEnabled());
  EXPECT_FALSE(item->isChecked());

  item->trigger();
  EXPECT_FALSE(bar->isHidden());
  m_frame.OnIdleUpdateCmdUI();
  EXPECT_TRUE(item->isChecked());
  // The other id must hide what the first one showed: the two share the bar's visibility and keep
  // no state of their own.
  EXPECT_TRUE(m_frame.OnCommand(ID_INSERT_GAIJI_PALETTE_VERT));
  EXPECT_TRUE(bar->isHidden());
  m_frame.OnIdleUpdateCmdUI();
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(m_frame.OnCommand(ID_INSERT_GAIJI_PALETTE_VERT));
  EXPECT_FALSE(bar->isHidden());
  // Closing the bar directly goes through neither id, so the check mark has to follow the bar
  // itself.
  bar->close();
  m_frame.OnIdleUpdateCmdUI();
  EXPECT_FALSE(item->isChecked());
}

// Esc hides the shown bar whether the sheet or the bar has the keyboard.
TEST_F(MainFramePaletteTest, EscapeHidesTheBarFromTheSheetAndFromTheBar) {
  CCharPaletteBar* bar = m_frame.GetPaletteBar();
  for (const bool bBarFocused : {false, true}) {
    SCOPED_TRACE(bBarFocused);
    // The command toggles, so the second round opens the bar only because Escape hid it in the
    // first.
    ASSERT_TRUE(m_frame.OnCommand(ID_INSERT_GAIJI_PALETTE));
    QApplication::processEvents();
    ASSERT_FALSE(bar->isHidden());
    QWidget* target = bBarFocused ? static_cast<QWidget*>(bar->GetTabCtrl()->GetPaletteWnd()) : m_view;
    // The target may sit in a window of its own, and a widget gets the keyboard only while its
    // window is active.
    QApplication::setActiveWindow(target->window());
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_TRUE(bar->isHidden());
  }
}

// A click on 价 in the shown bar puts it at the caret in the gaiji face, as one undo step.
TEST_F(MainFramePaletteTest, AClickedCharacterReachesTheSheetAndUndoes) {
  const std::u16string before = PartText(m_doc);
  const int groups = m_doc.GetHistory().GetGroupCount();
  ASSERT_TRUE(m_frame.OnCommand(ID_INSERT_GAIJI_PALETTE));
  QApplication::processEvents();
  CCharPaletteWnd* glyphs = m_frame.GetPaletteBar()->GetTabCtrl()->GetPaletteWnd();
  const QPoint kai(glyphs->width() * 15 / 100, glyphs->height() * 5 / 16);
  // Confirms that the proportional point falls on the expected cell, so a changed palette layout
  // fails here and not as a wrong character in the sheet.
  ASSERT_EQ(glyphs->HitTest(POINT{kai.x(), kai.y()}), 22);
  QTest::mouseClick(glyphs, Qt::LeftButton, {}, kai);

  EXPECT_EQ(PartText(m_doc), u"价" + before);
  CEditNode* node = m_doc.GetPrint()->GetEditChildAt(0)->GetEditChildAt(0);
  // A leading @ names the vertical variant of a Windows font.
  EXPECT_STREQ(node->m_lf->lfFaceName, "@Halvern Gaiji");
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups + 1);

  // The click went to the palette, so the sheet takes the keyboard back before Ctrl+Z.
  QApplication::setActiveWindow(&m_frame);
  m_view->setFocus();
  QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(PartText(m_doc), before);
}

// The frame hands characters on to the view it was given; without one it answers 0.
TEST(MainFramePalette, TheTemplateHandsTheViewToTheFrame) {
  CScriptedMessages messages;
  CVorelDocTemplate docTemplate(IDR_MAINFRAME, &messages, nullptr);
  ASSERT_TRUE(docTemplate.OpenDocumentFile(""));
  LOGFONTA lf{};
  std::strcpy(lf.lfFaceName, "Halvern Gaiji");
  // The frame answers 0 here as well as without a view, so only the text check shows that the
  // character arrived.
  EXPECT_EQ(docTemplate.GetFrame()->OnPaletteChar(u'伉', &lf), 0);
  EXPECT_EQ(PartText(*docTemplate.GetDocument()).substr(0, 1), u"伉");

  CMainFrame bare(nullptr);
  EXPECT_EQ(bare.OnPaletteChar(u'伉', &lf), 0);
}

// 32969 on the vertical sheet: the vertical defaults take the face, and text typed next takes
// the face and the size through the view's input font.
TEST_F(MainFramePaletteTest, TheDefaultFontSheetReachesTheTypedText) {
  // The defaults are global and outlive the test's frame and document; the copy is written back in
  // the last line.
  const DEFAULT_FONTS saved = g_DefaultFonts;
  ASSERT_TRUE(m_frame.IsVerticalWriting());
  LOGFONTA current{};
  GetDefaultFont(&current, TRUE);
  LOGFONTA face{};
  int index = 1;
  // Looks for a face that differs from the current default, since picking the same one would prove
  // nothing, and passes over the @ variants. If none is found, index ends at GetFontCount() and
  // the assertion below stops the test.
  for (; index < GetFontCount(); ++index) {
    GetFontLogFont(index, &face);
    if (std::strcmp(face.lfFaceName, current.lfFaceName) != 0 && face.lfFaceName[0] != '@') break;
  }
  ASSERT_LT(index, GetFontCount());
  // The script must exist before the command runs, because the command returns only after the
  // dialog has closed.
  CScriptedDialogs script([&](CModalDialog& dialog) {
    CFontDefaultPage& page = dynamic_cast<CFontDefaultSheet&>(dialog).GetFontPage();
    page.GetFaceList(CFontDefaultSheet::RowDefault)->setCurrentIndex(index);
    // With no list entry selected, the typed 13 is the only size the box holds.
    page.GetSizeBox()->setCurrentIndex(-1);
    page.GetSizeBox()->setEditText(QStringLiteral("13"));
    dialog.PressOK();
  });
  ASSERT_TRUE(m_frame.OnCommand(ID_FORMAT_FONT_DEFAULT));
  // Without this count, a dialog that never opened would leave the script's steps silently undone.
  ASSERT_EQ(script.m_nRuns, 1);
  LOGFONTA stored{};
  GetDefaultFont(&stored, TRUE);
  EXPECT_STREQ(stored.lfFaceName, face.lfFaceName);
  // 13 points at 2540 units to the inch of 72 points is 458.6, rounded to 459; a negative lfHeight
  // gives the character height, not the cell height.
  EXPECT_EQ(m_view->GetInputFont().lfHeight, -459);

  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("あ"));
  QCoreApplication::sendEvent(m_view, &commit);
  CEditNode* typed = m_doc.GetPrint()->GetEditChildAt(0)->GetEditChildAt(0);
  EXPECT_STREQ(typed->m_lf->lfFaceName, face.lfFaceName);
  EXPECT_EQ(typed->m_lf->lfHeight, -459);
  g_DefaultFonts = saved;
}

// The view's print preview tells the frame: the page pane stays empty while the preview
// shows, idle passes included, the rulers stay hidden, and the pane comes back afterwards.
TEST_F(MainFramePaletteTest, PrintPreviewEmptiesThePagePaneWhileItShows) {
  m_frame.OnIdleUpdateCmdUI();
  ASSERT_FALSE(m_frame.GetPageText().isEmpty());
  // A non-empty start value makes the test fail if the timer's steps never run.
  QString during = QStringLiteral("unseen");
  bool bRulersHidden = false;
  // Queued before the preview opens, this runs in the preview's own event loop. The idle pass
  // comes first, to show that it doesn't refill the pane, and closing the preview at the end lets
  // OnFilePrintPreview return.
  QTimer::singleShot(0, [&] {
    m_frame.OnIdleUpdateCmdUI();
    during = m_frame.GetPageText();
    bRulersHidden = m_frame.GetHorzRuler()->isHidden() && m_frame.GetVertRuler()->isHidden();
    if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
  });
  m_view->OnFilePrintPreview();
  EXPECT_TRUE(during.isEmpty()) << during.toStdString();
  EXPECT_TRUE(bRulersHidden);
  m_frame.OnIdleUpdateCmdUI();
  EXPECT_FALSE(m_frame.GetPageText().isEmpty());
  EXPECT_TRUE(m_frame.GetHorzRuler()->isHidden());
  EXPECT_TRUE(m_frame.GetVertRuler()->isHidden());
}
