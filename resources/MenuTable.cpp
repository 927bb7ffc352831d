#include "resources/MenuTable.h"

namespace {

constexpr MENU_ITEM Item(RESOURCE_ID nID, const char16_t* text) { return {MENU_ITEM::Command, nID, text}; }
constexpr MENU_ITEM Popup(const char16_t* text) { return {MENU_ITEM::Popup, 0, text}; }
constexpr MENU_ITEM kSeparator{MENU_ITEM::Separator, 0, nullptr};
constexpr MENU_ITEM kEndPopup{MENU_ITEM::EndPopup, 0, nullptr};

constexpr MENU_ITEM kMainMenu[] = {
    Popup(u"ファイル(&F)"),
    Item(ID_FILE_NEW, u"新規作成(&N)\tCtrl+N"),
    Item(ID_FILE_OPEN, u"開く(&O)...\tCtrl+O"),
    Item(ID_FILE_SAVE, u"上書き保存(&S)\tCtrl+S"),
    Item(ID_FILE_SAVE_AS, u"名前を付けて保存(&A)..."),
    kSeparator,
    Item(ID_FILE_PAGE_SETUP, u"ページ設定(&U)..."),
    Item(ID_FILE_PRINT, u"印刷(&P)...\tCtrl+P"),
    Item(ID_FILE_PRINT_PREVIEW, u"印刷プレビュー(&V)"),
    Item(ID_FILE_PRINT_SETUP, u"プリンタの設定(&R)..."),
    kSeparator,
    Item(ID_FILE_MRU_FILE1, u"最近使用したﾌｧｲﾙ"),
    kSeparator,
    Item(ID_APP_EXIT, u"終了(&X)"),
    kEndPopup,
    Popup(u"編集(&E)"),
    Item(ID_EDIT_UNDO, u"元に戻す(&U)\tCtrl+Z"),
    Item(ID_EDIT_REDO, u"やり直し(&R)\tCtrl+Y"),
    kSeparator,
    Item(ID_EDIT_CLEAR, u"クリア(&A)\tDel"),
    Item(ID_EDIT_CUT, u"切り取り(&T)\tCtrl+X"),
    Item(ID_EDIT_COPY, u"コピー(&C)\tCtrl+C"),
    Item(ID_EDIT_PASTE, u"貼り付け(&P)\tCtrl+V"),
    Popup(u"標準コピー"),
    Item(ID_EDIT_TEXT_COPY, u"テキスト標準コピー"),
    Item(ID_EDIT_OBJECT_COPY, u"オブジェクト標準コピー"),
    kEndPopup,
    Item(ID_EDIT_SELECT_ALL, u"すべて選択(&L)\tCtrl+A"),
    kEndPopup,
    Popup(u"表示(&V)"),
    Item(ID_VIEW_LINE_ENDS, u"改行文字"),
    Item(ID_VIEW_ZOOM, u"表示倍率..."),
    kEndPopup,
    Popup(u"挿入(&I)"),
    Item(ID_INSERT_GAIJI_PALETTE, u"文字パレット(&C)"),
    Popup(u"画像ファイル"),
    Item(ID_INSERT_INLINE_IMAGE, u"行内挿入..."),
    Item(ID_INSERT_FLOAT_IMAGE, u"挿入..."),
    kEndPopup,
    Item(ID_INSERT_TEXT_BOX, u"テキストボックス"),
    Item(ID_INSERT_TABLE, u"表組み　挿入..."),
    kEndPopup,
    Popup(u"レイアウト(&L)"),
    Item(ID_SET_POINTS, u"配点　設定..."),
    Item(ID_LAYOUT_COLUMNS, u"段組..."),
    Item(ID_LAYOUT_ANSWER_SHEET, u"別紙解答..."),
    Item(ID_LAYOUT_CHAR_SPACING, u"文字間隔..."),
    Item(ID_LAYOUT_LINE_SPACING, u"行間隔..."),
    Item(ID_LAYOUT_ANSWER_DISPLAY, u"解答・解説　表示・非表示..."),
    Item(ID_LAYOUT_KIMEIRAN_PAGES, u"記名欄..."),
    kEndPopup,
    Popup(u"問題(&T)"),
    Item(ID_QUESTION_SEARCH, u"問題追加・再検索"),
    kEndPopup,
    Popup(u"ヘルプ(&H)"),
    Item(ID_HELP_INDEX, u"ミルディアのヘルプ(&H)"),
    kSeparator,
    Item(ID_APP_ABOUT, u"バージョン情報(&A)..."),
    kEndPopup,
};

constexpr ACCEL_ENTRY kMainAccelerators[] = {
    {"Ctrl+N", ID_FILE_NEW}, {"Ctrl+O", ID_FILE_OPEN}, {"Ctrl+S", ID_FILE_SAVE}, {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+Y", ID_EDIT_REDO}, {"Ctrl+Z", ID_EDIT_UNDO}, {"Del", ID_EDIT_CLEAR},
    {"Ctrl+C", ID_EDIT_COPY}, {"Ctrl+X", ID_EDIT_CUT}, {"Ctrl+V", ID_EDIT_PASTE}, {"Ctrl+A", ID_EDIT_SELECT_ALL},
};


// Context menus: each holds one popup, whose items the view shows.
constexpr MENU_ITEM kTextMenu[] = {
    Popup(u"右クリック"),
    Item(ID_EDIT_CUT, u"切り取り(&T)"),
    Item(ID_EDIT_COPY, u"コピー(&C)"),
    Item(ID_EDIT_PASTE, u"貼り付け(&P)"),
    kSeparator,
    Item(ID_MOVE_QUESTION_BEFORE, u"問題を前に"),
    Item(ID_MOVE_QUESTION_AFTER, u"問題を後に"),
    kSeparator,
    Item(ID_FIELD_SIZE_MODE, u"フィールドサイズ変更"),
    Item(ID_IMAGE_SIZE_MODE, u"画像サイズ変更"),
    kSeparator,
    Item(ID_RELEASE_CYUKAI, u"文中解答解除"),
    kSeparator,
    Item(ID_INSERT_KASEN_RENBAN, u"下線連番挿入"),
    Item(ID_KASEN_RENBAN_SETTINGS_POPUP, u"下線連番設定..."),
    Item(ID_REMOVE_KASEN_RENBAN, u"下線連番解除"),
    kSeparator,
    Item(ID_FURIGANA, u"ふりがな"),
    Item(ID_DELETE_FURIGANA, u"ふりがな削除"),
    kSeparator,
    Item(ID_FORMAT_FONT, u"フォント..."),
    kEndPopup,
};

constexpr MENU_ITEM kFloatMenu[] = {
    Popup(u"右クリック"),
    Item(ID_EDIT_CUT, u"切り取り(&T)"),
    Item(ID_EDIT_COPY, u"コピー(&C)"),
    Item(ID_EDIT_PASTE, u"貼り付け(&P)"),
    kSeparator,
    Item(ID_FLOAT_LEFT, u"左に"),
    Item(ID_FLOAT_RIGHT, u"右に"),
    kSeparator,
    Item(ID_IMAGE_SIZE_MODE, u"画像サイズ変更"),
    kEndPopup,
};

constexpr MENU_ITEM kTextBoxMenu[] = {
    Popup(u"右クリック"),
    Item(ID_EDIT_CUT, u"切り取り(&T)"),
    Item(ID_EDIT_COPY, u"コピー(&C)"),
    Item(ID_EDIT_PASTE, u"貼り付け(&P)"),
    kSeparator,
    Item(ID_DELETE_TEXT_BOX, u"フィールド削除"),
    kEndPopup,
};

constexpr MENU_ITEM kKimeiranMenu[] = {
    Popup(u"記名欄右クリック"),
    Item(ID_EDIT_KIMEIRAN, u"記名欄編集"),
    kEndPopup,
};

constexpr MENU_ITEM kPageBreakMenu[] = {
    Popup(u"右クリック"),
    Item(ID_DELETE_PAGEBREAK, u"改ページ削除"),
    kEndPopup,
};

constexpr MENU_ITEM kKanbunMenu[] = {
    Popup(u"右クリック"),
    Item(ID_EDIT_CUT, u"切り取り(&T)"),
    Item(ID_EDIT_COPY, u"コピー(&C)"),
    Item(ID_EDIT_PASTE, u"貼り付け(&P)"),
    kSeparator,
    Item(ID_KUNTEN_FRAME, u"訓点枠表示..."),
    kSeparator,
    Item(ID_ERASE_RIGHT_KANA, u"かな（右）消去"),
    Item(ID_ERASE_LEFT_KANA, u"かな（左）消去"),
    Item(ID_ERASE_KANA_KAERITEN, u"かな・返り点消去"),
    Item(ID_ERASE_PUNCTUATION, u"句読点消去"),
    Item(ID_ERASE_KAERITEN, u"返り点消去"),
    Item(ID_ERASE_BRACKETS, u"括弧消去"),
    Item(ID_ERASE_ALL_KUNTEN, u"訓点　全消去"),
    kSeparator,
    Item(ID_INSERT_KASEN_RENBAN, u"下線連番挿入"),
    Item(ID_KASEN_RENBAN_SETTINGS_POPUP, u"下線連番設定..."),
    Item(ID_REMOVE_KASEN_RENBAN, u"下線連番解除"),
    kEndPopup,
};

constexpr MENU_ITEM kKuntenPaneMenu[] = {
    Popup(u"右クリック"),
    Item(ID_EDIT_CUT, u"切り取り(&T)\tCtrl+X"),
    Item(ID_EDIT_COPY, u"コピー(&C)\tCtrl+C"),
    Item(ID_EDIT_PASTE, u"貼り付け(&P)\tCtrl+V"),
    kEndPopup,
};

}  // namespace

std::span<const MENU_ITEM> FindMenu(RESOURCE_ID nIDMenu) {
  if (nIDMenu == IDR_MAINFRAME) return kMainMenu;
  switch (nIDMenu) {
    case IDR_MENU_TEXT: return kTextMenu;
    case IDR_MENU_FLOAT: return kFloatMenu;
    case IDR_MENU_TEXTBOX: return kTextBoxMenu;
    case IDR_MENU_KIMEIRAN: return kKimeiranMenu;
    case IDR_MENU_PAGEBREAK: return kPageBreakMenu;
    case IDR_MENU_KANBUN: return kKanbunMenu;
    case IDR_MENU_KUNTEN_PANE: return kKuntenPaneMenu;
    default: break;
  }
  return {};
}

const char16_t* FindMenuItemText(RESOURCE_ID nIDMenu, RESOURCE_ID nIDCommand) {
  for (const MENU_ITEM& item : FindMenu(nIDMenu)) {
    if (item.kind == MENU_ITEM::Command && item.nID == nIDCommand) return item.text;
  }
  return nullptr;
}

std::span<const ACCEL_ENTRY> FindAccelerators(RESOURCE_ID nIDTable) {
  if (nIDTable == IDR_MAINFRAME) return kMainAccelerators;
  return {};
}
