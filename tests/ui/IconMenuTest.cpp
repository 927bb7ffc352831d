/*
 * Has the menu draw and measure items on a device context that records its calls, then compares
 * the record with expected words or sizes. Draw fills in one item's struct and Summary turns the
 * recorded calls into a list of words, so the tests fix the order of the drawing steps as well as
 * their colours and places. The fixture's icon table holds a picture for kWithIcon alone, and the
 * menu works on that table through a pointer.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/RecordingBackend.h"
#include "ui/IconMenu.h"
#include "ui/MenuIconTable.h"
#include "ui/SystemMetrics.h"

namespace {

constexpr UINT kWithIcon = 100;
constexpr UINT kWithoutIcon = 101;

// A COLORREF keeps red in its low byte, so the text reads blue, green, red: pure red gives
// "0000FF". Expected and recorded colours both pass through here, so the order doesn't matter to a
// comparison.
std::string Hex(COLORREF color) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", unsigned(color));
  return text;
}

std::string Sys(int nIndex) { return Hex(GetSysColor(nIndex)); }

// Each call of an item's drawing as one word: the icon column, the right part or the whole
// item filled, the column's frame by its top edge, dithering, icons by their place (a disabled
// icon is drawn one pixel right and down first), and text by its colour and left edge.
std::vector<std::string> Summary(const std::vector<DC_CALL>& calls) {
  // Calls that match no branch leave no word, for instance a fill of some other rectangle. A new
  // drawing step therefore goes unnoticed by these tests unless a word is added for it here.
  std::vector<std::string> words;
  for (const DC_CALL& call : calls) {
    // Cuts the name and the character after it, so a fill of the icon column leaves "0,0 20,20",
    // its two corners. Calls without points skip the cut, because substr throws when the start
    // lies past the end of the string.
    const std::string where = call.points.empty() ? "" : call.ToString().substr(call.name.size() + 1);
    // Tested before the plain fill because a pattern's word takes the text colour instead of
    // brushColor. The word holds no place, so the tests don't pin where the dithering goes.
    if (call.name == "FillRect" && call.brushStyle == BS_PATTERN) {
      words.push_back("dither " + Hex(call.textColor));
    } else if (call.name == "FillRect") {
      const std::string color = Hex(call.brushColor);
      if (where == "0,0 20,20") words.push_back("C " + color);
      if (where == "20,0 200,20") words.push_back("P " + color);
      if (where == "0,0 200,20") words.push_back("R " + color);
      if (where == "0,0 19,1") words.push_back("frame " + color);
    } else if (call.name == "Image" && call.rop == SRCPAINT) {
      // Only images combined by SRCPAINT count; an image drawn with another raster operation gives
      // no word.
      words.push_back("icon " + std::to_string(call.points[0].x) + "," + std::to_string(call.points[0].y));
    } else if (call.name == "Text") {
      words.push_back("text " + Hex(call.textColor) + " " + std::to_string(call.points[0].x));
    }
  }
  return words;
}

class IconMenuTest : public testing::Test {
 protected:
  // The table is declared before the menu, so it is built before its address is passed on and
  // outlives the menu.
  IconMenuTest() : menu(&icons) {
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(0xFF2040C0);
    icons.Append(kWithIcon, icon);
  }

  // The item is always 200 by 20 at the origin, since Summary recognises fills by exactly these
  // corners. A new context for each call keeps the words of one item apart from the next.
  std::vector<std::string> Draw(UINT nID, UINT nState, const QString& text = QStringLiteral("Item")) {
    CRecordingDC dc;
    DRAWITEMSTRUCT dis;
    dis.itemID = nID;
    dis.itemState = nState;
    dis.pDC = &dc;
    dis.rcItem = CRect(0, 0, 200, 20);
    dis.itemText = text;
    menu.DrawItem(&dis);
    return Summary(dc.Recorder().Calls());
  }

  CMenuIconTable icons;
  CIconMenu menu;
};

}  // namespace

TEST_F(IconMenuTest, DrawsTheEightStatesOfAnItemWithAnIcon) {
  const std::string sunken = "frame " + Sys(COLOR_BTNSHADOW);
  const std::string raised = "frame " + Sys(COLOR_BTNHIGHLIGHT);
  const std::string dither = "dither " + Sys(COLOR_BTNHIGHLIGHT);
  // A 16-pixel icon at top 2 leaves 2 pixels above and below it in the 20-pixel row.
  const std::string icon = "icon 1,2";
  const std::string disabled = "icon 2,3";
  struct CASE {
    UINT state;
    std::vector<std::string> words;
  };
  // The three state bits give eight combinations. The order within each list counts: ticked items
  // finish the icon column before the right part and the text, the others write the text first and
  // the icon last. An item that is only greyed writes its text twice, a highlight copy at 25 and
  // then the grey one at 24 over it.
  const CASE cases[] = {
      {ODS_CHECKED | ODS_GRAYED | ODS_SELECTED,
       {sunken, disabled, icon, "P " + Sys(COLOR_HIGHLIGHT), "text " + Sys(COLOR_GRAYTEXT) + " 24"}},
      {ODS_CHECKED | ODS_GRAYED, {dither, sunken, icon, "P " + Sys(COLOR_MENU), "text " + Sys(COLOR_MENUTEXT) + " 24"}},
      {ODS_CHECKED | ODS_SELECTED,
       {"C " + Sys(COLOR_MENU), sunken, icon, "P " + Sys(COLOR_HIGHLIGHT), "text " + Sys(COLOR_HIGHLIGHTTEXT) + " 24"}},
      {ODS_CHECKED, {dither, sunken, icon, "P " + Sys(COLOR_MENU), "text " + Sys(COLOR_MENUTEXT) + " 24"}},
      {ODS_GRAYED | ODS_SELECTED, {"P " + Sys(COLOR_HIGHLIGHT), "text " + Sys(COLOR_GRAYTEXT) + " 24", disabled, icon}},
      {ODS_GRAYED,
       {"P " + Sys(COLOR_MENU), "text " + Sys(COLOR_BTNHIGHLIGHT) + " 25", "text " + Sys(COLOR_GRAYTEXT) + " 24",
        disabled, icon}},
      {ODS_SELECTED, {"P " + Sys(COLOR_HIGHLIGHT), "text " + Sys(COLOR_HIGHLIGHTTEXT) + " 24", raised, icon}},
      {0, {"R " + Sys(COLOR_MENU), "text " + Sys(COLOR_MENUTEXT) + " 24", icon}},
  };
  for (const CASE& c : cases) EXPECT_EQ(Draw(kWithIcon, c.state), c.words) << c.state;
}

TEST_F(IconMenuTest, ItemsWithoutAnIconShowTheCheckIconOnlyWhenChecked) {
  // The ticked case below expects an icon for an ID that has none in the table, so the menu's own
  // check icon must exist first.
  ASSERT_FALSE(menu.GetCheckIcon().isNull());
  // These are the words of a ticked item with its own icon, so the check icon takes the same
  // place, 1,2.
  EXPECT_EQ(Draw(kWithoutIcon, ODS_CHECKED),
            (std::vector<std::string>{"dither " + Sys(COLOR_BTNHIGHLIGHT), "frame " + Sys(COLOR_BTNSHADOW), "icon 1,2",
                                      "P " + Sys(COLOR_MENU), "text " + Sys(COLOR_MENUTEXT) + " 24"}));
  // Unchecked: the whole item takes the background and no icon or frame is drawn.
  EXPECT_EQ(Draw(kWithoutIcon, ODS_SELECTED),
            (std::vector<std::string>{"R " + Sys(COLOR_HIGHLIGHT), "text " + Sys(COLOR_HIGHLIGHTTEXT) + " 24"}));
  EXPECT_EQ(Draw(kWithoutIcon, ODS_GRAYED | ODS_SELECTED),
            (std::vector<std::string>{"R " + Sys(COLOR_HIGHLIGHT), "text " + Sys(COLOR_GRAYTEXT) + " 24"}));
  // No text: nothing written.
  EXPECT_EQ(Draw(kWithoutIcon, 0, QString()), (std::vector<std::string>{"R " + Sys(COLOR_MENU)}));
}

// The menu font under the offscreen platform is 12 pixels: Latin letters 6 wide, kana 12 wide.
TEST_F(IconMenuTest, ItemsMeasureTheirTextPlusFortyTwoBySeparatorsHalfTheMenuHeight) {
  CRecordingDC dc;
  struct CASE {
    UINT nID;
    QString text;
    CSize size;
  };
  // The ampersand takes no width: the second text counts two wide characters and "(", "O", ")",
  // which is 24 + 18 + 42 = 84. ID 0 is the separator, with a fixed width of 18.
  const CASE cases[] = {
      {kWithIcon, QStringLiteral("Open"), CSize(4 * 6 + 42, 20)},
      {kWithoutIcon, QStringLiteral("開く(&O)"), CSize(2 * 12 + 3 * 6 + 42, 20)},
      {kWithoutIcon, QString(), CSize(42, 20)},
      {0, QString(), CSize(18, GetSystemMetrics(SM_CYMENU) / 2)},
  };
  for (const CASE& c : cases) {
    MEASUREITEMSTRUCT mis;
    mis.itemID = c.nID;
    mis.itemText = c.text;
    menu.MeasureItem(&mis, &dc);
    EXPECT_EQ(CSize(int(mis.itemWidth), int(mis.itemHeight)), c.size) << c.text.toStdString();
  }
}

// The part after the tab is set against the right edge: "Ctrl+O" is 6 * 6 = 36 wide, so it starts
// at 180 - 36 = 144. A tab in first place doesn't split the text and comes out as a space.
TEST_F(IconMenuTest, TextSplitsAtATabAfterTheFirstCharacter) {
  struct CASE {
    QString text;
    std::vector<std::string> parts;  // text, left edge, baseline
  };
  // In (24, 0, 180, 20): 12-pixel font, 11 high, ascent 9, so the baseline is at 4 + 9.
  const CASE cases[] = {
      {QStringLiteral("Open\tCtrl+O"), {"Open 24,13", "Ctrl+O 144,13"}},
      {QStringLiteral("Open"), {"Open 24,13"}},
      {QStringLiteral("\tCtrl+O"), {" Ctrl+O 24,13"}},
  };
  for (const CASE& c : cases) {
    CRecordingDC dc;
    LOGFONTA lf{};
    // DrawItemText is called without DrawItem here, so the test selects the menu font itself; the
    // expected edges and baselines hold for that font only.
    GetMenuLogFont(&lf);
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    RECT rc{24, 0, 180, 20};
    menu.DrawItemText(&dc, c.text, &rc);
    std::vector<std::string> parts;
    for (const DC_CALL& call : dc.Recorder().Calls()) {
      // A call other than Text ends the test, so the function may write but not fill or frame.
      ASSERT_EQ(call.name, "Text");
      EXPECT_EQ(call.bkMode, TRANSPARENT);
      parts.push_back(QString::fromStdU16String(call.text).toStdString() + " " + std::to_string(call.points[0].x) +
                      "," + std::to_string(call.points[0].y));
    }
    EXPECT_EQ(parts, c.parts) << c.text.toStdString();
  }
}
