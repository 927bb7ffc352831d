/*
 * Checks the two hosts of the character palette, a floating bar and a tool dialog, each holding a
 * tab control with a glyph window. Closing or Escape hides the bar, while the dialog stays open
 * and posts a pick of 0, 0 to its owner. CFakeOwner records the picks; since they are posted, the
 * tests run the event loop before they look. Some tests also save pictures in the build folder.
 */
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/TestPaths.h"
#include "ui/CharPaletteBar.h"
#include "ui/CharPaletteDlg.h"
#include "ui/CharPaletteWnd.h"
#include "ui/PaletteOwner.h"
#include "ui/PaletteTabCtrl.h"
#include "ui/PaletteTabStrip.h"

namespace {

// In tab order: entry i is the label of tab i, which selects glyph page i.
const QString kLabels[] = {
    QStringLiteral("部首画数（２）"),         QStringLiteral("部首画数（３）－①"),
    QStringLiteral("部首画数（３）－②"),     QStringLiteral("部首画数（３）－③"),
    QStringLiteral("部首画数（３）－④"),     QStringLiteral("部首画数（３）－⑤"),
    QStringLiteral("部首画数（４）－①"),     QStringLiteral("部首画数（４）－②"),
    QStringLiteral("部首画数（５）"),         QStringLiteral("部首画数（６）"),
    QStringLiteral("部首画数（７）～（８）－①"), QStringLiteral("部首画数（８）－②、（９）～"),
};

// Both a QWidget and a CPaletteOwner, so that it can be the dialog's parent and receive its picks.
class CFakeOwner : public QWidget, public CPaletteOwner {
 public:
  LRESULT OnPalettePick(WPARAM wParam, LPARAM lParam) override {
    picks.emplace_back(wParam, lParam);
    return 0;
  }
  std::vector<std::pair<WPARAM, LPARAM>> picks;
};

// Each side is rounded once, by MulDiv: at 96 dots 1098 * 96 / 384 = 274.5 becomes 275, and 2772 *
// 96 / 768 = 346.5 becomes 347.
QSize TemplateSize(const QWidget& widget) {
  // 183 x 231 dialog units at 1.5 pixels a unit for 96 dots per inch.
  return QSize(MulDiv(1098, widget.logicalDpiX(), 384), MulDiv(2772, widget.logicalDpiY(), 768));
}

// The ASSERTs return from this function alone; the calling test is marked as failed but goes on.
void SaveGrab(QWidget* widget, const char* name) {
  const QImage image = widget->grab().toImage();
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.save(QString::fromStdString(BuildPath(name))));
}

}  // namespace

TEST(PaletteTabCtrl, TemplateSizeFollowsTheScreen) {
  EXPECT_EQ(CPaletteTabCtrl::HostClientSize(96, 96), QSize(275, 347));
  // 411.75 and 519.75 before rounding. Scaling the rounded 275 and 347 by 1.5 would give 413 and
  // 521, so the size has to be worked out afresh from the dots.
  EXPECT_EQ(CPaletteTabCtrl::HostClientSize(144, 144), QSize(412, 520));
}

// The bar floats hidden from the start, cannot dock, and closing it only hides it.
TEST(CharPaletteBar, FloatsHiddenWithTwelveTabsOverTheirPages) {
  QMainWindow frame;
  auto* bar = new CCharPaletteBar(&frame);
  // Mode 1 is refused, and the refusal leaves the bar fit to be created in the gaiji mode on the
  // next line.
  EXPECT_FALSE(bar->Create(&frame, 1, TRUE));
  ASSERT_TRUE(bar->Create(&frame, PALETTE_MODE_GAIJI, TRUE));
  frame.show();
  EXPECT_TRUE(bar->isFloating());
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(bar->allowedAreas(), Qt::NoDockWidgetArea);
  EXPECT_FALSE(bar->features() & QDockWidget::DockWidgetFloatable);
  EXPECT_TRUE(bar->features() & QDockWidget::DockWidgetClosable);
  EXPECT_EQ(bar->windowTitle(), QStringLiteral("外字パレット"));
  EXPECT_EQ(bar->widget()->size(), TemplateSize(*bar));

  CPaletteTabCtrl* tabs = bar->GetTabCtrl();
  ASSERT_EQ(tabs->GetItemCount(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(tabs->GetItemText(i), kLabels[i]);
  const QSize client = bar->widget()->size();
  // The margin on each side is a fiftieth of the client size in whole pixels: 275 x 347 gives
  // margins of 5 and 6 and a tab control of 265 x 335.
  EXPECT_EQ(tabs->geometry(), QRect(client.width() / 50, client.height() / 50, client.width() - client.width() / 50 * 2,
                                    client.height() - client.height() / 50 * 2));
  CCharPaletteWnd* glyphs = tabs->GetPaletteWnd();
  EXPECT_TRUE(glyphs->IsVertical());
  EXPECT_EQ(tabs->GetCurSel(), 0);
  EXPECT_EQ(glyphs->GetPage(), 0);
  // Every tab shows in rows over the page, the selected tab's row next to it.
  CPaletteTabStrip* strip = tabs->GetTabStrip();
  for (int i = 0; i < 12; ++i) {
    // Asked for anew in each round, because selecting a tab brings its row to the bottom of the
    // strip and so moves the others; a rectangle kept from before could lead the click to the
    // wrong tab.
    const QRect tab = strip->TabRect(i);
    EXPECT_TRUE(strip->rect().contains(tab)) << i;
    QTest::mouseClick(strip, Qt::LeftButton, {}, tab.center());
    EXPECT_EQ(tabs->GetCurSel(), i);
    EXPECT_EQ(glyphs->GetPage(), i);
    EXPECT_EQ(strip->TabRect(i).bottom(), strip->height() - 1) << i;
  }

  bar->show();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->pos(), QPoint(0, 0));
  bar->close();
  EXPECT_TRUE(bar->isHidden());
  // The bar is still a child of the frame: closing has hidden it, not deleted it.
  EXPECT_EQ(frame.findChild<CCharPaletteBar*>(), bar);
}

// Pictures for a person: the bar on the first and the last page with a cell under the pointer.
// Esc hides the floating bar, as its close box does; other keys leave it shown.
TEST(CharPaletteBar, EscapeHidesTheFloatingBar) {
  QMainWindow frame;
  auto* bar = new CCharPaletteBar(&frame);
  ASSERT_TRUE(bar->Create(&frame, PALETTE_MODE_GAIJI, TRUE));
  frame.show();
  bar->show();
  QTest::keyClick(bar, Qt::Key_Return);
  QTest::keyClick(bar->GetTabCtrl()->GetPaletteWnd(), Qt::Key_A);
  EXPECT_TRUE(bar->isVisible());
  // Sent to the glyph window and not to the bar, so Escape has to work from inside the bar's
  // contents too.
  QTest::keyClick(bar->GetTabCtrl()->GetPaletteWnd(), Qt::Key_Escape);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(bar->isFloating());
}

TEST(CharPaletteBar, GrabsOfTheFirstAndLastPages) {
  QMainWindow frame;
  auto* bar = new CCharPaletteBar(&frame);
  ASSERT_TRUE(bar->Create(&frame, PALETTE_MODE_GAIJI, TRUE));
  frame.show();
  bar->show();
  QApplication::processEvents();
  CCharPaletteWnd* glyphs = bar->GetTabCtrl()->GetPaletteWnd();
  // Given as fractions of the glyph window, so the pointer lands on the same part of the page at
  // whatever size the screen's dots give.
  QTest::mouseMove(glyphs, QPoint(glyphs->width() * 15 / 100, glyphs->height() * 5 / 16));
  // An empty rectangle would mean that no cell is lit, and the picture would not show what it is
  // taken for.
  EXPECT_FALSE(glyphs->GetHighlightRect().IsRectEmpty());
  SaveGrab(bar, "palette-bar-page0.png");
  bar->GetTabCtrl()->SetCurSel(11);
  QTest::mouseMove(glyphs, QPoint(glyphs->width() * 75 / 100, glyphs->height() * 15 / 16));
  EXPECT_FALSE(glyphs->GetHighlightRect().IsRectEmpty());
  SaveGrab(bar, "palette-bar-page11.png");
}

class CharPaletteDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_owner.show();
    // If this fails, SetUp stops here and gtest skips the test body, so no test runs on a dialog
    // that was not created.
    ASSERT_TRUE(m_dlg->Create(&m_owner, PALETTE_MODE_GAIJI));
    m_dlg->show();
    QApplication::setActiveWindow(m_dlg);
    QApplication::processEvents();
  }

  CFakeOwner m_owner;
  CCharPaletteDlg* m_dlg = new CCharPaletteDlg;  // owned by m_owner
};

TEST_F(CharPaletteDlgTest, IsAToolWindowOfItsOwnerWithTheGaijiPages) {
  EXPECT_EQ(m_dlg->parentWidget(), &m_owner);
  EXPECT_EQ(m_dlg->windowType(), Qt::Tool);
  EXPECT_TRUE(m_dlg->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(m_dlg->isModal());
  EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("外字パレット"));
  EXPECT_EQ(m_dlg->size(), TemplateSize(*m_dlg));
  EXPECT_EQ(m_dlg->GetTabCtrl()->GetItemCount(), 12);
  EXPECT_TRUE(m_dlg->GetTabCtrl()->GetPaletteWnd()->IsVertical());
  EXPECT_EQ(m_dlg->GetTabCtrl()->GetPaletteWnd()->GetRecordCount(5), 80);
  SaveGrab(m_dlg, "palette-dialog.png");
}

TEST_F(CharPaletteDlgTest, EscapeAndTheCloseBoxEachPostOnePickAndLeaveItOpen) {
  QTest::keyClick(m_dlg, Qt::Key_Escape);
  EXPECT_TRUE(m_owner.picks.empty());  // posted, not sent
  QApplication::processEvents();
  ASSERT_EQ(m_owner.picks.size(), 1u);
  EXPECT_EQ(m_owner.picks[0], std::make_pair(WPARAM(0), LPARAM(0)));
  EXPECT_TRUE(m_dlg->isVisible());

  // close() returns false because the dialog turns the close down; what the owner gets is a pick,
  // in the queue until processEvents.
  EXPECT_FALSE(m_dlg->close());
  QApplication::processEvents();
  ASSERT_EQ(m_owner.picks.size(), 2u);
  EXPECT_EQ(m_owner.picks[1], std::make_pair(WPARAM(0), LPARAM(0)));
  EXPECT_TRUE(m_dlg->isVisible());

  // Return and the keypad's Enter do nothing here: the count stays at the 2 picks from Escape and
  // the close.
  QTest::keyClick(m_dlg, Qt::Key_Return);
  QTest::keyClick(m_dlg, Qt::Key_Enter);
  QApplication::processEvents();
  EXPECT_EQ(m_owner.picks.size(), 2u);
  EXPECT_TRUE(m_dlg->isVisible());
}

// Without an owner that takes it nothing is posted; one gone before the call gets nothing.
TEST(CharPaletteDlg, PostsNothingWithoutAnOwner) {
  // A plain widget is no CPaletteOwner, so there is nobody to post to, and the dialog still
  // refuses to close.
  QWidget plain;
  auto* dlg = new CCharPaletteDlg;
  ASSERT_TRUE(dlg->Create(&plain, PALETTE_MODE_GAIJI));
  dlg->show();
  EXPECT_FALSE(dlg->close());
  QApplication::processEvents();
  EXPECT_TRUE(dlg->isVisible());

  auto* owner = new CFakeOwner;
  auto* owned = new CCharPaletteDlg;
  ASSERT_TRUE(owned->Create(owner, PALETTE_MODE_GAIJI));
  // The pick is asked for while the owner lives, and the owner is deleted before the event loop
  // runs. processEvents then has to get by without calling into the deleted owner.
  owned->reject();
  delete owner;
  QApplication::processEvents();

  // The dialog refuses mode 1 just as the bar does.
  CCharPaletteDlg symbols;
  EXPECT_FALSE(symbols.Create(&plain, 1));
}
