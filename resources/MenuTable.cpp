/*
 * Holds the menus as flat constant lists, with the accelerator keys in a table of their own, and
 * looks both up by resource id. A popup entry opens a submenu and its matching end entry closes
 * it, so nesting exists only in the order of the entries, and a reader has to walk a list from the
 * front and keep track of the depth. The main menu is a row of popups, at most two levels deep.
 * The lookups hand out views of these constants, which last as long as the program, so a caller
 * has nothing to free.
 */
#include "resources/MenuTable.h"

namespace {

// The text is kept as a bare pointer, so it has to be a literal or something else that outlives
// the table. In it "&" marks the mnemonic letter, and "\t" parts the label from the key shown
// beside it.
constexpr MENU_ITEM Item(RESOURCE_ID nID, const char16_t* text) { return {MENU_ITEM::Command, nID, text}; }
// The id is 0 because a popup runs no command; its place in the list decides which items belong to
// it.
constexpr MENU_ITEM Popup(const char16_t* text) { return {MENU_ITEM::Popup, 0, text}; }
// The text is null here and in kEndPopup, so check an entry's kind before reading its text.
constexpr MENU_ITEM kSeparator{MENU_ITEM::Separator, 0, nullptr};
// Closes the innermost popup still open. Each Popup needs exactly one: with one missing, the
// popups that follow would nest inside the one left open.
constexpr MENU_ITEM kEndPopup{MENU_ITEM::EndPopup, 0, nullptr};

// Ids that no name above covers yet are written as numbers.
constexpr MENU_ITEM kMainMenu[] = {
    Popup(u"ファイル(&F)"),
    Item(ID_FILE_NEW, u"新規作成(&N)\tCtrl+N"),
    Item(ID_FILE_OPEN, u"開く(&O)...\tCtrl+O"),
    Item(ID_FILE_SAVE, u"上書き保存(&S)\tCtrl+S"),
    Item(ID_FILE_SAVE_AS, u"名前を付けて保存(&A)..."),
    Popup(u"その他の形式で保存"),
    Item(ID_FILE_SAVE_HTML, u"HTML形式で保存(&G)..."),
    Item(ID_FILE_SAVE_WORD, u"Word形式で保存..."),
    Item(ID_FILE_SAVE_TARO, u"一太郎形式で保存..."),
    kEndPopup,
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
    Item(57640, u"繰り返し"),
    kSeparator,
    Item(ID_EDIT_CUT, u"切り取り(&T)\tCtrl+X"),
    Item(ID_EDIT_COPY, u"コピー(&C)\tCtrl+C"),
    Item(ID_EDIT_PASTE, u"貼り付け(&P)\tCtrl+V"),
    Popup(u"標準コピー"),
    Item(ID_EDIT_TEXT_COPY, u"テキスト標準コピー"),
    Item(ID_EDIT_OBJECT_COPY, u"オブジェクト標準コピー"),
    kEndPopup,
    kSeparator,
    Item(ID_EDIT_CLEAR, u"クリア(&A)\tDel"),
    Item(ID_EDIT_SELECT_ALL, u"すべて選択(&L)\tCtrl+A"),
    kSeparator,
    Item(ID_OLE_VERB_FIRST, u"オブジェクト(&O)"),
    kEndPopup,
    Popup(u"表示(&V)"),
    Item(ID_VIEW_ZOOM, u"表示倍率..."),
    Item(ID_VIEW_LINE_ENDS, u"改行文字"),
    kSeparator,
    Popup(u"ツールバー"),
    Item(AFX_IDW_TOOLBAR, u"標準(&T)"),
    Item(ID_VIEW_FORMATBAR, u"書式ﾊﾞｰ(&F)"),
    Item(ID_VIEW_QUESTIONBAR, u"フィールド(&F)"),
    Item(ID_VIEW_MATHBAR, u"数式(&M)"),
    Item(AFX_IDW_STATUS_BAR, u"ステータスバー(&S)"),
    Item(ID_VIEW_RULER, u"ルーラー(&R)"),
    kEndPopup,
    kEndPopup,
    Popup(u"問題(&T)"),
    Item(ID_QUESTION_SEARCH, u"問題追加・再検索"),
    Item(32885, u"問題データ登録"),
    kSeparator,
    Item(ID_INSERT_MAJOR_QUESTION, u"新規大問挿入"),
    Item(ID_INSERT_MINOR_QUESTION, u"新規小問挿入"),
    kSeparator,
    Item(ID_MOVE_QUESTION_BEFORE, u"問題を前に"),
    Item(ID_MOVE_QUESTION_AFTER, u"問題を後に"),
    kSeparator,
    Item(ID_DELETE_MAJOR_QUESTION, u"大問削除"),
    Item(ID_DELETE_MINOR_QUESTION, u"小問削除"),
    kEndPopup,
    Popup(u"レイアウト(&L)"),
    Item(ID_FILE_PAGE_SETUP, u"用紙設定..."),
    Item(ID_LAYOUT_ANSWER_SHEET, u"別紙解答..."),
    Item(ID_LAYOUT_COLUMNS, u"段組..."),
    Item(ID_LAYOUT_CHAR_SPACING, u"文字間隔..."),
    Item(ID_LAYOUT_LINE_SPACING, u"行間隔..."),
    kSeparator,
    Item(ID_LAYOUT_KIMEIRAN_PAGES, u"記名欄..."),
    Item(ID_SET_POINTS, u"配点　設定..."),
    kSeparator,
    Item(ID_LAYOUT_ANSWER_DISPLAY, u"解答・解説　表示・非表示..."),
    Item(ID_VIEW_CYUKAI, u"文中解答　表示・非表示"),
    kEndPopup,
    Popup(u"挿入(&I)"),
    Item(ID_INSERT_GAIJI_PALETTE, u"文字パレット(&C)"),
    Item(ID_INSERT_CHARMAP, u"文字コード表"),
    kSeparator,
    Item(ID_INSERT_TEXT_BOX, u"テキストボックス"),
    Item(32904, u"改ページ"),
    kSeparator,
    Popup(u"図形・グラフ"),
    Item(32877, u"挿入"),
    Item(32856, u"行内挿入"),
    kEndPopup,
    Popup(u"画像ファイル"),
    Item(ID_INSERT_FLOAT_IMAGE, u"挿入..."),
    Item(ID_INSERT_INLINE_IMAGE, u"行内挿入..."),
    kEndPopup,
    Popup(u"オブジェクト"),
    Item(32878, u"挿入..."),
    Item(57856, u"行内挿入..."),
    kEndPopup,
    kSeparator,
    Item(ID_INSERT_TABLE, u"表組み　挿入..."),
    kSeparator,
    Item(ID_INSERT_DMONNO, u"大問番号　挿入"),
    Item(ID_INSERT_MONNO, u"小問番号　挿入"),
    kSeparator,
    Item(ID_INSERT_FORMULA_MODE, u"数式　（開始・終了）"),
    kSeparator,
    Item(ID_INSERT_CYUKAI, u"文中解答　（開始・終了）"),
    Item(ID_RELEASE_CYUKAI, u"文中解答解除"),
    kEndPopup,
    Popup(u"書式(&O)"),
    Item(ID_FORMAT_BULLET, u"箇条書き"),
    Item(32910, u"タブ..."),
    Item(ID_FORMAT_FONT_DEFAULT, u"フォント既定値..."),
    Popup(u"行内配置"),
    Item(ID_ALIGN_LEFT, u"左寄せ"),
    Item(ID_ALIGN_CENTER, u"中央寄せ"),
    Item(ID_ALIGN_RIGHT, u"右寄せ"),
    Item(ID_ALIGN_DISTRIBUTE, u"均等割付"),
    Item(ID_ALIGN_JUSTIFY, u"両端揃え"),
    kEndPopup,
    kSeparator,
    Item(ID_TABLE_FORMAT, u"表書式..."),
    Item(ID_QUESTION_NUMBER_FORMAT, u"問番号書式..."),
    kSeparator,
    Item(ID_INSERT_KASEN_RENBAN, u"下線連番挿入"),
    Item(32993, u"下線連番設定..."),
    Item(ID_REMOVE_KASEN_RENBAN, u"下線連番解除"),
    kSeparator,
    Item(ID_FURIGANA, u"ふりがな"),
    Item(ID_DELETE_FURIGANA, u"ふりがな削除"),
    kSeparator,
    Item(ID_CONVERT_TO_CYUKAI, u"（　）変換"),
    kEndPopup,
    Popup(u"訓点(&K)"),
    Item(32935, u"訓点枠設定..."),
    Item(32976, u"訓点枠　削除"),
    kSeparator,
    Item(ID_ERASE_RIGHT_KANA, u"かな（右）消去"),
    Item(ID_ERASE_LEFT_KANA, u"かな（左）消去"),
    Item(ID_ERASE_KANA_KAERITEN, u"かな・返り点消去"),
    Item(ID_ERASE_KAERITEN, u"返り点消去"),
    Item(ID_ERASE_PUNCTUATION, u"句読点消去"),
    Item(ID_ERASE_BRACKETS, u"括弧消去"),
    kSeparator,
    Item(ID_ERASE_ALL_KUNTEN, u"訓点　全消去"),
    kEndPopup,
    Popup(u"ヘルプ(&H)"),
    Item(ID_HELP_INDEX, u"ミルディアのヘルプ(&H)"),
    kSeparator,
    Item(ID_APP_ABOUT, u"バージョン情報(&A)..."),
    kEndPopup,
};

// The key texts after "\t" in the main menu are labels only, and these entries hold the bindings.
// A changed shortcut therefore needs both edited: Ctrl+N stands here and in the text of
// ID_FILE_NEW. Some keys, such as Alt+M and F6, are bound here without being shown in the menu.
constexpr ACCEL_ENTRY kMainAccelerators[] = {
    {"Ctrl+A", ID_EDIT_SELECT_ALL}, {"Ctrl+C", ID_EDIT_COPY}, {"Alt+M", ID_INSERT_FORMULA_MODE},
    {"Ctrl+N", ID_FILE_NEW},        {"Ctrl+O", ID_FILE_OPEN}, {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+S", ID_FILE_SAVE},       {"Ctrl+V", ID_EDIT_PASTE}, {"Del", ID_EDIT_CLEAR},
    {"Esc", ID_CANCEL_EDIT},        {"F1", ID_HELP},          {"Shift+F1", ID_CONTEXT_HELP},
    {"F6", ID_NEXT_PANE},           {"Shift+F6", ID_PREV_PANE}, {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+Y", ID_EDIT_REDO},       {"Ctrl+Z", ID_EDIT_UNDO},
};

// "その他の形式で保存", dropped down under its button.
constexpr MENU_ITEM kSaveOtherMenu[] = {
    Popup(u"その他の形式で保存"),
    Item(ID_FILE_SAVE_HTML, u"HTML形式で保存(&G)..."),
    Item(ID_FILE_SAVE_WORD, u"Word形式で保存..."),
    Item(ID_FILE_SAVE_TARO, u"一太郎形式で保存..."),
    kEndPopup,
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

// Left and right movement is offered in this menu alone, while the image size command is shared
// with kTextMenu under the same id.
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

// The last command is ID_DELETE_TEXT_BOX, though its label speaks of a field.
constexpr MENU_ITEM kTextBoxMenu[] = {
    Popup(u"右クリック"),
    Item(ID_EDIT_CUT, u"切り取り(&T)"),
    Item(ID_EDIT_COPY, u"コピー(&C)"),
    Item(ID_EDIT_PASTE, u"貼り付け(&P)"),
    kSeparator,
    Item(ID_DELETE_TEXT_BOX, u"フィールド削除"),
    kEndPopup,
};

// Even a menu of one command is wrapped in a popup, so it has the same shape as the longer context
// menus.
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

// The erase commands share their ids with the main menu but stand in another order, punctuation
// before return marks here and after them there. Find an item by its id, not by its position.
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

// The one context menu whose labels carry key texts, so the same command can have a different text
// in each menu: ID_EDIT_CUT ends in "\tCtrl+X" here and has no key part in kTextMenu.
constexpr MENU_ITEM kKuntenPaneMenu[] = {
    Popup(u"右クリック"),
    Item(ID_EDIT_CUT, u"切り取り(&T)\tCtrl+X"),
    Item(ID_EDIT_COPY, u"コピー(&C)\tCtrl+C"),
    Item(ID_EDIT_PASTE, u"貼り付け(&P)\tCtrl+V"),
    kEndPopup,
};

}  // namespace

// The span points straight into the constant arrays above, so it stays valid after the call and
// its length follows the array when items are added. A new context menu needs both its array and a
// case here.
std::span<const MENU_ITEM> FindMenu(RESOURCE_ID nIDMenu) {
  // The same id, 128, also selects the main accelerator table in FindAccelerators.
  if (nIDMenu == IDR_MAINFRAME) return kMainMenu;
  switch (nIDMenu) {
    case IDR_MENU_TEXT: return kTextMenu;
    case IDR_MENU_FLOAT: return kFloatMenu;
    case IDR_MENU_TEXTBOX: return kTextBoxMenu;
    case IDR_MENU_KIMEIRAN: return kKimeiranMenu;
    case IDR_MENU_PAGEBREAK: return kPageBreakMenu;
    case IDR_MENU_KANBUN: return kKanbunMenu;
    case IDR_MENU_KUNTEN_PANE: return kKuntenPaneMenu;
    case IDR_MENU_SAVE_OTHER: return kSaveOtherMenu;
    default: break;
  }
  // An unknown id gives an empty span, so a caller's loop simply does not run.
  return {};
}

// Scans the list in order through all nesting levels and answers the first match.
// ID_FILE_PAGE_SETUP stands twice in the main menu, under the file popup and again under the
// layout popup, so the file popup's text is the one returned. The text comes back whole, with "&"
// and any key part: ID_FILE_NEW in the main menu gives its label followed by "\tCtrl+N".
const char16_t* FindMenuItemText(RESOURCE_ID nIDMenu, RESOURCE_ID nIDCommand) {
  for (const MENU_ITEM& item : FindMenu(nIDMenu)) {
    // Popups and separators carry id 0, so without the check of the kind a search for 0 would
    // answer the first popup's title.
    if (item.kind == MENU_ITEM::Command && item.nID == nIDCommand) return item.text;
  }
  // Reached for an unknown menu too, since its span is empty.
  return nullptr;
}

// The main frame has the only table; another id, such as IDR_CNTR_INPLACE (6), gets an empty span.
std::span<const ACCEL_ENTRY> FindAccelerators(RESOURCE_ID nIDTable) {
  if (nIDTable == IDR_MAINFRAME) return kMainAccelerators;
  return {};
}
