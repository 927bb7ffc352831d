/*
 * Builds a real main frame for each test and checks the commands it offers: menus, tool bars, icon
 * table, shortcuts and the switch of writing direction. The helpers turn a popup into a list of
 * strings, so that a whole menu compares in one step and a failure prints both lists. Commands go
 * straight to OnCommand() without an event loop. Enabled and checked states are brought up to date
 * by OnIdleUpdateCmdUI(), which therefore has to run between a command and a look at its menu
 * item.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "resources/Resource.h"
#include "ui/CharPaletteBar.h"
#include "ui/CharPaletteWnd.h"
#include "ui/FormatToolBar.h"
#include "ui/MainFrame.h"
#include "ui/MathToolBar.h"
#include "ui/MenuIconTable.h"
#include "ui/MondaiToolBar.h"
#include "ui/PaletteTabCtrl.h"
#include "ui/StandardToolBar.h"

namespace {

// The items of a popup as text: an id, "-" for a separator, ">" and the title for a submenu.
QStringList Items(const QMenu* menu) {
  // Only commands are filtered by visibility. A separator or a submenu is listed even when hidden,
  // so the expected lists must count it.
  QStringList items;
  for (QAction* item : menu->actions()) {
    if (item->isSeparator())
      items << QStringLiteral("-");
    else if (item->menu())
      items << QStringLiteral(">") + item->menu()->title();
    else if (item->isVisible())
      items << QString::number(item->data().toUInt());
  }
  return items;
}

// The literals are read as UTF-8 because the lists mix ids with Japanese submenu titles.
QStringList Ids(std::initializer_list<const char*> ids) {
  QStringList list;
  for (const char* id : ids) list << QString::fromUtf8(id);
  return list;
}

class MainFrameMenuTest : public ::testing::Test {
 protected:
  // A missing popup is recorded as a failure and null is returned, since the fatal ASSERT macros
  // cannot be used in a function that returns a value.
  QMenu* Popup(const char* title) {
    QMenu* menu = m_frame.FindPopup(QString::fromUtf8(title));
    EXPECT_TRUE(menu) << title;
    return menu;
  }

  // The test framework makes a new fixture for each test, so bars toggled or a direction switched
  // in one test do not reach the next.
  CMainFrame m_frame{nullptr};
};

}  // namespace

// Every popup after creation, with the commands this product does not offer removed.
TEST_F(MainFrameMenuTest, MenusAfterCreationAreComplete) {
  ASSERT_TRUE(m_frame.IsCreated());
  QStringList titles;
  for (QAction* top : m_frame.menuBar()->actions()) titles << top->menu()->title();
  EXPECT_EQ(titles, QStringList({"ファイル(&F)", "編集(&E)", "表示(&V)", "問題(&T)", "レイアウト(&L)", "挿入(&I)",
                                 "書式(&O)", "訓点(&K)", "ヘルプ(&H)"}));
  // Each row names a popup by its title. Submenus have rows of their own, so FindPopup() must also
  // reach below the menu bar: "ツールバー" appears as an item of the view menu and again as a popup
  // with four ids.
  const struct {
    const char* popup;
    QStringList items;
  } cases[] = {
      {"ファイル(&F)", Ids({"57600", "57601", "57603", "57604", ">その他の形式で保存", "-", "57605", "57607", "57609",
                        "57606", "-", "57616", "-", "57665"})},
      {"その他の形式で保存", Ids({"32996", "33004", "461"})},
      {"編集(&E)", Ids({"57643", "57644", "-", "57635", "57634", "57637", ">標準コピー", "-", "57632", "32997", "-",
                     "57872"})},
      {"表示(&V)", Ids({"32889", "33002", "-", ">ツールバー"})},
      {"ツールバー", Ids({"59392", "32775", "32890", "59393"})},
      {"問題(&T)", Ids({"32884", "-", "32893", "32894", "-", "32895", "32896", "-", "32897", "32898"})},
      {"レイアウト(&L)", Ids({"57605", "32967", "32968", "32911", "32912", "-", "32892", "32900", "-", "32891", "32881"})},
      {"挿入(&I)", Ids({"32774", "32888", "-", "32903", "32904", "-", ">画像ファイル", ">オブジェクト", "-", "32882", "-",
                     "32875", "32876", "-", "32880", "32901"})},
      {"書式(&O)", Ids({"32969", ">行内配置", "-", "32917", "32918", "-", "32899", "32993", "32994", "-", "32970",
                     "32990", "-", "32991"})},
      {"行内配置", Ids({"377", "382", "378", "381"})},
      {"訓点(&K)", Ids({"32935", "32976", "-", "32977", "32978", "32979", "32981", "32980", "32982", "-", "32983"})},
      {"ヘルプ(&H)", Ids({"57666", "-", "57664"})},
  };
  for (const auto& c : cases) {
    // A popup that was not found has already failed in Popup(); skipping it lets the remaining
    // rows still be compared.
    if (QMenu* menu = Popup(c.popup)) {
      EXPECT_EQ(Items(menu), c.items) << c.popup;
    }
  }
  EXPECT_EQ(m_frame.GetAction(ID_INSERT_GAIJI_PALETTE)->text(), QStringLiteral("外字パレット"));
}

// FindButton() is asked for removed and for kept ids, so a bar that lost all its buttons would
// fail too.
TEST_F(MainFrameMenuTest, BarsAfterCreationAreTrimmedAndTheUnusedOnesHidden) {
  EXPECT_FALSE(m_frame.GetStandardToolBar()->FindButton(57640));
  EXPECT_TRUE(m_frame.GetStandardToolBar()->FindButton(57644));
  EXPECT_FALSE(m_frame.GetFormatToolBar()->FindButton(383));
  EXPECT_FALSE(m_frame.GetFormatToolBar()->FindButton(387));
  EXPECT_TRUE(m_frame.GetFormatToolBar()->FindButton(381));
  EXPECT_FALSE(m_frame.GetMondaiToolBar()->FindButton(32877));
  EXPECT_TRUE(m_frame.GetMondaiToolBar()->FindButton(32882));
  // isHidden() is true for a bar hidden on its own account, not for one whose parent is merely not
  // shown. isVisible() could not tell these apart in a frame that is not on screen.
  EXPECT_TRUE(m_frame.GetMathToolBar()->isHidden());
  EXPECT_TRUE(m_frame.GetHorzRuler()->isHidden());
  EXPECT_TRUE(m_frame.GetVertRuler()->isHidden());
  EXPECT_TRUE(m_frame.GetPaletteBar()->isHidden());
}

// The three bars' images in button order, removed buttons included, then the five icons.
TEST_F(MainFrameMenuTest, IconTableHoldsTheBarsThenTheFiveIcons) {
  const CMenuIconTable& icons = m_frame.GetMenuIconTable();
  // The blocks start at 0, 15, 37 and 49, which the lookups below confirm, 54 entries in all.
  // 57640 still has index 11 although its button is gone from the standard bar: the table counts
  // the images, not the remaining buttons.
  ASSERT_EQ(icons.GetCount(), 15 + 22 + 12 + 5);
  EXPECT_EQ(icons.FindEntry(57600), 0);
  EXPECT_EQ(icons.FindEntry(57640), 11);
  EXPECT_EQ(icons.FindEntry(32777), 15);
  EXPECT_EQ(icons.FindEntry(32884), 37);
  const UINT extra[] = {252, 379, 380, 433, 461};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(icons.FindEntry(extra[i]), 49 + i);
    // An entry can exist without an icon, so finding the index is not enough. The check is fatal
    // because the next line dereferences the pointer.
    ASSERT_TRUE(icons.GetIcon(extra[i])) << extra[i];
    EXPECT_FALSE(icons.GetIcon(extra[i])->isNull());
  }
  EXPECT_EQ(icons.FindEntry(32776), -1);
}

// Keys of commands without a menu item still have actions, which their update disables.
TEST_F(MainFrameMenuTest, AcceleratorsWithoutMenuItemsHaveFrameActions) {
  for (UINT nID : {252u, 32768u, 57670u, 57669u, 57680u, 57681u}) {
    QAction* action = m_frame.GetAction(nID);
    ASSERT_TRUE(action) << nID;
    EXPECT_FALSE(action->shortcuts().isEmpty()) << nID;
    // Qt matches a shortcut only for an action that belongs to a widget. These have no menu item
    // to provide one, so the frame itself must own them.
    EXPECT_TRUE(m_frame.actions().contains(action)) << nID;
  }
  // The enabled state is settled by this update. Afterwards 252 is disabled and OnCommand()
  // answers false, yet the action keeps its key.
  m_frame.OnIdleUpdateCmdUI();
  EXPECT_FALSE(m_frame.GetAction(252)->isEnabled());
  EXPECT_FALSE(m_frame.OnCommand(252));
  EXPECT_EQ(m_frame.GetAction(252)->shortcut(), QKeySequence(QStringLiteral("Alt+M")));
}

// Items without a handler show disabled; the bar toggles are the frame's own.
TEST_F(MainFrameMenuTest, BarTogglesShowAndHideTheirBars) {
  m_frame.OnIdleUpdateCmdUI();
  EXPECT_FALSE(m_frame.GetAction(32967)->isEnabled());
  const struct {
    UINT nID;
    QWidget* bar;
  } toggles[] = {{ID_VIEW_FORMATBAR, m_frame.GetFormatToolBar()},
                 {ID_VIEW_QUESTIONBAR, m_frame.GetMondaiToolBar()},
                 {AFX_IDW_TOOLBAR, m_frame.GetStandardToolBar()},
                 {AFX_IDW_STATUS_BAR, reinterpret_cast<QWidget*>(m_frame.statusBar())}};
  // Each round hides a bar and shows it again, so the bars end as they began. The first two checks
  // rely on the update made before the loop.
  for (const auto& t : toggles) {
    QAction* item = m_frame.GetAction(t.nID);
    EXPECT_TRUE(item->isEnabled()) << t.nID;
    EXPECT_TRUE(item->isChecked()) << t.nID;
    EXPECT_TRUE(m_frame.OnCommand(t.nID));
    EXPECT_TRUE(t.bar->isHidden()) << t.nID;
    // The command changes the bar at once, but the check mark follows only with this update.
    m_frame.OnIdleUpdateCmdUI();
    EXPECT_FALSE(item->isChecked()) << t.nID;
    EXPECT_TRUE(m_frame.OnCommand(t.nID));
    EXPECT_FALSE(t.bar->isHidden()) << t.nID;
  }
  EXPECT_FALSE(m_frame.GetAction(ID_VIEW_MATHBAR)->isEnabled());
}

// Vertical then horizontal: ids, texts, icons and the palette's face follow.
TEST_F(MainFrameMenuTest, WritingDirectionSwitchesAndSwitchesBack) {
  // The popups are fetched once and read again after both switches, so the switch must edit them
  // in place instead of building new ones.
  QMenu* align = Popup("行内配置");
  QMenu* insert = Popup("挿入(&I)");
  CMenuIconTable& icons = m_frame.GetMenuIconTable();
  // This is a copy of the image, not the pointer, because the switch puts another picture under
  // the same id.
  const QImage horizontalCenter = *icons.GetIcon(382);
  CCharPaletteWnd* palette = m_frame.GetPaletteBar()->GetTabCtrl()->GetPaletteWnd();

  m_frame.SetWritingMode(TRUE);
  // 377 and 378 give way to 379 and 380 at the same places, while 382 and 381 stay. For 382 only
  // the picture changes, which is why its images are compared below.
  EXPECT_EQ(Items(align), Ids({"379", "382", "380", "381"}));
  EXPECT_EQ(m_frame.GetAction(379)->text(), QStringLiteral("上寄せ"));
  EXPECT_EQ(m_frame.GetAction(380)->text(), QStringLiteral("下寄せ"));
  EXPECT_TRUE(m_frame.GetFormatToolBar()->FindButton(379));
  EXPECT_FALSE(m_frame.GetFormatToolBar()->FindButton(377));
  EXPECT_EQ(Items(insert).first(), QStringLiteral("433"));
  EXPECT_EQ(m_frame.GetAction(433)->text(), QStringLiteral("外字パレット"));
  EXPECT_TRUE(m_frame.GetStandardToolBar()->FindButton(433));
  EXPECT_NE(*icons.GetIcon(382), horizontalCenter);
  EXPECT_TRUE(palette->IsVertical());

  m_frame.SetWritingMode(FALSE);
  EXPECT_EQ(Items(align), Ids({"377", "382", "378", "381"}));
  EXPECT_EQ(m_frame.GetAction(377)->text(), QStringLiteral("左寄せ"));
  EXPECT_EQ(m_frame.GetAction(378)->text(), QStringLiteral("右寄せ"));
  EXPECT_TRUE(m_frame.GetFormatToolBar()->FindButton(377));
  EXPECT_EQ(Items(insert).first(), QStringLiteral("32774"));
  EXPECT_EQ(m_frame.GetAction(32774)->text(), QStringLiteral("文字パレット"));
  EXPECT_TRUE(m_frame.GetStandardToolBar()->FindButton(32774));
  EXPECT_EQ(*icons.GetIcon(382), horizontalCenter);
  EXPECT_FALSE(palette->IsVertical());

  // Both ids toggle the one bar.
  CCharPaletteBar* bar = m_frame.GetPaletteBar();
  // The frame is horizontal again and its menu offers 32774, but 433 still has to work. The bar
  // starts hidden, so the first command shows it and the second hides it.
  EXPECT_TRUE(m_frame.OnCommand(433));
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(m_frame.OnCommand(32774));
  EXPECT_TRUE(bar->isHidden());
}
