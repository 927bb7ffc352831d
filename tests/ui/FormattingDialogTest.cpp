#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/Units.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestPaths.h"
#include "ui/BangoFormatDlg.h"
#include "ui/CharSpaceDlg.h"
#include "ui/FontSizeCombo.h"
#include "ui/FontSizeDlg.h"
#include "ui/LineSpaceDlg.h"
#include "ui/SpinEdit.h"
#include "ui/TableFormatDlg.h"
#include "ui/TableInsertDlg.h"
#include "ui/ZoomDlg.h"

namespace {

// Runs the dialog with the script, which works it like a user.
template <class DIALOG>
int RunScripted(DIALOG& dialog, const std::function<void(DIALOG&)>& script) {
  CScriptedDialogs scripted([&](CModalDialog& opened) { script(dynamic_cast<DIALOG&>(opened)); });
  return dialog.DoModal();
}

// Types the text into the edit and presses OK; whether the dialog closed.
bool TypeAndOk(CModalDialog& dialog, CSpinEdit* pEdit, const char* text) {
  pEdit->SetText(QString::fromUtf8(text));
  return dialog.PressOK();
}

const CStringW kInvalidNumber(u"数値が正しくありません。");

}  // namespace

// A spacing left as it opened keeps its stored value, though its text reads as another one.
TEST(PointSpacingDlgTest, AnUnchangedTextKeepsTheStoredSpacing) {
  CLineSpaceDlg dialog(nullptr);
  dialog.m_nSpacing = 385;
  EXPECT_EQ(RunScripted<CLineSpaceDlg>(dialog,
                               [](CLineSpaceDlg& d) {
                                 EXPECT_EQ(d.GetSpacingEdit()->GetText(), QStringLiteral("11"));
                                 d.PressOK();
                               }),
            IDOK);
  EXPECT_EQ(dialog.m_nSpacing, 385);
}

// A text outside 0..10 points shows the message under the dialog's title and keeps the dialog
// open on its old value; a valid one closes it.
TEST(PointSpacingDlgTest, RefusesSpacingsOutsideTenPoints) {
  for (bool bLine : {true, false}) {
    CScriptedMessages messages;
    std::unique_ptr<CPointSpacingDlg> dialog;
    if (bLine)
      dialog = std::make_unique<CLineSpaceDlg>(nullptr, &messages);
    else
      dialog = std::make_unique<CCharSpaceDlg>(nullptr, &messages);
    dialog->m_nSpacing = 176;
    RunScripted<CPointSpacingDlg>(*dialog, [](CPointSpacingDlg& d) {
      for (const char* text : {"11", "-1"}) {
        EXPECT_FALSE(TypeAndOk(d, d.GetSpacingEdit(), text)) << text;
        EXPECT_EQ(d.m_nSpacing, 176);
      }
      EXPECT_TRUE(TypeAndOk(d, d.GetSpacingEdit(), "3.14"));
    });
    EXPECT_EQ(dialog->m_nSpacing, 110);
    ASSERT_EQ(messages.m_shown.size(), 2u);
    EXPECT_EQ(messages.m_shown[0].text, kInvalidNumber);
    EXPECT_EQ(messages.m_shown[0].caption, CStringW(bLine ? u"行間" : u"文字間"));
    EXPECT_EQ(messages.m_shown[0].nIcon, MB_ICON_INFORMATION);
  }
}

// 5.5 steps up to 6 and down to 5; 10.5 up is the spin's own step, which stays in range.
TEST(PointSpacingDlgTest, TheSpinStepsDecimalsToWholePoints) {
  CCharSpaceDlg dialog(nullptr);
  RunScripted<CCharSpaceDlg>(dialog, [](CCharSpaceDlg& d) {
    CSpinEdit* edit = d.GetSpacingEdit();
    const std::pair<const char*, int> steps[] = {{"5.5", 1}, {"5.5", -1}, {"10.5", 1}, {"3", 1}, {"0", -1}};
    const char* expected[] = {"6", "5", "10", "4", "0"};
    for (size_t i = 0; i < std::size(steps); ++i) {
      edit->SetText(QString::fromLatin1(steps[i].first));
      edit->stepBy(steps[i].second);
      EXPECT_EQ(edit->GetText(), QString::fromLatin1(expected[i])) << steps[i].first;
    }
    d.PressCancel();
  });
}

// 0.5 gives 18 and 10.5 gives 371, as a file reads them; 0 is refused with the message "線幅"; 2.3 keeps the dialog
// open without one.
TEST(TableFormatDlgTest, TakesWholeAndHalfPointWidths) {
  CScriptedMessages messages;
  CTableFormatDlg dialog(nullptr, &messages);
  dialog.m_bFrame = 1;
  dialog.m_nWidth = 35;
  RunScripted<CTableFormatDlg>(dialog, [&](CTableFormatDlg& d) {
    EXPECT_EQ(d.GetWidthEdit()->GetText(), QStringLiteral("1"));
    EXPECT_TRUE(d.GetFrameBox()->isChecked());
    EXPECT_FALSE(TypeAndOk(d, d.GetWidthEdit(), "0"));
    EXPECT_EQ(messages.m_shown.size(), 1u);
    EXPECT_FALSE(TypeAndOk(d, d.GetWidthEdit(), "2.3"));
    EXPECT_EQ(messages.m_shown.size(), 1u);
    d.GetFrameBox()->setChecked(false);
    EXPECT_TRUE(TypeAndOk(d, d.GetWidthEdit(), "0.5"));
  });
  EXPECT_EQ(dialog.m_nWidth, 18);
  EXPECT_EQ(dialog.m_bFrame, 0);
  EXPECT_EQ(messages.m_shown[0].caption, CStringW(u"線幅"));
  EXPECT_EQ(messages.m_shown[0].text, kInvalidNumber);
  RunScripted<CTableFormatDlg>(dialog, [](CTableFormatDlg& d) { TypeAndOk(d, d.GetWidthEdit(), "10.5"); });
  EXPECT_EQ(dialog.m_nWidth, 371);
}

// Rows and columns outside 1..99 and the zoom outside 50..200 are refused with the range
// message, a text that is no whole number with its own; the dialog stays open on the field.
TEST(RangeDialogTest, RefusesNumbersOutOfRange) {
  CScriptedMessages messages;
  CTableInsertDlg table(nullptr, &messages);
  table.m_nRows = 2;
  table.m_nColumns = 2;
  RunScripted<CTableInsertDlg>(table, [](CTableInsertDlg& d) {
    EXPECT_EQ(d.GetRowsEdit()->GetText(), QStringLiteral("2"));
    EXPECT_FALSE(TypeAndOk(d, d.GetRowsEdit(), "0"));
    d.GetRowsEdit()->SetText(QStringLiteral("3"));
    EXPECT_FALSE(TypeAndOk(d, d.GetColumnsEdit(), "100"));
    EXPECT_FALSE(TypeAndOk(d, d.GetColumnsEdit(), "x"));
    EXPECT_TRUE(TypeAndOk(d, d.GetColumnsEdit(), "4"));
  });
  EXPECT_EQ(table.m_nRows, 3u);
  EXPECT_EQ(table.m_nColumns, 4u);
  CZoomDlg zoom(nullptr, &messages);
  zoom.m_nPercent = 100;
  RunScripted<CZoomDlg>(zoom, [](CZoomDlg& d) {
    EXPECT_FALSE(TypeAndOk(d, d.GetPercentBox(), "49"));
    EXPECT_FALSE(TypeAndOk(d, d.GetPercentBox(), "201"));
    d.PressCancel();
  });
  EXPECT_EQ(zoom.m_nPercent, 100);
  const CStringW expected[] = {u"1 から 99 の範囲の整数を入力してください。", u"1 から 99 の範囲の整数を入力してください。",
                               u"整数を入力してください。", u"50 から 200 の範囲の整数を入力してください。",
                               u"50 から 200 の範囲の整数を入力してください。"};
  ASSERT_EQ(messages.m_shown.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(messages.m_shown[i].text, expected[i]) << i;
    EXPECT_EQ(messages.m_shown[i].caption, CStringW(kLibraryCaption));
    EXPECT_EQ(messages.m_shown[i].nIcon, MB_ICON_EXCLAMATION);
  }
}

// Row 2 reads "一" in vertical writing and "１" in horizontal writing; OK takes both choices.
TEST(BangoFormatDlgTest, ShowsTheWritingsNumberAndTakesTheStyles) {
  for (int bVertical : {1, 0}) {
    CBangoFormatDlg dialog(nullptr);
    dialog.m_bVertical = bVertical;
    dialog.m_nMajorStyle = 2;
    dialog.m_nMinorStyle = 3;
    RunScripted<CBangoFormatDlg>(dialog, [&](CBangoFormatDlg& d) {
      EXPECT_EQ(d.findChild<QLabel*>("1251")->text(), bVertical ? QStringLiteral("一") : QStringLiteral("１"));
      EXPECT_TRUE(d.findChild<QRadioButton*>("1237")->isChecked());
      EXPECT_TRUE(d.findChild<QRadioButton*>("1245")->isChecked());
      d.findChild<QRadioButton*>("1260")->setChecked(true);
      d.PressOK();
    });
    EXPECT_EQ(dialog.m_nMajorStyle, 15);
    EXPECT_EQ(dialog.m_nMinorStyle, 3);
  }
}

// The focus follows the choice; a centre text that is no size and side texts that are no
// size from 1 to 99 points keep their heights.
TEST(FontSizeDlgTest, FocusesTheChosenBoxAndKeepsInvalidSizes) {
  CFontSizeDlg dialog(nullptr);
  EXPECT_EQ(dialog.m_nCenter, 371);
  EXPECT_EQ(dialog.m_nRight, 185);
  dialog.m_nFocus = CFontSizeDlg::FocusRight;
  RunScripted<CFontSizeDlg>(dialog, [](CFontSizeDlg& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), d.GetRightEdit()->focusProxy() ? d.GetRightEdit()->focusProxy()
                                                                           : static_cast<QWidget*>(d.GetRightEdit()));
    EXPECT_EQ(d.GetLeftEdit()->GetText(), QStringLiteral("5"));
    d.GetCenterBox()->setEditText(QStringLiteral("abc"));
    d.GetLeftEdit()->SetText(QStringLiteral("abc"));
    d.GetRightEdit()->SetText(QStringLiteral("6"));
    d.PressOK();
  });
  EXPECT_EQ(dialog.m_nCenter, 371);
  EXPECT_EQ(dialog.m_nLeft, 185);
  EXPECT_EQ(dialog.m_nRight, MulDiv(6, 2540, 72));
}

// The side boxes take sizes from 1 to 99 points and keep their heights for anything outside;
// the left box's height stays apart from the right one's.
TEST(FontSizeDlgTest, SideBoxesTakeOneToNinetyNinePoints) {
  const int kLeft = 247;
  const int kRight = 318;
  const struct {
    const char* text;
    int nExpected;  // 0: the height the box had
  } cases[] = {{"1", PointsToHimetric(1, 0)},  {"99", PointsToHimetric(99, 0)}, {"1.5", PointsToHimetric(1, 5)},
               {"98.5", PointsToHimetric(98, 5)}, {"0", 0}, {"100", 0}, {"0.5", 0}, {"99.5", 0}, {"", 0}};
  for (const auto& c : cases) {
    for (bool bLeft : {true, false}) {
      SCOPED_TRACE(std::string(c.text) + (bLeft ? " left" : " right"));
      CFontSizeDlg dialog(nullptr);
      dialog.m_nLeft = kLeft;
      dialog.m_nRight = kRight;
      RunScripted<CFontSizeDlg>(dialog, [&](CFontSizeDlg& d) {
        (bLeft ? d.GetLeftEdit() : d.GetRightEdit())->SetText(QString::fromUtf8(c.text));
        d.PressOK();
      });
      const int changed = c.nExpected ? c.nExpected : bLeft ? kLeft : kRight;
      EXPECT_EQ(dialog.m_nLeft, bLeft ? changed : kLeft);
      EXPECT_EQ(dialog.m_nRight, bLeft ? kRight : changed);
    }
  }
}

// Heights that their half-point texts only round, left as they opened, stay as they were.
TEST(FontSizeDlgTest, BoxesLeftAsTheyOpenedKeepTheirHeights) {
  CFontSizeDlg dialog(nullptr);
  dialog.m_nCenter = 400;
  dialog.m_nLeft = 185;
  dialog.m_nRight = 192;
  RunScripted<CFontSizeDlg>(dialog, [](CFontSizeDlg& d) {
    EXPECT_EQ(d.GetLeftEdit()->GetText(), QStringLiteral("5"));
    EXPECT_EQ(d.GetRightEdit()->GetText(), QStringLiteral("5.5"));
    d.PressOK();
  });
  EXPECT_EQ(dialog.m_nCenter, 400);
  EXPECT_EQ(dialog.m_nLeft, 185);
  EXPECT_EQ(dialog.m_nRight, 192);
}

// The code given to EndDialog is what DoModal answers.
TEST(ModalDialogTest, EndDialogGivesDoModalItsCode) {
  CZoomDlg dialog(nullptr);
  EXPECT_EQ(RunScripted<CZoomDlg>(dialog, [](CZoomDlg& d) { d.EndDialog(1207); }), 1207);
  EXPECT_EQ(RunScripted<CZoomDlg>(dialog, [](CZoomDlg& d) { d.PressCancel(); }), IDCANCEL);
}
