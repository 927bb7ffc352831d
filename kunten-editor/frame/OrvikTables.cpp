/*
 * Holds the menus, shortcut keys, bar layouts and tooltips of the editor's two window kinds as
 * constant tables, and finds them by resource id. The frame reads the menu rows in order, then the
 * keys, then the bars, and joins them by command id into shared actions. A command can therefore
 * stand in one table and be absent from another. An id without a table gives an empty span, and an
 * id without a tooltip an empty string.
 */
#include "kunten-editor/frame/OrvikTables.h"

#include "kunten-editor/frame/OrvikResource.h"

namespace orvik {
namespace {

// The text holds the label, with & before its access letter, and after a tab the key. That key is
// only a note: the frame cuts it off, so a changed shortcut has to be changed in the key tables to
// take effect.
constexpr MENU_ITEM Item(RESOURCE_ID nID, const char16_t* text) { return {MENU_ITEM::Command, nID, text}; }
constexpr MENU_ITEM Popup(const char16_t* text) { return {MENU_ITEM::Popup, 0, text}; }
constexpr MENU_ITEM kSeparator{MENU_ITEM::Separator, 0, nullptr};
// Closes the latest Popup row. Each popup needs one, or the rows of the next group would no longer
// be separated from it on the reader's stack.
constexpr MENU_ITEM kEndPopup{MENU_ITEM::EndPopup, 0, nullptr};

// The object open in a window of its own.
constexpr MENU_ITEM kEmbeddedMenu[] = {
    Popup(u"ﾌｧｲﾙ(&F)"),
    Item(ID_FILE_UPDATE, u"更新(&U)\tCtrl+S"),
    Item(ID_FILE_SAVE_COPY_AS, u"ｺﾋﾟｰに名前を付けて保存(&A)..."),
    kSeparator,
    Item(ID_APP_EXIT, u"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"),
    kEndPopup,
    Popup(u"編集(&E)"),
    Item(ID_EDIT_UNDO, u"元に戻す(&U)\tCtrl+Z"),
    Item(ID_EDIT_REDO, u"やり直し(&R)\tCtrl+Y"),
    kSeparator,
    Item(ID_EDIT_CUT, u"切り取り(&T)\tCtrl+X"),
    Item(ID_EDIT_COPY, u"ｺﾋﾟｰ(&C)\tCtrl+C"),
    Item(ID_EDIT_PASTE, u"貼り付け(&P)\tCtrl+V"),
    kSeparator,
    Item(ID_EDIT_CLEAR, u"クリア(&A)\tDel"),
    Item(ID_EDIT_SELECT_ALL, u"すべて選択(&L)\tCtrl+A"),
    kEndPopup,
    Popup(u"表示(&V)"),
    Item(AFX_IDW_TOOLBAR, u"ﾂｰﾙ ﾊﾞｰ(&T)"),
    Item(AFX_IDW_STATUS_BAR, u"ｽﾃｰﾀｽ ﾊﾞｰ(&S)"),
    Item(ID_VIEW_FORMATBAR, u"書式ﾊﾞｰ(&F)"),
    kEndPopup,
    Popup(u"挿入(&I)"),
    Item(ID_INSERT_GAIJI_PALETTE, u"外字パレット(&C)"),
    Item(ID_INSERT_CHARMAP, u"文字コード表"),
    kEndPopup,
    Popup(u"書式(&O)"),
    Item(ID_INSERT_KASEN_RENBAN, u"下線連番挿入"),
    Item(ID_KASEN_RENBAN_SETTINGS, u"下線連番設定..."),
    Item(ID_REMOVE_KASEN_RENBAN, u"下線連番解除"),
    kEndPopup,
    Popup(u"訓点(&K)"),
    Item(ID_KUNTEN_FRAME_SETTINGS, u"訓点枠設定..."),
    Item(ID_KUNTEN_FRAME, u"訓点入力..."),
    kEndPopup,
    Popup(u"ﾍﾙﾌﾟ(&H)"),
    Item(ID_APP_ABOUT, u"セルミナのﾊﾞｰｼﾞｮﾝ情報(&A)..."),
    kEndPopup,
};

// The object active in place: the container's groups go between 表示 and 挿入.
constexpr MENU_ITEM kInPlaceMenu[] = {
    Popup(u"編集(&E)"),
    Item(ID_EDIT_UNDO, u"元に戻す(&U)\tCtrl+Z"),
    Item(ID_EDIT_REDO, u"やり直し(&R)\tCtrl+Y"),
    kSeparator,
    Item(ID_EDIT_CUT, u"切り取り(&T)\tCtrl+X"),
    Item(ID_EDIT_COPY, u"ｺﾋﾟｰ(&C)\tCtrl+C"),
    Item(ID_EDIT_PASTE, u"貼り付け(&P)\tCtrl+V"),
    kSeparator,
    Item(ID_EDIT_CLEAR, u"クリア(&A)\tDel"),
    Item(ID_EDIT_SELECT_ALL, u"すべて選択(&L)\tCtrl+A"),
    kEndPopup,
    Popup(u"表示(&V)"),
    Item(AFX_IDW_TOOLBAR, u"ﾂｰﾙ ﾊﾞｰ(&T)"),
    Item(ID_VIEW_FORMATBAR, u"書式ﾊﾞｰ(&F)"),
    kEndPopup,
    Popup(u"挿入(&I)"),
    Item(ID_INSERT_GAIJI_PALETTE, u"外字パレット(&C)"),
    Item(ID_INSERT_CHARMAP, u"文字コード表"),
    kEndPopup,
    Popup(u"書式(&O)"),
    Item(ID_INSERT_KASEN_RENBAN, u"下線連番挿入"),
    Item(ID_KASEN_RENBAN_SETTINGS, u"下線連番設定..."),
    Item(ID_REMOVE_KASEN_RENBAN, u"下線連番解除"),
    kEndPopup,
    Popup(u"訓点(&K)"),
    Item(ID_KUNTEN_FRAME_SETTINGS, u"訓点枠設定..."),
    Item(ID_KUNTEN_FRAME, u"訓点入力..."),
    kEndPopup,
    Popup(u"ﾍﾙﾌﾟ(&H)"),
    Item(ID_APP_ABOUT, u"セルミナのﾊﾞｰｼﾞｮﾝ情報(&A)..."),
    kEndPopup,
};

// Esc has no row in the in-place menu; the frame creates its action while loading this table.
// Ctrl+S is absent here, as is the file menu.
constexpr ACCEL_ENTRY kInPlaceKeys[] = {
    {"Ctrl+A", ID_EDIT_SELECT_ALL}, {"Ctrl+C", ID_EDIT_COPY}, {"Ctrl+V", ID_EDIT_PASTE},
    {"Del", ID_EDIT_CLEAR},         {"Esc", ID_CANCEL_EDIT_SRVR}, {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+Y", ID_EDIT_REDO},       {"Ctrl+Z", ID_EDIT_UNDO},
};

// Ctrl+P, F6 and Shift+F6 have no row in the embedded menu and exist as shortcuts only. Ctrl+S
// shares its id with the 更新 row, so key and menu run one command.
constexpr ACCEL_ENTRY kEmbeddedKeys[] = {
    {"Ctrl+A", ID_EDIT_SELECT_ALL}, {"Ctrl+C", ID_EDIT_COPY},  {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+S", ID_FILE_UPDATE},     {"Ctrl+V", ID_EDIT_PASTE}, {"Del", ID_EDIT_CLEAR},
    {"F6", ID_NEXT_PANE},           {"Shift+F6", ID_PREV_PANE}, {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+Y", ID_EDIT_REDO},       {"Ctrl+Z", ID_EDIT_UNDO},
};

// The 0 entries divide the groups of buttons and name no command.
constexpr RESOURCE_ID kInPlaceBar[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_EDIT_UNDO, ID_EDIT_REDO, 0,
                                       ID_HELP_INDEX};
// The new, open and save ids appear in neither menu, so these buttons are what creates their
// actions. The save button's id differs from the one behind Ctrl+S, which is ID_FILE_UPDATE.
constexpr RESOURCE_ID kStandardBar[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY,
                                        ID_EDIT_PASTE, 0, ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_HELP_INDEX};
// The underline, strike-out, border, hatch and text colour commands open palettes, and the frame
// looks up the button by the same id to place the palette beneath it.
constexpr RESOURCE_ID kFormatBar[] = {ID_FONT_NAME,        ID_FONT_SIZE,     0,
                                      ID_FORMAT_BOLD,      ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE,
                                      ID_FORMAT_STRIKEOUT, 0,                ID_FORMAT_BORDER,
                                      ID_FORMAT_HATCH_MENU, ID_FORMAT_TEXT_COLOR_MENU, 0,
                                      ID_INSERT_KASEN_RENBAN, ID_INSERT_GAIJI_PALETTE};
// The shorter set for in-place editing: italic, strike-out, border, hatch and text colour are left
// out.
constexpr RESOURCE_ID kInPlaceFormatBar[] = {ID_FONT_NAME,        ID_FONT_SIZE, 0, ID_FORMAT_BOLD, ID_FORMAT_UNDERLINE, 0,
                                             ID_INSERT_KASEN_RENBAN, ID_INSERT_GAIJI_PALETTE};

}  // namespace

// The spans point into constant arrays that last as long as the program, so callers may keep them.
std::span<const MENU_ITEM> FindMenu(RESOURCE_ID nIDMenu) {
  if (nIDMenu == IDR_SRVR_INPLACE) return kInPlaceMenu;
  if (nIDMenu == IDR_SRVR_EMBEDDED) return kEmbeddedMenu;
  return {};
}

// Takes the same ids as FindMenu, because the frame passes one id for both its menu and its keys.
// A new window kind needs an entry in each function.
std::span<const ACCEL_ENTRY> FindAccelerators(RESOURCE_ID nIDTable) {
  if (nIDTable == IDR_SRVR_INPLACE) return kInPlaceKeys;
  if (nIDTable == IDR_SRVR_EMBEDDED) return kEmbeddedKeys;
  return {};
}

std::span<const RESOURCE_ID> FindToolBar(RESOURCE_ID nIDToolBar) {
  switch (nIDToolBar) {
    // IDR_SRVR_INPLACE names three things: this bar, the in-place menu and its keys. The function
    // searched decides which one is meant.
    case IDR_SRVR_INPLACE: return kInPlaceBar;
    case IDR_ORVIK_TOOLBAR: return kStandardBar;
    case IDR_ORVIK_FORMATBAR: return kFormatBar;
    case IDR_ORVIK_IPFORMATBAR: return kInPlaceFormatBar;
    default: return {};
  }
}

QString ToolTip(RESOURCE_ID nID) {
  switch (nID) {
    case ID_FORMAT_TEXT_COLOR_MENU: return QStringLiteral("色");
    case ID_FORMAT_BORDER: return QStringLiteral("囲み線");
    case ID_FORMAT_HATCH_MENU: return QStringLiteral("網掛け");
    case ID_INSERT_KASEN_RENBAN: return QStringLiteral("下線連番");
    case ID_INSERT_GAIJI_PALETTE: return QStringLiteral("外字パレット");
    // With an empty tip Qt shows the action's text instead, so a command with a menu row needs an
    // entry only when the tip is to differ, as 下線連番 does from the menu's 下線連番挿入.
    default: return {};
  }
}

}  // namespace orvik
