// A dialog opens wide enough for its title beside the icon and buttons of the title bar, whatever
// width its controls ask for.

#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "ui/ModalDialog.h"

namespace {

// Room the title bar takes besides the title: the icon and three buttons.
constexpr int kTitleBarButtons = 96;

class CNarrowDialog : public CModalDialog {
 public:
  explicit CNarrowDialog(bool bFixed) : CModalDialog(nullptr) {
    setWindowTitle(QString::fromUtf16(u"とても長い題名の付いた小さなダイアログ"));
    if (bFixed)
      setFixedSize(60, 40);
    else
      resize(60, 40);
  }
};

TEST(ModalDialogTest, TheTitleHasRoomBesideTheTitleBarButtons) {
  for (const bool bFixed : {true, false}) {
    CNarrowDialog dialog(bFixed);
    const int title = QFontMetrics(QApplication::font()).horizontalAdvance(dialog.windowTitle());
    CScriptedDialogs script([&](CModalDialog& opened) {
      opened.show();
      QApplication::processEvents();
      EXPECT_GE(opened.width(), title + kTitleBarButtons) << bFixed;
      EXPECT_GE(opened.minimumWidth(), title + kTitleBarButtons) << bFixed;
      opened.PressCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(script.m_nRuns, 1);
  }
}

}  // namespace
