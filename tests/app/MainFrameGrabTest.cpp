#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "app/commands/ViewCommands.h"
#include "resources/Resource.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/TestPaths.h"
#include "ui/MainFrame.h"

// Pictures of the main window with a popup open, for a person to look at, in the build
// folder: 表示 open and the 色 palette dropped down, on a vertical and on a horizontal sheet.
namespace {

class MainFrameGrabTest : public ViewFixture {
 protected:
  void TearDown() override {
    if (m_pFrame) m_pFrame->takeCentralWidget();
  }
  void ShowInFrame(bool bVertical) {
    MakeSheet(bVertical, 4);
    m_pFrame = std::make_unique<CMainFrame>(nullptr);
    m_commands = std::make_unique<CViewCommands>(&m_view);
    m_pFrame->SetActiveView(&m_view, m_commands.get(), &m_view);
    m_pFrame->resize(1100, 800);
    m_pFrame->move(0, 0);
    m_pFrame->show();
    QApplication::setActiveWindow(m_pFrame.get());
    m_view.setFocus();
    m_view.OnInitialUpdate();
    m_pFrame->OnIdleUpdateCmdUI();
    QApplication::processEvents();
  }
  // The window with the open popup drawn where it stands: offscreen, a popup is a window of
  // its own that the frame's picture does not hold.
  QImage GrabWith(QMenu* pPopup) {
    QImage image = m_pFrame->grab().toImage();
    QPainter painter(&image);
    painter.drawImage(m_pFrame->mapFromGlobal(pPopup->geometry().topLeft()), pPopup->grab().toImage());
    return image;
  }
  void Save(const QImage& image, const QString& name) {
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_TRUE(image.save(QString::fromStdString(BuildPath(name.toStdString())))) << name.toStdString();
  }

  std::unique_ptr<CMainFrame> m_pFrame;
  std::unique_ptr<CViewCommands> m_commands;
};

QString Suffix(bool bVertical) { return bVertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"); }

}  // namespace

// The palette opens under its button, through the frame's own command as a click would.
TEST_F(MainFrameGrabTest, TheColourPaletteDroppedDown) {
  for (bool bVertical : {false, true}) {
    ShowInFrame(bVertical);
    QImage picture;
    QTimer::singleShot(0, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_TRUE(popup);
      picture = GrabWith(popup);
      popup->close();
    });
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FORMAT_TEXT_COLOR_MENU));
    Save(picture, QStringLiteral("frame-colour-%1.png").arg(Suffix(bVertical)));
    m_pFrame->takeCentralWidget();
    m_pFrame.reset();
  }
}

TEST_F(MainFrameGrabTest, TheViewMenuOpen) {
  for (bool bVertical : {false, true}) {
    ShowInFrame(bVertical);
    QAction* view = nullptr;
    for (QAction* top : m_pFrame->menuBar()->actions()) {
      if (top->text() == QStringLiteral("表示(&V)")) view = top;
    }
    ASSERT_TRUE(view && view->menu());
    m_pFrame->menuBar()->setActiveAction(view);
    QApplication::processEvents();
    ASSERT_TRUE(view->menu()->isVisible());
    Save(GrabWith(view->menu()), QStringLiteral("frame-view-menu-%1.png").arg(Suffix(bVertical)));
    view->menu()->close();
    m_pFrame->takeCentralWidget();
    m_pFrame.reset();
  }
}
