/*
 * Starts the application object on temporary folders, runs the points command against a scripted
 * dialog that counts its rows and cancels, then shuts the application down.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/desktop/VorelApp.h"
#include "app/view/VorelView.h"
#include "tests/support/ScriptedMessages.h"
#include "ui/HaitenDlg.h"
#include "ui/HaitenListDlg.h"

// The editor's points command opens the points dialog with the sheet's rows.
TEST(PointsCommandTest, OpensThePointsDialog) {
  QTemporaryDir config;
  QTemporaryDir folder;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  CScriptedMessages messages;
  CVorelApp& app = *GetVorelApp();
  // Assigns only the request part of the application; its other members keep their values.
  static_cast<CMDLINE_REQUEST&>(app) = CMDLINE_REQUEST();
  app.m_nExitCode = 0;
  app.SetMessageService(&messages);
  app.SetProgramFolder(folder.path().toStdString());
  app.SetArguments({});
  ASSERT_TRUE(app.InitInstance());
  // Stays -1 if no points dialog opens, so the row check below fails then too.
  int rows = -1;
  {
    CScriptedDialogs scripted([&](CModalDialog& opened) {
      auto* points = dynamic_cast<CHaitenDlg*>(&opened);
      ASSERT_TRUE(points);
      rows = points->GetListForm()->GetRowModel().GetCount();
      opened.PressCancel();
    });
    app.GetView()->OnSetPoints();
    EXPECT_EQ(scripted.m_nRuns, 1);
  }
  EXPECT_GT(rows, 0);
  app.ExitInstance();
  // The service is a local of this test, so the application must not keep its address.
  app.SetMessageService(nullptr);
}
