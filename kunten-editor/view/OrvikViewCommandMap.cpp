// The ids of the formatting, numbering and kanbun commands of the view.
#include "kunten-editor/view/OrvikView.h"
#include "kunten-editor/view/OrvikViewHost.h"
#include "ui/CmdUI.h"

namespace {

using Entry = CMD_MAP_ENTRY<COrvikView>;
using View = COrvikView;

// A range entry sends each id from its first to its last to one handler, so a new style or colour
// must be numbered inside the range to arrive there. Underline, strikeout and border take their
// commands by range but their update through a separate single id; the text colour, background
// colour and hatch ranges have no update entry. Three ids open the numbering settings: the plain
// one has its own update handler, while the two menu ids are enabled by the same rule as inserting
// a numbered underline.
constexpr Entry kKuntenCommandMap[] = {
    MapCommand<View>(ID_FORMAT_BOLD, &View::OnFormatBold),
    MapUpdate<View>(ID_FORMAT_BOLD, &View::OnUpdateFormatBold),
    MapCommand<View>(ID_FORMAT_ITALIC, &View::OnFormatItalic),
    MapUpdate<View>(ID_FORMAT_ITALIC, &View::OnUpdateFormatItalic),
    MapCommandRange<View>(ID_UNDERLINE_NONE, ID_UNDERLINE_WAVE, &View::OnFormatUnderlineStyle),
    MapUpdate<View>(ID_FORMAT_UNDERLINE, &View::OnUpdateFormatUnderline),
    MapCommandRange<View>(ID_STRIKEOUT_NONE, ID_STRIKEOUT_WAVE, &View::OnFormatStrikeOutStyle),
    MapUpdate<View>(ID_FORMAT_STRIKEOUT, &View::OnUpdateFormatStrikeOut),
    MapCommandRange<View>(ID_TEXT_COLOR_BLACK, ID_TEXT_COLOR_AQUA, &View::OnFormatTextColor),
    MapCommandRange<View>(ID_BACK_COLOR_BLACK, ID_BACK_COLOR_AQUA, &View::OnFormatBackColor),
    MapCommandRange<View>(ID_HATCH_NONE, ID_HATCH_VERTICAL, &View::OnFormatHatch),
    MapCommandRange<View>(ID_FRAMELINE_NONE, ID_FRAMELINE_WAVE, &View::OnFormatBorderStyle),
    MapUpdate<View>(ID_FORMAT_BORDER, &View::OnUpdateFormatBorder),
    MapCommand<View>(ID_INSERT_KASEN_RENBAN, &View::OnInsertKasenRenban),
    MapUpdate<View>(ID_INSERT_KASEN_RENBAN, &View::OnUpdateInsertKasenRenban),
    MapCommand<View>(ID_REMOVE_KASEN_RENBAN, &View::OnRemoveKasenRenban),
    MapUpdate<View>(ID_REMOVE_KASEN_RENBAN, &View::OnUpdateRemoveKasenRenban),
    MapCommand<View>(ID_KASEN_RENBAN_SETTINGS, &View::OnKasenRenbanSettings),
    MapUpdate<View>(ID_KASEN_RENBAN_SETTINGS, &View::OnUpdateKasenRenbanSettings),
    MapCommand<View>(View::ID_KASEN_RENBAN_SETTINGS_MENU, &View::OnKasenRenbanSettings),
    MapUpdate<View>(View::ID_KASEN_RENBAN_SETTINGS_MENU, &View::OnUpdateInsertKasenRenban),
    // The shared context menus carry the main program's id of the same item.
    MapCommand<View>(ID_KASEN_RENBAN_SETTINGS_POPUP, &View::OnKasenRenbanSettings),
    MapUpdate<View>(ID_KASEN_RENBAN_SETTINGS_POPUP, &View::OnUpdateInsertKasenRenban),
    MapCommand<View>(View::ID_KUNTEN_FRAME_SETTINGS, &View::OnKuntenFrameSettings),
    MapUpdate<View>(View::ID_KUNTEN_FRAME_SETTINGS, &View::OnUpdateKuntenFrameSettings),
    MapCommand<View>(ID_KUNTEN_FRAME, &View::OnKuntenFrame),
    MapUpdate<View>(ID_KUNTEN_FRAME, &View::OnUpdateKuntenFrame),
    MapCommandRange<View>(ID_ERASE_RIGHT_KANA, ID_ERASE_ALL_KUNTEN, &View::OnEraseKana),
    MapUpdateRange<View>(ID_ERASE_RIGHT_KANA, ID_ERASE_ALL_KUNTEN, &View::OnUpdateEraseKana),
};

}  // namespace

// Kept apart from OnCmdMsg so that the context menu's route can call it directly after the next
// target has declined. Copy, cut and paste are not in this table, so from that menu they depend on
// the next target. For CN_COMMAND the menu passes a null pCmdUI.
BOOL COrvikView::OnKuntenCmdMsg(UINT nID, CmdCode nCode, CCmdUI* pCmdUI) {
  return DispatchCmdMsg<View>(this, kKuntenCommandMap, nID, nCode, pCmdUI);
}

// The shared host serves when none is set, so callers always get a usable reference and need no
// null test.
COrvikViewHost& COrvikView::GetHost() const { return m_pHost ? *m_pHost : COrvikViewHost::Shared(); }
