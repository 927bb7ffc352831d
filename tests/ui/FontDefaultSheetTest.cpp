#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstring>

#include "model/DefaultFonts.h"
#include "model/FontList.h"
#include "platform/AnsiCodePage.h"
#include "resources/Resource.h"
#include "tests/support/TestPaths.h"
#include "ui/FontDefaultSheet.h"
#include "ui/FontSizeCombo.h"

namespace {

LOGFONTA InstalledFace(int index) {
  LOGFONTA lf{};
  GetFontLogFont(index, &lf);
  lf.lfHeight = -500;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  lf.lfUnderline = 1;
  return lf;
}

LOGFONTA MissingFace() {
  LOGFONTA lf{};
  lf.lfHeight = -423;
  lf.lfWeight = FW_BOLD;
  std::strcpy(lf.lfFaceName, "No Such Face");
  return lf;
}

// The sheet with the three rows on the faces given, each 12 points and upright.
class FontDefaultSheetTest : public ::testing::Test {
 protected:
  void Fill(const LOGFONTA& def, const LOGFONTA& hankaku, const LOGFONTA& numeric) {
    const LOGFONTA faces[] = {def, hankaku, numeric};
    for (int row = 0; row < CFontDefaultSheet::RowCount; ++row)
      m_sheet.m_text[size_t(row)] = FONT_DEFAULT_ROW{faces[row], 423, 0};
  }
  // Runs the sheet with the script's changes, then OK.
  int Run(const std::function<void(CFontDefaultPage&)>& change) {
    CScriptedDialogs script([&](CModalDialog& dialog) {
      change(dynamic_cast<CFontDefaultSheet&>(dialog).GetFontPage());
      dialog.PressOK();
    });
    return m_sheet.DoModal();
  }

  CFontDefaultSheet m_sheet{nullptr, IDS_FONT, 0};
};

}  // namespace

// One page "文字", the controls named by their ids, the size box a size combo.
TEST_F(FontDefaultSheetTest, HasOnePageWithTheControlsByTheirIds) {
  EXPECT_EQ(m_sheet.windowTitle(), QStringLiteral("フォント"));
  ASSERT_EQ(m_sheet.GetPageCount(), 1);
  EXPECT_EQ(m_sheet.GetTabWidget()->tabText(0), QStringLiteral("文字"));
  for (const char* name : {"1000", "1209", "1258"}) EXPECT_TRUE(m_sheet.findChild<QComboBox*>(name)) << name;
  for (const char* name : {"1201", "1211", "1202"}) EXPECT_TRUE(m_sheet.findChild<QCheckBox*>(name)) << name;
  EXPECT_TRUE(m_sheet.findChild<CFontSizeCombo*>("1001"));
  EXPECT_EQ(m_sheet.GetFaceList(CFontDefaultSheet::RowHankaku), m_sheet.findChild<QComboBox*>("1209"));
}

// OK without a change rewrites each installed face's font plainly at 10.5 points, the first
// face of the list included; a face that is not installed keeps its font.
TEST_F(FontDefaultSheetTest, OkRewritesInstalledFacesAndKeepsAMissingOne) {
  ASSERT_GT(GetFontCount(), 5);
  Fill(InstalledFace(0), InstalledFace(5), MissingFace());
  m_sheet.m_text[CFontDefaultSheet::RowHankaku].bItalic = 1;
  bool bMissingUnselected = false;
  ASSERT_EQ(Run([&](CFontDefaultPage& page) {
              EXPECT_EQ(page.GetFaceList(0)->currentIndex(), 0);
              EXPECT_EQ(page.GetFaceList(1)->currentIndex(), 5);
              bMissingUnselected = page.GetFaceList(2)->currentIndex() == -1;
              EXPECT_EQ(page.GetSizeBox()->currentText(), QStringLiteral("12"));
              EXPECT_TRUE(page.GetItalicBox(1)->isChecked());
            }),
            IDOK);
  EXPECT_TRUE(bMissingUnselected);
  for (int row : {0, 1}) {
    const LOGFONTA& lf = m_sheet.m_text[size_t(row)].lf;
    EXPECT_EQ(lf.lfHeight, -371) << row;
    EXPECT_EQ(lf.lfWeight, FW_NORMAL) << row;
    EXPECT_EQ(lf.lfItalic, 0) << row;
    EXPECT_EQ(lf.lfUnderline, 0) << row;
    EXPECT_EQ(std::strcmp(lf.lfFaceName, InstalledFace(row == 0 ? 0 : 5).lfFaceName), 0) << row;
  }
  const LOGFONTA missing = MissingFace();
  EXPECT_EQ(std::memcmp(&m_sheet.m_text[2].lf, &missing, sizeof missing), 0);
  EXPECT_EQ(m_sheet.m_text[1].bItalic, 1);
  for (const FONT_DEFAULT_ROW& row : m_sheet.m_text) EXPECT_EQ(row.nHeight, 423);
}

// The faces the sheet rewrites lie flat; stored as the vertical defaults they keep the turn of
// their entries, which new text and a sheet read back take.
TEST_F(FontDefaultSheetTest, StoredVerticalDefaultsKeepTheirTurn) {
  const DEFAULT_FONTS saved = g_DefaultFonts;
  LOGFONTA hankaku;
  GetHankakuFont(&hankaku, TRUE);
  FillSheet(m_sheet, TRUE);
  ASSERT_EQ(Run([](CFontDefaultPage&) {}), IDOK);
  EXPECT_EQ(m_sheet.m_text[0].lf.lfEscapement, 0);
  StoreProgramDefaults(m_sheet, TRUE);
  LOGFONTA lf;
  GetDefaultFont(&lf, TRUE);
  EXPECT_EQ(lf.lfEscapement, 2700);
  EXPECT_EQ(lf.lfOrientation, 2700);
  GetHankakuFont(&lf, TRUE);
  EXPECT_EQ(lf.lfEscapement, hankaku.lfEscapement);
  g_DefaultFonts = saved;
}

// The first face of the list can be chosen like any other.
TEST_F(FontDefaultSheetTest, TheFirstFaceCanBeChosen) {
  Fill(InstalledFace(3), InstalledFace(3), MissingFace());
  Run([](CFontDefaultPage& page) {
    page.GetFaceList(0)->setCurrentIndex(0);
    page.GetFaceList(2)->setCurrentIndex(0);
  });
  EXPECT_EQ(std::strcmp(m_sheet.m_text[0].lf.lfFaceName, InstalledFace(0).lfFaceName), 0);
  EXPECT_EQ(std::strcmp(m_sheet.m_text[2].lf.lfFaceName, InstalledFace(0).lfFaceName), 0);
  EXPECT_EQ(m_sheet.m_text[2].lf.lfHeight, -371);
}

// One size for all three formats; a text that is no size gives the 10.5-point height negated.
TEST_F(FontDefaultSheetTest, OneSizeForAllThreeFormats) {
  const std::pair<const char*, int> cases[] = {{"13", 459}, {"10.25", -371}, {"", -371}, {"72", 2540}};
  for (const auto& [text, height] : cases) {
    Fill(InstalledFace(1), InstalledFace(1), InstalledFace(1));
    const char* typed = text;  // clang 14 cannot capture a structured binding
    Run([&](CFontDefaultPage& page) {
      page.GetSizeBox()->setCurrentIndex(-1);
      page.GetSizeBox()->setEditText(QString::fromLatin1(typed));
    });
    for (const FONT_DEFAULT_ROW& row : m_sheet.m_text) EXPECT_EQ(row.nHeight, height) << text;
  }
}

// A height of one point shows as "1" with no list entry selected; Cancel changes nothing.
TEST_F(FontDefaultSheetTest, ShowsAnUnlistedSizeAsTextAndCancelKeepsAll) {
  Fill(InstalledFace(2), InstalledFace(2), InstalledFace(2));
  for (FONT_DEFAULT_ROW& row : m_sheet.m_text) row.nHeight = -MulDiv(1, 2540, 72);
  const auto before = m_sheet.m_text;
  CScriptedDialogs script([](CModalDialog& dialog) {
    auto& page = dynamic_cast<CFontDefaultSheet&>(dialog).GetFontPage();
    EXPECT_EQ(page.GetSizeBox()->currentIndex(), -1);
    EXPECT_EQ(page.GetSizeBox()->currentText(), QStringLiteral("1"));
    page.GetFaceList(0)->setCurrentIndex(4);
    dialog.PressCancel();
  });
  EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(std::memcmp(m_sheet.m_text.data(), before.data(), sizeof before), 0);
}

// A picture of the sheet for a person to look at.
TEST_F(FontDefaultSheetTest, Picture) {
  Fill(InstalledFace(0), InstalledFace(1), MissingFace());
  CScriptedDialogs script([](CModalDialog& dialog) {
    dialog.show();
    dialog.adjustSize();
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(BuildPath("font-default-sheet.png"))));
    dialog.PressCancel();
  });
  m_sheet.DoModal();
}
