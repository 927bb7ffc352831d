#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "resources/Resource.h"
#include "tests/support/ScriptedMessages.h"
#include "ui/PageFieldDocument.h"
#include "ui/PageFieldPage.h"
#include "ui/PageMarginPage.h"
#include "ui/PageSetupSheet.h"
#include "ui/PageSizePage.h"
#include "ui/SpinEdit.h"

namespace {

class CFakeFieldDocument : public CPageFieldDocument {
 public:
  void EditAnswerDisplay(QWidget*) override { ++m_nAnswerDisplays; }
  void EditKimeiranPages(QWidget*) override { ++m_nKimeiranEdits; }
  void ResetFieldSizes() override { ++m_nResets; }

  int m_nAnswerDisplays = 0;
  int m_nKimeiranEdits = 0;
  int m_nResets = 0;
};

class PageSetupSheetTest : public ::testing::Test {
 protected:
  int Run(const std::function<void(CPageSetupSheet&)>& script) {
    CScriptedDialogs scripted([&](CModalDialog& dialog) { script(dynamic_cast<CPageSetupSheet&>(dialog)); });
    return m_sheet.DoModal();
  }
  static void Click(QWidget* pPage, const char* name) { pPage->findChild<QPushButton*>(name)->click(); }

  CScriptedMessages m_messages;
  CPageSetupSheet m_sheet{nullptr, 0, &m_messages};
};

}  // namespace

TEST_F(PageSetupSheetTest, HasThreePagesInOrder) {
  EXPECT_EQ(m_sheet.windowTitle(), QStringLiteral("ページ設定"));
  ASSERT_EQ(m_sheet.GetPageCount(), 3);
  EXPECT_EQ(m_sheet.GetTabWidget()->tabText(0), QStringLiteral("ページ"));
  EXPECT_EQ(m_sheet.GetTabWidget()->tabText(1), QStringLiteral("余白"));
  EXPECT_EQ(m_sheet.GetTabWidget()->tabText(2), QStringLiteral("別紙解答"));
  CPageSetupSheet onField(nullptr, 2);
  CScriptedDialogs scripted([](CModalDialog& dialog) {
    EXPECT_EQ(dynamic_cast<CPageSetupSheet&>(dialog).GetTabWidget()->currentIndex(), 2);
  });
  EXPECT_EQ(onField.DoModal(), IDCANCEL);
}

// 297 x 210 opens as A4 landscape; a size of no listed paper opens as A4 upright and OK gives it.
TEST_F(PageSetupSheetTest, MatchesThePaperSize) {
  struct CASE {
    int nWidth, nHeight, nIndex, nOrientation, nOkWidth, nOkHeight;
  };
  const CASE cases[] = {{297, 210, 0, 1, 297, 210}, {200, 300, 0, 0, 210, 297}, {257, 182, 2, 1, 257, 182},
                        {257, 364, 1, 0, 257, 364}};
  for (const CASE& c : cases) {
    m_sheet.m_sizePage.m_nPaperWidth = c.nWidth;
    m_sheet.m_sizePage.m_nPaperHeight = c.nHeight;
    EXPECT_EQ(Run([&](CPageSetupSheet& sheet) {
                EXPECT_EQ(sheet.m_sizePage.GetPaperBox()->currentIndex(), c.nIndex);
                EXPECT_EQ(sheet.m_sizePage.GetOrientationGroup()->checkedId(), c.nOrientation);
                sheet.PressOK();
              }),
              IDOK);
    EXPECT_EQ(m_sheet.m_sizePage.m_nPaperWidth, c.nOkWidth) << c.nWidth;
    EXPECT_EQ(m_sheet.m_sizePage.m_nPaperHeight, c.nOkHeight) << c.nWidth;
  }
}

// A spacing confirmed unchanged keeps its stored value; an invalid one shows its message and
// keeps the sheet open on it, also before printing, so that nothing is applied without it.
TEST_F(PageSetupSheetTest, SpacingsKeepTheSheetOpenUntilValid) {
  CPageSizePage& page = m_sheet.m_sizePage;
  page.m_nLineSpacing = 385;
  page.m_nCharSpacing = 0;
  EXPECT_EQ(Run([](CPageSetupSheet& sheet) { sheet.PressOK(); }), IDOK);
  EXPECT_EQ(page.m_nLineSpacing, 385);
  const int result = Run([](CPageSetupSheet& sheet) {
    CPageSizePage& size = sheet.m_sizePage;
    size.GetPaperBox()->setCurrentIndex(1);
    size.GetLineSpacingEdit()->SetText(QStringLiteral("12"));
    EXPECT_FALSE(sheet.PressOK());
    Click(&size, "1207");
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    size.GetLineSpacingEdit()->SetText(QStringLiteral("10.25"));
    size.GetCharSpacingEdit()->SetText(QStringLiteral("x"));
    EXPECT_TRUE(sheet.PressOK());
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(m_messages.m_shown.size(), 2u);
  EXPECT_EQ(m_messages.m_shown[0].caption, CStringW(u"行間"));
  EXPECT_EQ(m_messages.m_shown[0].nIcon, MB_ICON_INFORMATION);
  EXPECT_EQ(m_messages.m_shown[1].caption, CStringW(u"行間"));
  EXPECT_EQ(page.m_nLineSpacing, 360);
  EXPECT_EQ(page.m_nCharSpacing, 0);
  EXPECT_EQ(page.m_nPaperWidth, 257);
}

// "印刷..." on the margin page takes a new top margin and the other page's paper and answers
// IDC_PRINT; a margin out of range keeps the sheet open on its field, and so does leaving the
// page; an invalid spacing on the other page shows that page.
TEST_F(PageSetupSheetTest, PrintFromTheMarginPageTakesItsMargins) {
  CPageMarginPage& page = m_sheet.m_marginPage;
  page.m_nTop = 20;
  const int result = Run([this](CPageSetupSheet& sheet) {
    sheet.m_sizePage.GetPaperBox()->setCurrentIndex(2);
    sheet.m_sizePage.GetCharSpacingEdit()->SetText(QStringLiteral("12"));
    ASSERT_TRUE(sheet.SetActivePage(1));
    CPageMarginPage& margins = sheet.m_marginPage;
    Click(&margins, "1208");
    EXPECT_EQ(sheet.GetTabWidget()->currentIndex(), 0);
    EXPECT_EQ(m_messages.m_shown.back().caption, CStringW(u"文字間"));
    sheet.m_sizePage.GetCharSpacingEdit()->SetText(QStringLiteral("1"));
    ASSERT_TRUE(sheet.SetActivePage(1));
    m_messages.m_shown.clear();
    margins.GetLeftEdit()->SetText(QStringLiteral("101"));
    EXPECT_FALSE(sheet.SetActivePage(0));
    Click(&margins, "1207");
    EXPECT_EQ(sheet.GetTabWidget()->currentIndex(), 1);
    margins.GetLeftEdit()->SetText(QStringLiteral("15"));
    margins.GetTopEdit()->SetText(QStringLiteral("25"));
    Click(&margins, "1207");
  });
  EXPECT_EQ(result, IDC_PRINT);
  EXPECT_EQ(page.m_nTop, 25u);
  EXPECT_EQ(page.m_nLeft, 15u);
  EXPECT_EQ(m_sheet.m_sizePage.m_nPaperWidth, 182);
  ASSERT_EQ(m_messages.m_shown.size(), 2u);
  EXPECT_EQ(m_messages.m_shown[0].text, CStringW(u"0 から 100 の範囲の整数を入力してください。"));
}

// The picture follows the pattern and the writing direction; the buttons act on the document at
// once, the reset only after its question is answered with OK, and nothing without a document.
TEST_F(PageSetupSheetTest, TheFieldPageShowsPatternsAndActsOnTheDocument) {
  CFakeFieldDocument document;
  CPageFieldPage& page = m_sheet.m_fieldPage;
  page.m_bVertical = 1;
  page.m_nPattern = 2;
  page.m_pDocument = &document;
  m_messages.m_answers = {ANSWER_CANCEL, ANSWER_OK};
  Run([&](CPageSetupSheet&) {
    EXPECT_EQ(page.GetShownPicture(), 404);
    Click(&page, "1314");
    EXPECT_EQ(document.m_nResets, 0);
    Click(&page, "1314");
    EXPECT_EQ(document.m_nResets, 1);
    Click(&page, "1192");
    Click(&page, "1193");
  });
  EXPECT_EQ(document.m_nAnswerDisplays, 1);
  EXPECT_EQ(document.m_nKimeiranEdits, 1);
  ASSERT_EQ(m_messages.m_shown.size(), 2u);
  EXPECT_EQ(m_messages.m_shown[0].caption, CStringW(kMessageCaption));
  EXPECT_EQ(m_messages.m_shown[0].nButtons, MB_BUTTONS_OKCANCEL);
  EXPECT_EQ(m_messages.m_shown[0].nIcon, MB_ICON_INFORMATION);
  page.m_bVertical = 0;
  page.m_pDocument = nullptr;
  Run([&](CPageSetupSheet& sheet) {
    EXPECT_EQ(page.GetShownPicture(), 348);
    page.GetPatternBox()->setCurrentIndex(3);
    emit page.GetPatternBox()->activated(3);
    EXPECT_EQ(page.GetShownPicture(), 346);
    Click(&page, "1314");
    sheet.PressOK();
  });
  EXPECT_EQ(page.m_nPattern, 3);
  EXPECT_EQ(m_messages.m_shown.size(), 2u);
}

// A click on another tab asks the margin page first; a refused margin keeps it shown.
TEST_F(PageSetupSheetTest, ATabClickLeavesTheMarginPageOnlyWithValidMargins) {
  Run([](CPageSetupSheet& sheet) {
    sheet.show();
    ASSERT_TRUE(sheet.SetActivePage(1));
    sheet.m_marginPage.GetTopEdit()->SetText(QStringLiteral("x"));
    QTabBar* tabs = sheet.GetTabWidget()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_EQ(sheet.GetTabWidget()->currentIndex(), 1);
    sheet.m_marginPage.GetTopEdit()->SetText(QStringLiteral("30"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_EQ(sheet.GetTabWidget()->currentIndex(), 2);
    sheet.PressOK();
  });
  EXPECT_EQ(m_sheet.m_marginPage.m_nTop, 30u);
  ASSERT_EQ(m_messages.m_shown.size(), 1u);
  EXPECT_EQ(m_messages.m_shown[0].text, CStringW(u"整数を入力してください。"));
}
