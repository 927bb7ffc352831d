/*
 * Checks a single cell as a set of optional properties, and then the defaults of a new sheet.
 * Setters store a value and set its bit in the mask; getters answer a default while the bit is
 * clear, and copying and merging differ in what they do to the target's mask. Numbers are kept as
 * text, so writing and reading them depends on the decimals and must not depend on the process
 * locale.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Pen.h"
#include "ui/SheetCell.h"
#include "ui/SheetGridInfo.h"
#include "ui/SystemMetrics.h"

namespace {

CSheetCell TextCell(const std::u16string& text) {
  CSheetCell cell;
  cell.SetText(text);
  return cell;
}

// A German locale for the life of the object, built into a private folder so that the test
// needs no locale installed on the machine; the previous locale and search path come back.
class ScopedGermanLocale {
 public:
  // The name is copied into a string at once, because a later setlocale call may overwrite the one
  // it returned.
  ScopedGermanLocale() : m_previous(setlocale(LC_ALL, nullptr)) {
    if (const char* path = getenv("LOCPATH")) m_previousPath = path;
    const QString name = m_folder.filePath("de_DE.UTF-8");
    // An exit code of 0 counts as built; a missing tool gives a negative one, and Active then
    // answers false.
    m_built = QProcess::execute("localedef", {"-c", "-i", "de_DE", "-f", "UTF-8", name}) == 0;
    // The search path has to point at the new folder before setlocale looks for the locale there.
    setenv("LOCPATH", m_folder.path().toLocal8Bit().constData(), 1);
    m_active = m_built && setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  ~ScopedGermanLocale() {
    // This runs before the folder member is destroyed, so the locale is switched back while its
    // files still exist.
    setlocale(LC_ALL, m_previous.c_str());
    if (m_previousPath)
      setenv("LOCPATH", m_previousPath->c_str(), 1);
    else
      unsetenv("LOCPATH");
  }
  bool Active() const { return m_active; }

 private:
  QTemporaryDir m_folder;
  std::string m_previous;
  // Empty when the variable was not set at all, so that it is then removed again and not set to an
  // empty string.
  std::optional<std::string> m_previousPath;
  bool m_built = false;
  bool m_active = false;
};

}  // namespace

TEST(SheetCell, BooleanValueOfTexts) {
  struct CASE {
    std::u16string text;
    BOOL expected;
  };
  // Leading blanks and trailing letters do no harm to a number, as in " -3x". "0.9" is FALSE
  // because its whole part is 0, and the full-width digit does not count as a digit.
  const CASE cases[] = {{u"T", TRUE},  {u"t", TRUE},  {u"1", TRUE},  {u"2", TRUE},  {u" -3x", TRUE},
                        {u"true", TRUE}, {u"", FALSE}, {u"0", FALSE}, {u"F", FALSE}, {u"x", FALSE},
                        {u"0.9", FALSE}, {u"１", FALSE}};
  for (const CASE& c : cases) {
    EXPECT_EQ(TextCell(c.text).GetBool(), c.expected) << std::string(c.text.begin(), c.text.end());
  }
  EXPECT_FALSE(CSheetCell().GetBool());
}

TEST(SheetCell, NumberValueReadsLikeStrtod) {
  EXPECT_EQ(CSheetCell().GetNumber(), 0.0);
  // Reading stops at the first character that is no part of a number, so the unit is ignored.
  EXPECT_EQ(TextCell(u"2.5kg").GetNumber(), 2.5);
  EXPECT_EQ(TextCell(u" -1e2").GetNumber(), -100.0);
  EXPECT_EQ(TextCell(u"x").GetNumber(), 0.0);
  // Setting another property leaves the text unset.
  CSheetCell cell;
  cell.SetLabel(u"7");
  EXPECT_EQ(cell.GetNumber(), 0.0);
}

TEST(SheetCell, NumbersAreWrittenAndReadInTheCLocale) {
  ScopedGermanLocale german;
  ASSERT_TRUE(german.Active());
  char formatted[16];
  snprintf(formatted, sizeof formatted, "%.1f", 1.5);
  // Shows that the locale is really in force; without the comma here the checks below would pass
  // for the wrong reason.
  ASSERT_STREQ(formatted, "1,5");
  CSheetCell cell;
  cell.SetNumber(1.0);
  EXPECT_EQ(cell.GetText(), u"1.000000");
  EXPECT_EQ(cell.GetDataType(), SC_DATA_NUMBER);
  // The number leaves two bits only, its text and its data type; the six decimals are a default
  // and set no bit.
  EXPECT_EQ(cell.GetMask(), SC_TEXT | SC_DATATYPE);
  cell.SetDecimals(2);
  cell.SetNumber(1.0);
  EXPECT_EQ(cell.GetText(), u"1.00");
  // Under the German rules the reading would stop at the point and give 1.
  EXPECT_EQ(TextCell(u"1.5").GetNumber(), 1.5);
}

TEST(SheetCell, DecimalsAreBoundedToFifteen) {
  struct CASE {
    int decimals;
    double value;
    std::u16string text;
  };
  // Values below 0 count as 0 and those above 15 as 15. 2.5 lies exactly between two whole numbers
  // and goes to the even one, 2.
  const CASE cases[] = {{0, 2.5, u"2"},      {-4, 1.25, u"1"},   {3, -0.5, u"-0.500"},
                        {15, 0.5, u"0.500000000000000"}, {40, 0.5, u"0.500000000000000"},
                        {1000, 1.0, u"1.000000000000000"}};
  for (const CASE& c : cases) {
    CSheetCell cell;
    cell.SetDecimals(c.decimals);
    cell.SetNumber(c.value);
    EXPECT_EQ(cell.GetText(), c.text) << c.decimals;
  }
  CSheetCell huge;
  huge.SetNumber(1e300);
  // 1e300 has 301 digits before the point; the point and six decimals add 7, so the text buffer
  // must hold far more than a usual number.
  EXPECT_EQ(huge.GetText().size(), 301u + 7u);
}

TEST(SheetCell, UnsetPropertiesAnswerTheirDefaults) {
  CSheetCell cell;
  EXPECT_EQ(cell.GetText(), u"");
  EXPECT_EQ(cell.GetTextLength(), 0);
  EXPECT_EQ(cell.GetCellType(), 0);
  EXPECT_EQ(cell.GetTextColor(), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(cell.GetBackColor(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(cell.GetHighlightTextColor(), GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(cell.GetHighlightBackColor(), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(cell.GetFont(), nullptr);
  EXPECT_EQ(cell.GetBitmap(), nullptr);
  EXPECT_EQ(cell.GetPropertySource(), nullptr);
  // A value left behind by a cleared bit no longer counts.
  cell.SetBackColor(RGB(1, 2, 3));
  // Clears the bits only; the colour set above stays in the cell but is no longer answered.
  cell.SetMask(0);
  EXPECT_EQ(cell.GetBackColor(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(CSheetCell::GetBorderPen()->Color(), RGB(0, 0, 0));
}

TEST(SheetCell, CellTypeAndPictureSetTheButtonLook) {
  const DWORD look = SC_BACKCOLOR | SC_BORDER;
  CSheetCell check;
  check.SetCellType(1);
  // Type 1 also brings an extended type, 0x1100, while type 0 below sets no such bit.
  EXPECT_EQ(check.GetMask(), SC_CELLTYPE | SC_CELLTYPEEX | look);
  EXPECT_EQ(check.GetCellTypeEx(), 0x1100);

  CSheetCell normal;
  normal.SetCellType(0);
  EXPECT_EQ(normal.GetMask(), SC_CELLTYPE | look);

  CBitmap picture;
  CSheetCell pictureCell;
  pictureCell.SetBitmap(&picture);
  EXPECT_EQ(pictureCell.GetMask(), SC_BITMAP | look);
  pictureCell.SetBitmap(nullptr);
  // Taking the picture away clears its own bit but leaves the background and border that came with
  // it.
  EXPECT_EQ(pictureCell.GetMask(), look);

  for (const CSheetCell* cell : {&check, &normal, &pictureCell}) {
    EXPECT_EQ(cell->GetBackColor(), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(cell->GetBorder(), 0x000C);
  }
}

TEST(SheetCell, CopyReplacesTheMaskAndMergeAddsToIt) {
  CSheetCell source;
  source.SetText(u"a");
  source.SetAlignment(SC_ALIGN_RIGHT);

  CSheetCell copied;
  copied.SetLabel(u"kept?");
  copied.SetText(u"old");
  source.CopyTo(&copied);
  EXPECT_EQ(copied.GetMask(), SC_TEXT | SC_DATATYPE | SC_ALIGNMENT);
  EXPECT_EQ(copied.GetText(), u"a");
  // The source has no label, and its mask replaced the old one, so the label of the target is
  // gone.
  EXPECT_EQ(copied.GetLabel(), u"");

  CSheetCell merged;
  merged.SetLabel(u"kept");
  merged.SetText(u"old");
  merged.MergeFrom(&source);
  // The result is the union of both masks; where both cells have a property, as with the text, the
  // source wins.
  EXPECT_EQ(merged.GetMask(), SC_LABEL | SC_TEXT | SC_DATATYPE | SC_ALIGNMENT);
  EXPECT_EQ(merged.GetText(), u"a");
  EXPECT_EQ(merged.GetLabel(), u"kept");
  EXPECT_EQ(merged.GetAlignment(), SC_ALIGN_RIGHT);
}

TEST(SheetGridInfo, DefaultsOfANewSheet) {
  CSheetGridInfo info;
  EXPECT_EQ(info.numCols, 0);
  // Column and row 0 are real cells, so -1 stands for no current cell.
  EXPECT_EQ(info.curCol, -1);
  EXPECT_EQ(info.curRow, -1);
  EXPECT_EQ(info.defColWidth, 75);
  EXPECT_EQ(info.defRowHeight, 20);
  EXPECT_EQ(info.topHeadingRows, std::vector<int>{20});
  EXPECT_EQ(info.sideHeadingCols, std::vector<int>{25});
  EXPECT_EQ(info.topHeadingHeight, 20);
  EXPECT_EQ(info.sideHeadingWidth, 40);
  EXPECT_EQ(info.vScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(info.hScrollHeight, GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(info.textMargin, 4);
  // An empty mask makes each getter of this cell fall back to its system default.
  EXPECT_EQ(info.gridDefaultCell.GetMask(), 0u);
  EXPECT_EQ(info.headingDefaultCell.GetMask(), SC_BACKCOLOR | SC_BORDER | SC_ALIGNMENT);
  EXPECT_EQ(info.headingDefaultCell.GetBackColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(info.headingDefaultCell.GetBorder(), 0x2000);
  EXPECT_EQ(info.headingDefaultCell.GetAlignment(), 0x24);
  ASSERT_NE(info.store, nullptr);
}
