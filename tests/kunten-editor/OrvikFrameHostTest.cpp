// The frames as their view's host: the format bar's buttons, lists and notifications reach the
// view, the settings last from one frame to the next, and the frame takes no input while the
// kunten input runs.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "kunten-editor/frame/FormatToolBar.h"
#include "kunten-editor/frame/InPlaceFrame.h"
#include "kunten-editor/frame/MainFrame.h"
#include "kunten-editor/frame/OrvikApp.h"
#include "kunten-editor/view/KuntenInput.h"
#include "kunten-editor/view/OrvikKuntenDlg.h"
#include "model/FontList.h"
#include "model/FontProperties.h"
#include "platform/AnsiCodePage.h"
#include "tests/kunten-editor/OrvikViewFixture.h"
#include "ui/CommandToolBar.h"
#include "ui/FontSizeCombo.h"
#include "ui/KasenRenbanDlg.h"
#include "ui/KuntenEditWnd.h"
#include "ui/OwnerDrawMenu.h"
#include "ui/ToolBarNotify.h"

namespace {

using orvik::CFormatToolBar;
using orvik::CInPlaceFrame;
using orvik::CMainFrame;
using orvik::COrvikFrame;

class OrvikFrameHostTest : public OrvikViewFixture {
 protected:
  // The frame shown with a view of its own over the passage of three blocks and a line end.
  template <class FRAME>
  std::unique_ptr<FRAME> ShowFrame() {
    auto frame = std::make_unique<FRAME>(&m_doc, 96);
    m_pView = new COrvikView(&m_doc);
    frame->SetActiveView(m_pView);
    frame->resize(900, 400);
    frame->show();
    QApplication::setActiveWindow(frame.get());
    m_pView->OnInitialUpdate();
    QCoreApplication::processEvents();
    return frame;
  }
  void SelectBlocks() {
    m_pView->GetCaret().m_pAnchor = Child(0);
    m_pView->SetCaretNode(Child(3));
  }
  static int IndexOfFace(QComboBox* names, const char* face) {
    for (int i = 0; i < names->count(); ++i) {
      LOGFONTA lf{};
      if (GetFontLogFont(i, &lf) == i && std::string(lf.lfFaceName) == face) return i;
    }
    return -1;
  }

  COrvikView* m_pView = nullptr;
};

// Without a selection the numbered underline is off; with blocks selected every button is on,
// and bold and the underline palette change the blocks.
TEST_F(OrvikFrameHostTest, TheBarsButtonsActOnTheSelection) {
  FillPassage({3});
  auto frame = ShowFrame<CMainFrame>();
  CFormatToolBar* bar = frame->GetFormatBar();
  m_pView->SetCaretNode(Child(0));
  frame->OnIdleUpdateCmdUI();
  EXPECT_FALSE(bar->FindButton(ID_INSERT_KASEN_RENBAN)->isEnabled());
  SelectBlocks();
  frame->OnIdleUpdateCmdUI();
  for (QAction* button : bar->GetButtons()) EXPECT_TRUE(button->isEnabled()) << button->data().toUInt();
  bar->FindButton(ID_FORMAT_BOLD)->trigger();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Kanji(Child(i))->m_lf->lfWeight, FW_BOLD) << i;
  frame->SetDropDownRunner([](COwnerDrawMenu& menu, UINT) {
    for (QAction* action : menu.actions())
      if (action->data().toUInt() == ID_UNDERLINE_DOUBLE) action->trigger();
  });
  SelectBlocks();
  bar->FindButton(ID_FORMAT_UNDERLINE)->trigger();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Child(i)->m_nBorderBeforeStyle, 2) << i;
  EXPECT_EQ(Groups(), 2);
}

// A face chosen in the list and a size typed with Enter go to the selected blocks; the view
// gets the focus back after the list.
TEST_F(OrvikFrameHostTest, TheFaceListAndTheSizeBoxReachTheSelection) {
  FillPassage({3});
  auto frame = ShowFrame<CInPlaceFrame>();
  CFormatToolBar* bar = frame->GetFormatBar();
  QComboBox* names = bar->GetNameBox();
  const std::string face = WideToAnsi(u"@ＭＳ ゴシック");
  const int gothic = IndexOfFace(names, face.c_str());
  ASSERT_GT(gothic, 0);
  SelectBlocks();
  names->setCurrentIndex(gothic - 1);
  names->setFocus();
  QTest::keyClick(names, Qt::Key_Down);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Kanji(Child(i))->m_lf->lfFaceName, face) << i;
  EXPECT_TRUE(m_pView->hasFocus());
  SelectBlocks();
  QApplication::setActiveWindow(frame->GetBarHost());
  QLineEdit* size = bar->GetSizeBox()->lineEdit();
  size->setFocus();
  size->selectAll();
  QTest::keyClicks(size, "14");
  QTest::keyClick(size, Qt::Key_Return);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Kanji(Child(i))->m_lf->lfHeight, -MulDiv(14, 2540, 72)) << i;
  EXPECT_EQ(Groups(), 2);
}

// At idle the bar shows the face and size of the text at the caret.
TEST_F(OrvikFrameHostTest, TheBarShowsTheCaretsFaceAndSize) {
  FillPassage({2});
  LOGFONTA lf = PassageFont();
  lf.lfHeight = -MulDiv(12, 2540, 72);
  CopyFaceName(lf.lfFaceName, WideToAnsi(u"@ＭＳ ゴシック").c_str());
  for (int i = 0; i < 2; ++i) Kanji(Child(i))->SetLogFont(lf, nullptr);
  Child(2)->SetLogFont(lf, nullptr);
  auto frame = ShowFrame<CMainFrame>();
  CFormatToolBar* bar = frame->GetFormatBar();
  m_pView->SetCaretNode(Child(1));
  m_pView->UpdateCaret(TRUE);
  m_pView->setFocus();
  bar->OnUpdateCmdUI();
  LOGFONTA shown{};
  ASSERT_GE(bar->GetSelectedFont(&shown), 0);
  EXPECT_STREQ(shown.lfFaceName, lf.lfFaceName);
  EXPECT_EQ(bar->GetSizeBox()->currentText(), QStringLiteral("12"));
  EXPECT_EQ(Groups(), 0);
}

// The numbering defaults set in one frame's view are those of the next frame's view, with or
// without the application object.
TEST_F(OrvikFrameHostTest, TheNumberingDefaultsLastWhileTheProcessRuns) {
  for (bool bApp : {true, false}) {
    std::unique_ptr<COrvikApp> app = bApp ? std::make_unique<COrvikApp>() : nullptr;
    const CKasenRenbanProperties before = COrvikViewHost::Shared().DefaultNumbering();
    FillPassage({3});
    {
      auto own = ShowFrame<CMainFrame>();
      m_pView->SetCaretNode(Child(0));
      m_pView->SetKasenDialogRunner([](CKasenRenbanDlg& dialog) {
        dialog.m_nStyle = CKasenRenbanDlg::StyleKana;
        return IDOK;
      });
      EXPECT_EQ(m_pView->KasenRenbanSettings(), IDOK);
      own->KuntenPaletteShown() = 1;
    }
    auto inPlace = ShowFrame<CInPlaceFrame>();
    EXPECT_EQ(&m_pView->GetHost(), static_cast<COrvikViewHost*>(inPlace.get()));
    EXPECT_EQ(inPlace->KuntenPaletteShown(), 1) << bApp;
    SelectBlocks();
    m_pView->InsertKasenRenban(nullptr, nullptr);
    EXPECT_EQ(Child(0)->m_kasen->nNumberStyle, CKasenRenbanProperties::NumberKatakana) << bApp;
    if (bApp) {
      EXPECT_EQ(app->m_DefaultNumbering.m_kasen->nNumberStyle, CKasenRenbanProperties::NumberKatakana);
    }
    inPlace->KuntenPaletteShown() = 0;
    inPlace->DefaultNumbering().Copy(before);
    m_doc.GetHistory().ClearUndo({});
  }
}

// While the kunten input runs the frame, its bars and its view are disabled; the dialog and
// its pane take input, and its close button ends the input, which gives the frame back.
TEST_F(OrvikFrameHostTest, TheFrameTakesNoInputWhileTheKuntenInputRuns) {
  for (int inPlace = 0; inPlace < 2; ++inPlace) {
    FillPassage({2});
    std::unique_ptr<COrvikFrame> frame;
    if (inPlace)
      frame = ShowFrame<CInPlaceFrame>();
    else
      frame = ShowFrame<CMainFrame>();
    frame->OnCommand(ID_INSERT_GAIJI_PALETTE);
    m_pView->SetCaretNode(Child(0));
    CKuntenInput input(*m_pView);
    ASSERT_TRUE(input.Begin());
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(m_pView->isEnabled());
    EXPECT_FALSE(frame->GetFormatBar()->isEnabled());
    EXPECT_TRUE(frame->GetPaletteBar()->isHidden());
    COrvikKuntenDlg* dialog = input.GetDialog();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->GetPane()->isEnabled());
    QTest::mouseClick(dialog->GetDlgItem(IDOK), Qt::LeftButton);
    EXPECT_EQ(dialog->m_nResult, CKuntenSettingDlg::RESULT_APPLY) << inPlace;
    EXPECT_TRUE(input.CheckPass());
    input.End();
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(m_pView->isEnabled());
    EXPECT_FALSE(frame->GetPaletteBar()->isHidden());
    frame.reset();
    m_doc.GetHistory().ClearUndo({});
  }
}

}  // namespace
