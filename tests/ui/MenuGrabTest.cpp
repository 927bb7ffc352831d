/*
 * Renders menus, palettes and dropped combo boxes into images without a person clicking. In the
 * first three tests each picture goes through Grab() or a widget grab into a list, Side() joins
 * the list into one strip, and the strip is saved under the build path. The assertions cover only
 * saving and minimum heights, so the look itself is left to the eye. The last test saves nothing
 * and compares the dark pixels of two items instead.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "model/FontList.h"
#include "platform/AnsiCodePage.h"
#include "resources/Resource.h"
#include "tests/support/TestPaths.h"
#include "ui/ColorMenu.h"
#include "ui/FontSizeCombo.h"
#include "ui/GlyphCombo.h"
#include "ui/HatchMenu.h"
#include "ui/IconMenu.h"
#include "ui/LineStyleCombo.h"
#include "ui/LineStyleMenu.h"
#include "ui/MainFrame.h"
#include "ui/MenuIconTable.h"

// Pictures for a person to look at, in the build folder: the File and Edit menus with icons
// from a test table, each palette and the three combo boxes dropped down.
namespace {

// Lays the images in a row with 8 pixels around and between them. Images of 100x50 and 60x80 give
// a strip of 8 + 108 + 68 = 184 by 80 + 16 = 96, the second one starting at x = 116.
QImage Side(const std::vector<QImage>& images) {
  int width = 8;
  int height = 0;
  for (const QImage& image : images) {
    width += image.width() + 8;
    height = std::max(height, image.height());
  }
  QImage strip(width, height + 16, QImage::Format_RGB32);
  strip.fill(Qt::darkGray);
  QPainter painter(&strip);
  int x = 8;
  for (const QImage& image : images) {
    painter.drawImage(x, 8, image);
    x += image.width() + 8;
  }
  return strip;
}

// The menu is never popped up, so adjustSize() has to give it its size before it is drawn. The
// size stays, and callers read height() after this call. An active action is drawn highlighted.
QImage Grab(QMenu* menu, QAction* active = nullptr) {
  menu->adjustSize();
  if (active) menu->setActiveAction(active);
  return menu->grab().toImage();
}

// Gives the first action with the command, or null when the menu has none.
QAction* ActionOf(QMenu* menu, UINT nID) {
  for (QAction* action : menu->actions()) {
    if (COwnerDrawMenu::CommandOf(action) == nID) return action;
  }
  return nullptr;
}

QImage TestIcon(const char* name) { return QImage(QStringLiteral(":/bitmaps/testicons/%1.png").arg(QLatin1String(name))); }

}  // namespace

TEST(MenuGrabTest, FileAndEditMenusShowTheirIcons) {
  CMainFrame frame(nullptr);
  CMenuIconTable& icons = frame.GetMenuIconTable();
  const std::pair<UINT, const char*> entries[] = {{ID_FILE_NEW, "new"},   {ID_FILE_OPEN, "open"}, {ID_FILE_SAVE, "save"},
                                                  {ID_EDIT_UNDO, "undo"}, {ID_EDIT_REDO, "redo"}, {ID_EDIT_CLEAR, "clear"}};
  for (const auto& [nID, name] : entries) {
    // A resource that is not found loads as a null image without any error, so it is caught here
    // by name.
    ASSERT_FALSE(TestIcon(name).isNull()) << name;
    icons.Append(nID, TestIcon(name));
  }
  const QList<QAction*> popups = frame.menuBar()->actions();
  ASSERT_GE(popups.size(), 2);
  // The popups are taken by position, File first and Edit second. The cast gives null for a menu
  // of another class.
  auto* file = qobject_cast<CIconMenu*>(popups[0]->menu());
  auto* edit = qobject_cast<CIconMenu*>(popups[1]->menu());
  ASSERT_TRUE(file && edit);
  QAction* saveAs = ActionOf(file, ID_FILE_SAVE_AS);
  // Only a checkable action can show as checked. With Open highlighted and Redo disabled, the
  // strip shows each of these item states once.
  saveAs->setCheckable(true);
  saveAs->setChecked(true);
  ActionOf(edit, ID_EDIT_REDO)->setEnabled(false);
  const QImage strip = Side({Grab(file, ActionOf(file, ID_FILE_OPEN)), Grab(edit, ActionOf(edit, ID_EDIT_UNDO))});
  ASSERT_TRUE(strip.save(QString::fromStdString(BuildPath("menus-file-edit.png"))));
  // Items are 20 pixels high: the File menu holds seven items and three separators.
  EXPECT_GE(file->height(), 7 * 20 + 3 * 9);
}

TEST(MenuGrabTest, EveryPaletteOpens) {
  std::vector<QImage> images;
  for (int kind : {0, 1}) {
    CColorMenu menu;
    menu.Create(kind);
    images.push_back(Grab(&menu, menu.actions()[5]));
    // Sixteen swatches of at least 16 pixels each, so 256 or more.
    EXPECT_GE(menu.height(), 16 * 16);
  }
  CHatchMenu hatches;
  hatches.Create();
  images.push_back(Grab(&hatches, hatches.actions()[1]));
  EXPECT_GE(hatches.height(), 6 * 16);
  for (int kind : {0, 1, 2}) {
    CLineStyleMenu menu;
    menu.Create(kind);
    // Index 7 exists in all three kinds; kind 2 has eight items, so there it is the last.
    images.push_back(Grab(&menu, menu.actions()[7]));
  }
  ASSERT_TRUE(Side(images).save(QString::fromStdString(BuildPath("palettes.png"))));
}

TEST(MenuGrabTest, TheStyleCombosDropDown) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* sizes = new CFontSizeCombo(&window);
  auto* styles = new CLineStyleCombo(&window);
  auto* glyphs = new CGlyphCombo(&window);
  for (QWidget* combo : std::initializer_list<QWidget*>{sizes, styles, glyphs}) layout->addWidget(combo);
  // The items have no text; the code in their user data is all that tells them apart.
  for (int code = 1; code <= 8; ++code) styles->addItem(QString(), code);
  glyphs->CreateFonts(12);
  const std::string mincho = WideToAnsi(u"@ＭＳ 明朝");
  for (const char16_t* text : {u"レ", u"一", u"二", u"上", u"下", u"ヲ", u"ニ", u"トモ"}) glyphs->AddItem(text, mincho.c_str());
  styles->setCurrentIndex(7);
  glyphs->setCurrentIndex(7);
  sizes->SetSize(370);
  window.resize(160, 120);
  window.show();
  std::vector<QImage> images{window.grab().toImage()};
  for (QComboBox* combo : std::initializer_list<QComboBox*>{sizes, styles, glyphs}) {
    combo->showPopup();
    // The popup gets its pending events before it is grabbed. Its top-level window is grabbed, not
    // just the list inside it.
    QApplication::processEvents();
    QWidget* popup = combo->view()->window();
    images.push_back(popup->grab().toImage());
    combo->hidePopup();
  }
  // The glyph combo comes last in the loop, so back() is its popup: eight entries of at least 24
  // pixels, 192 in all.
  EXPECT_GE(images.back().height(), 8 * 24);
  ASSERT_TRUE(Side(images).save(QString::fromStdString(BuildPath("style-combos.png"))));
}

// An item that opens a submenu shows its text like a command, not a separator's line.
TEST(MenuGrabTest, ASubmenuItemShowsItsText) {
  // The empty table keeps icons out of the pixel counts. It is declared before the menus that
  // point to it, so it outlives them.
  CMenuIconTable icons;
  CIconMenu menu(&icons);
  menu.AppendCommand(ID_FILE_NEW, QStringLiteral("新規作成"));
  auto* sub = new CIconMenu(&icons, &menu);
  sub->setTitle(QStringLiteral("ツールバー"));
  sub->AppendCommand(ID_FILE_OPEN, QStringLiteral("開く"));
  menu.addMenu(sub);
  const QImage image = Grab(&menu);
  const QRect command = menu.actionGeometry(menu.actions()[0]);
  const QRect submenu = menu.actionGeometry(menu.actions()[1]);
  // Counts dark pixels from 30 pixels in up to the middle of the item, for a width of 100 the
  // columns 30 to 49. This leaves out the icon column and the submenu arrow at the right.
  auto darkPixels = [&](const QRect& rect) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left() + 30; x < rect.left() + rect.width() / 2; ++x) count += qGray(image.pixel(x, y)) < 96;
    return count;
  };
  EXPECT_EQ(submenu.height(), command.height());
  // The two texts differ in strokes, so half the command's count is enough.
  EXPECT_GT(darkPixels(submenu), darkPixels(command) / 2);
}
