#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/FontList.h"
#include "platform/AnsiCodePage.h"
#include "tests/app/ViewFixture.h"
#include "ui/FontSizeCombo.h"
#include "ui/FormatToolBar.h"
#include "ui/MainFrame.h"

namespace {

// "あいう" typed on a horizontal sheet whose view sits in a main window, the first two
// characters selected.
class VorelViewFormatBarTest : public ViewFixture {
 protected:
  void SetUp() override {
    MakeSheet(false);
    m_pFrame = std::make_unique<CMainFrame>(nullptr);
    m_pFrame->setCentralWidget(&m_view);
    m_pFrame->resize(1200, 800);
    m_pFrame->show();
    QApplication::setActiveWindow(m_pFrame.get());
    m_view.setFocus();
    m_view.OnInitialUpdate();
    TypeKeys(QString::fromUtf16(u"あいう"));
    m_view.GetCaret().m_pAnchor = Node(0);
    m_view.SetCaretNode(Node(2));
  }
  void TearDown() override { m_pFrame->takeCentralWidget(); }
  CEditNode* Node(int i) { return FirstPart()->GetEditChildAt(i); }
  CFormatToolBar& Bar() { return *m_pFrame->GetFormatToolBar(); }
  void FocusBox(QWidget* pBox) {
    pBox->setFocus();
    QApplication::processEvents();
  }

  std::unique_ptr<CMainFrame> m_pFrame;
};

const std::string kGothic = WideToAnsi(u"ＭＳ ゴシック");

}  // namespace

// At idle the bar shows the typing font's face and size, except while a box has the focus.
TEST_F(VorelViewFormatBarTest, TheIdleUpdateShowsTheTypingFont) {
  LOGFONTA& typing = m_view.GetCaret().m_lfNew;
  SetLogFontFace(&typing, kGothic.c_str());
  typing.lfHeight = -MulDiv(13, 2540, 72);
  m_pFrame->OnIdleUpdateCmdUI();
  EXPECT_EQ(Bar().GetNameBox()->currentText(), QString::fromUtf16(u"ＭＳ ゴシック"));
  EXPECT_EQ(Bar().GetSizeBox()->currentText(), QStringLiteral("13"));
  FocusBox(Bar().GetSizeBox());
  Bar().GetSizeBox()->setEditText(QStringLiteral("2"));
  m_pFrame->OnIdleUpdateCmdUI();
  EXPECT_EQ(Bar().GetSizeBox()->currentText(), QStringLiteral("2"));
}

// Enter in the size box applies the size to the selection and the typing font as one undo
// step and gives the view the focus back.
TEST_F(VorelViewFormatBarTest, EnterInTheSizeBoxAppliesTheSize) {
  const LONG before = Node(0)->m_lf->lfHeight;
  FocusBox(Bar().GetSizeBox());
  Bar().GetSizeBox()->setEditText(QStringLiteral("14"));
  const int groups = m_doc.GetHistory().GetGroupCount();
  QTest::keyClick(Bar().GetSizeBox()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(m_doc.GetHistory().GetGroupCount(), groups + 1);
  const LONG fourteen = -MulDiv(14, 2540, 72);
  EXPECT_EQ(Node(0)->m_lf->lfHeight, fourteen);
  EXPECT_EQ(Node(1)->m_lf->lfHeight, fourteen);
  EXPECT_EQ(Node(2)->m_lf->lfHeight, before);
  EXPECT_EQ(m_view.GetCaret().m_lfNew.lfHeight, fourteen);
  EXPECT_TRUE(m_view.hasFocus());
  m_view.OnEditUndo();
  EXPECT_EQ(Node(0)->m_lf->lfHeight, before);
  EXPECT_EQ(Node(1)->m_lf->lfHeight, before);
}

// A face chosen from the list goes to the selection at once; Enter in the list applies
// nothing, the list having applied on its choice.
TEST_F(VorelViewFormatBarTest, AChosenFaceGoesToTheSelection) {
  QComboBox* names = Bar().GetNameBox();
  const Bytes before = TreeBytes();
  FocusBox(names);
  names->setCurrentIndex(names->findText(QString::fromUtf16(u"ＭＳ ゴシック")));
  QTest::keyClick(names, Qt::Key_Return);
  EXPECT_EQ(TreeBytes(), before);
  emit names->activated(names->currentIndex());
  EXPECT_EQ(std::string(Node(0)->m_lf->lfFaceName), kGothic);
  EXPECT_EQ(std::string(Node(1)->m_lf->lfFaceName), kGothic);
  EXPECT_NE(std::string(Node(2)->m_lf->lfFaceName), kGothic);
  EXPECT_EQ(std::string(m_view.GetCaret().m_lfNew.lfFaceName), kGothic);
  EXPECT_TRUE(m_view.hasFocus());
}
