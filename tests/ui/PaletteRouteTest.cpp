/*
 * Checks that a chosen palette swatch travels through the frame to the active view's command
 * target, and that a swatch the target disables does not run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "resources/Resource.h"
#include "ui/CmdUI.h"
#include "ui/ColorMenu.h"
#include "ui/MainFrame.h"

namespace {

// Handles the background colours; red is disabled.
class CColorTarget : public CCmdTarget {
 public:
  BOOL OnCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) override {
    if (nID < ID_BACK_COLOR_BLACK || nID > ID_BACK_COLOR_AQUA) return FALSE;
    if (nCode == CN_UPDATE_COMMAND_UI) pCmdUI->Enable(nID != ID_BACK_COLOR_RED);
    // Red would be recorded here too if it arrived, so its absence from `run` shows that it was
    // stopped before reaching the target.
    if (nCode == CN_COMMAND) run.push_back(nID);
    return TRUE;
  }
  std::vector<UINT> run;
};

}  // namespace

TEST(PaletteRouteTest, AChosenSwatchRunsOnlyWhenTheRouteEnablesIt) {
  CMainFrame frame(nullptr);
  CColorTarget target;
  frame.SetActiveView(nullptr, &target);
  CColorMenu palette(&frame);
  palette.Create(1);
  frame.AttachPalette(&palette);
  palette.actions()[ID_BACK_COLOR_BLUE - ID_BACK_COLOR_BLACK]->trigger();
  palette.actions()[ID_BACK_COLOR_RED - ID_BACK_COLOR_BLACK]->trigger();
  EXPECT_EQ(target.run, std::vector<UINT>{ID_BACK_COLOR_BLUE});
}
