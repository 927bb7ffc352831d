#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "model/DefaultFonts.h"
#include "model/FontList.h"
#include "resources/Resource.h"
#include "ui/CmdUI.h"
#include "ui/FontDefaultSheet.h"
#include "ui/FontSizeCombo.h"
#include "ui/FormatToolBar.h"
#include "ui/FrameHost.h"
#include "ui/MainFrame.h"

// The frame's own commands that reach the view or the application: the default-font sheet
// (32969) over a recording view, and the command-line conversions.
namespace {

// A view as the frame sees it: its writing direction, its input font and its caret.
class CRecordingView : public CPaletteTarget {
 public:
  LRESULT OnPaletteChar(char16_t, const LOGFONTA*) override { return 0; }
  BOOL IsVerticalWriting() const override { return m_bVertical; }
  LOGFONTA GetInputFont() const override { return m_lfInput; }
  void SetInputFont(const LOGFONTA& lf) override {
    m_lfInput = lf;
    ++m_nFontsSet;
  }
  void RefreshCaret() override { ++m_nRefreshes; }

  BOOL m_bVertical = FALSE;
  LOGFONTA m_lfInput{};
  int m_nFontsSet = 0;
  int m_nRefreshes = 0;
};

bool SameFonts(const DEFAULT_FONTS& a, const DEFAULT_FONTS& b) {
  return std::memcmp(&a.entries, &b.entries, sizeof a.entries) == 0;
}

// An installed face other than the one the full-width format has in either direction.
int OtherFace(LOGFONTA* pFace) {
  LOGFONTA vertical{};
  LOGFONTA horizontal{};
  GetDefaultFont(&vertical, TRUE);
  GetDefaultFont(&horizontal, FALSE);
  for (int i = 1; i < GetFontCount(); ++i) {
    GetFontLogFont(i, pFace);
    if (std::strcmp(pFace->lfFaceName, vertical.lfFaceName) != 0 &&
        std::strcmp(pFace->lfFaceName, horizontal.lfFaceName) != 0 && pFace->lfFaceName[0] != '@')
      return i;
  }
  return -1;
}

class MainFrameFontDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = g_DefaultFonts;
    m_view.m_lfInput.lfHeight = -500;
    m_view.m_lfInput.lfWeight = FW_BOLD;
    m_view.m_lfInput.lfItalic = 1;
    m_view.m_lfInput.lfCharSet = 1;
    std::strcpy(m_view.m_lfInput.lfFaceName, "Typed Face");
    m_frame.SetActiveView(nullptr, nullptr, &m_view);
    m_nFace = OtherFace(&m_face);
    ASSERT_GT(m_nFace, 0);
  }
  void TearDown() override { g_DefaultFonts = m_saved; }

  // Runs 32969 with the sheet worked by the script: face m_nFace for full-width text, the
  // size text given, half-width letters upright, then OK.
  BOOL RunChoosing(const QString& size) {
    CScriptedDialogs script([&](CModalDialog& dialog) {
      m_caption = dialog.windowTitle();
      CFontDefaultPage& page = dynamic_cast<CFontDefaultSheet&>(dialog).GetFontPage();
      page.GetFaceList(CFontDefaultSheet::RowDefault)->setCurrentIndex(m_nFace);
      page.GetItalicBox(CFontDefaultSheet::RowHankaku)->setChecked(false);
      page.GetSizeBox()->setCurrentIndex(-1);
      page.GetSizeBox()->setEditText(size);
      dialog.PressOK();
    });
    const BOOL bRun = m_frame.OnCommand(ID_FORMAT_FONT_DEFAULT);
    m_nRuns = script.m_nRuns;
    return bRun;
  }

  DEFAULT_FONTS m_saved;
  CRecordingView m_view;
  CMainFrame m_frame{nullptr};
  LOGFONTA m_face{};
  int m_nFace = -1;
  QString m_caption;
  int m_nRuns = 0;
};

}  // namespace

// In horizontal writing the horizontal formats take the choice and the vertical ones stay;
// the one size goes to all three heights; the bar shows the face and the size, and the view's
// input font takes the face's kind and -|h| but keeps its weight and italic.
TEST_F(MainFrameFontDefaultTest, OkStoresForTheViewsDirectionAndReachesBarAndInputFont) {
  LOGFONTA verticalBefore{};
  GetDefaultFont(&verticalBefore, TRUE);
  const int verticalItalic = GetHankakuItalic(TRUE);
  ASSERT_TRUE(RunChoosing(QStringLiteral("13")));
  EXPECT_EQ(m_nRuns, 1);
  EXPECT_EQ(m_caption, QStringLiteral("フォント既定値"));

  LOGFONTA stored{};
  GetDefaultFont(&stored, FALSE);
  EXPECT_STREQ(stored.lfFaceName, m_face.lfFaceName);
  EXPECT_EQ(stored.lfHeight, -371);
  EXPECT_EQ(GetHankakuItalic(FALSE), 0);
  LOGFONTA vertical{};
  GetDefaultFont(&vertical, TRUE);
  EXPECT_EQ(std::memcmp(&vertical, &verticalBefore, sizeof vertical), 0);
  EXPECT_EQ(GetHankakuItalic(TRUE), verticalItalic);
  EXPECT_EQ(GetDefaultHeight(), 459);
  EXPECT_EQ(GetHankakuHeight(), 459);
  EXPECT_EQ(GetNumericHeight(), 459);

  CFormatToolBar* bar = m_frame.GetFormatToolBar();
  EXPECT_EQ(bar->GetNameBox()->currentIndex(), m_nFace);
  int shown = 0;
  ASSERT_TRUE(bar->GetFontSize(&shown));
  EXPECT_EQ(shown, 459);

  const LOGFONTA& input = m_view.m_lfInput;
  EXPECT_STREQ(input.lfFaceName, m_face.lfFaceName);
  EXPECT_EQ(input.lfCharSet, m_face.lfCharSet);
  EXPECT_EQ(input.lfPitchAndFamily, m_face.lfPitchAndFamily);
  EXPECT_EQ(input.lfHeight, -459);
  EXPECT_EQ(input.lfWidth, 0);
  EXPECT_EQ(input.lfWeight, FW_BOLD);
  EXPECT_EQ(input.lfItalic, 1);
  EXPECT_EQ(m_view.m_nRefreshes, 1);
}

// In vertical writing the vertical formats take the face; the horizontal ones stay.
TEST_F(MainFrameFontDefaultTest, AVerticalViewStoresTheVerticalFormats) {
  m_view.m_bVertical = TRUE;
  LOGFONTA horizontalBefore{};
  GetDefaultFont(&horizontalBefore, FALSE);
  ASSERT_TRUE(RunChoosing(QStringLiteral("12")));
  LOGFONTA stored{};
  GetDefaultFont(&stored, TRUE);
  EXPECT_STREQ(stored.lfFaceName, m_face.lfFaceName);
  EXPECT_EQ(GetHankakuItalic(TRUE), 0);
  LOGFONTA horizontal{};
  GetDefaultFont(&horizontal, FALSE);
  EXPECT_EQ(std::memcmp(&horizontal, &horizontalBefore, sizeof horizontal), 0);
  EXPECT_EQ(GetDefaultHeight(), 423);
}

// A size text that is no size gives the negative 10.5-point height: the bar shows its
// absolute value and the input font its negative.
TEST_F(MainFrameFontDefaultTest, ANegativeHeightShowsAsItsAbsoluteValue) {
  ASSERT_TRUE(RunChoosing(QStringLiteral("大")));
  EXPECT_EQ(GetDefaultHeight(), -371);
  EXPECT_EQ(m_frame.GetFormatToolBar()->GetSizeBox()->currentText(), QStringLiteral("10.5"));
  EXPECT_EQ(m_view.m_lfInput.lfHeight, -371);
}

TEST_F(MainFrameFontDefaultTest, CancelChangesNothing) {
  const LOGFONTA input = m_view.m_lfInput;
  const QString barFace = m_frame.GetFormatToolBar()->GetNameBox()->currentText();
  const QString barSize = m_frame.GetFormatToolBar()->GetSizeBox()->currentText();
  CScriptedDialogs script([&](CModalDialog& dialog) {
    dynamic_cast<CFontDefaultSheet&>(dialog).GetFaceList(CFontDefaultSheet::RowDefault)->setCurrentIndex(m_nFace);
    dialog.PressCancel();
  });
  EXPECT_TRUE(m_frame.OnCommand(ID_FORMAT_FONT_DEFAULT));
  EXPECT_EQ(script.m_nRuns, 1);
  EXPECT_TRUE(SameFonts(g_DefaultFonts, m_saved));
  EXPECT_EQ(std::memcmp(&m_view.m_lfInput, &input, sizeof input), 0);
  EXPECT_EQ(m_view.m_nFontsSet, 0);
  EXPECT_EQ(m_view.m_nRefreshes, 0);
  EXPECT_EQ(m_frame.GetFormatToolBar()->GetNameBox()->currentText(), barFace);
  EXPECT_EQ(m_frame.GetFormatToolBar()->GetSizeBox()->currentText(), barSize);
}

// The item is enabled, but without an active view the sheet does not open.
TEST_F(MainFrameFontDefaultTest, WithoutAViewTheSheetDoesNotOpen) {
  m_frame.SetActiveView(nullptr, nullptr, nullptr);
  m_frame.OnIdleUpdateCmdUI();
  ASSERT_TRUE(m_frame.GetAction(ID_FORMAT_FONT_DEFAULT));
  EXPECT_TRUE(m_frame.GetAction(ID_FORMAT_FONT_DEFAULT)->isEnabled());
  CScriptedDialogs script([](CModalDialog& dialog) { dialog.PressOK(); });
  EXPECT_TRUE(m_frame.OnCommand(ID_FORMAT_FONT_DEFAULT));
  EXPECT_EQ(script.m_nRuns, 0);
  EXPECT_TRUE(SameFonts(g_DefaultFonts, m_saved));
}

namespace {

// A host whose conversions throw; it lets the frame close and counts the closes.
class CThrowingHost : public CFrameHost {
 public:
  BOOL OnCmdMsg(UINT, CmdCode, CCmdUI*) override { return FALSE; }
  QString GetAppTitle() const override { return QStringLiteral("QR70"); }
  QString GetDocumentTitle() const override { return QStringLiteral("無題"); }
  BOOL IsDocumentModified() const override { return FALSE; }
  CRect GetInitialRect() const override { return CRect(); }
  void SetWindowPlacement(const CRect&, BOOL) override {}
  void OpenDroppedFile(const std::string&) override {}
  BOOL CanCloseFrame() override { return TRUE; }
  void OnFrameClosed() override { ++m_nClosed; }
  void ExportToWord() override {
    ++m_nExports;
    throw std::runtime_error("Word is not there");
  }
  void ExportToIchitaro() override {
    ++m_nExports;
    throw 20;
  }

  int m_nExports = 0;
  int m_nClosed = 0;
};

}  // namespace

// The exception is swallowed and the close is posted: the frame closes once the loop runs.
TEST(MainFrameExportTest, AThrowingExportStillClosesTheFrame) {
  for (bool bWord : {true, false}) {
    CThrowingHost host;
    CMainFrame frame(&host);
    frame.show();
    QApplication::processEvents();
    if (bWord)
      frame.OnExportWord();
    else
      frame.OnExportIchitaro();
    EXPECT_EQ(host.m_nExports, 1);
    EXPECT_TRUE(frame.isVisible()) << "closed only from the event loop";
    QApplication::processEvents();
    EXPECT_FALSE(frame.isVisible()) << bWord;
    EXPECT_EQ(host.m_nClosed, 1) << bWord;
  }
}
