/*
 * Keeps the program's texts in one constant table and finds them by resource id with a search from
 * the front. A text may hold several parts separated by "\n"; the lookup returns it unsplit, so
 * taking it apart is left to the caller. The views point at literals and stay valid for the whole
 * run.
 */
#include "resources/StringTable.h"

namespace {

// One id with its text. The view takes its length from the literal up to the first NUL, so a text
// cannot hold a NUL inside.
struct STRING_ENTRY {
  RESOURCE_ID nID;
  std::u16string_view text;
};

// The entries need no sorting, but the first of two with the same id would hide the second. The
// IDR_MAINFRAME text has seven parts, the second of them empty; its "\n" must stay, or every later
// part moves up one place. %1 and %2 are places for values, and the lookup leaves them as they
// are.
constexpr STRING_ENTRY kStrings[] = {
    {IDR_MAINFRAME,
     u"Vantorel - ミルディア\n\nVantorel - ミルディア\nプリントファイル(*.qvp)\n.qvp\nVorel.Document\nVorel Document"},
    {ID_FILE_NEW, u"新しいプリントを作成します。\n新規作成"},
    {ID_FILE_OPEN, u"既存のプリントを開きます。\n開く"},
    {ID_FILE_SAVE, u"開いているプリントを上書きして保存します。\n上書き保存"},
    {ID_FILE_SAVE_AS, u"プリントに名前を付けて保存します。\n名前を付けて保存"},
    {ID_FILE_PRINT_SETUP, u"プリンタと印刷のオプションを変更します。\nプリンタの設定"},
    {ID_FILE_MRU_FILE1, u"このプリントを開きます。"},
    {ID_EDIT_UNDO, u"直前に行った動作を元に戻す\n元に戻す"},
    {ID_EDIT_REDO, u"直前に行った動作をやり直す\nやり直し"},
    {ID_APP_ABOUT, u"プログラムの情報、バージョン、著作権を表示します。\nバージョン情報"},
    {ID_APP_EXIT, u"アプリケーションを終了します。プリントを保存するかどうかを尋ねます。\n終了"},
    {ID_HELP_INDEX, u"ヘルプの目次を開きます。\nヘルプ"},
    {ID_INDICATOR_PAGE, u"000ページ"},
    {ID_INDICATOR_KANA, u"ｶﾅ"},
    {ID_INDICATOR_CAPS, u"CAP"},
    {ID_INDICATOR_NUM, u"NUM"},
    {ID_INDICATOR_SCRL, u"SCRL"},
    {AFX_IDP_PARSE_INT, u"整数を入力してください。"},
    {AFX_IDP_PARSE_INT_RANGE, u"%1 から %2 の範囲の整数を入力してください。"},
    {IDS_FONT_DEFAULTS, u"フォント既定値"},
    {IDS_FONT, u"フォント"},
    {ID_TEXT_COLOR_BLACK, u"Black"},
    {ID_TEXT_COLOR_SILVER, u"Silver"},
    {ID_TEXT_COLOR_GRAY, u"Gray"},
    {ID_TEXT_COLOR_WHITE, u"White"},
    {ID_TEXT_COLOR_MAROON, u"Maroon"},
    {ID_TEXT_COLOR_RED, u"Red"},
    {ID_TEXT_COLOR_PURPLE, u"Purple"},
    {ID_TEXT_COLOR_FUCHSIA, u"Fuchsia"},
    {ID_TEXT_COLOR_GREEN, u"Green"},
    {ID_TEXT_COLOR_LIME, u"Lime"},
    {ID_TEXT_COLOR_OLIVE, u"Olive"},
    {ID_TEXT_COLOR_YELLOW, u"Yellow"},
    {ID_TEXT_COLOR_NAVY, u"Navy"},
    {ID_TEXT_COLOR_BLUE, u"Blue"},
    {ID_TEXT_COLOR_TEAL, u"Teal"},
    {ID_TEXT_COLOR_AQUA, u"Aqua"},
    {ID_BACK_COLOR_BLACK, u"黒"},
    {ID_BACK_COLOR_SILVER, u"銀色"},
    {ID_BACK_COLOR_GRAY, u"灰色"},
    {ID_BACK_COLOR_WHITE, u"白"},
    {ID_BACK_COLOR_MAROON, u"栗色"},
    {ID_BACK_COLOR_RED, u"赤"},
    {ID_BACK_COLOR_PURPLE, u"紫"},
    {ID_BACK_COLOR_FUCHSIA, u"フクシャ色"},
    {ID_BACK_COLOR_GREEN, u"緑"},
    {ID_BACK_COLOR_LIME, u"ライム色"},
    {ID_BACK_COLOR_OLIVE, u"オリーブ色"},
    {ID_BACK_COLOR_YELLOW, u"黄"},
    {ID_BACK_COLOR_NAVY, u"ネイビー"},
    {ID_BACK_COLOR_BLUE, u"青"},
    {ID_BACK_COLOR_TEAL, u"鴨色"},
    {ID_BACK_COLOR_AQUA, u"水色"},
    {ID_HATCH_FALLING, u"45度右下がり"},
    {ID_HATCH_CROSS, u"水平と垂直のクロス"},
    {ID_HATCH_DIAGONAL_CROSS, u"45度のクロス"},
    {ID_HATCH_RISING, u"45度右上がり"},
    {ID_HATCH_HORIZONTAL, u"水平"},
    {ID_HATCH_VERTICAL, u"垂直"},
    {ID_HATCH_NONE, u"なし"},
    {ID_UNDERLINE_SINGLE, u"一重線"},
    {ID_UNDERLINE_DOUBLE, u"二重線"},
    {ID_UNDERLINE_THICK, u"太線"},
    {ID_UNDERLINE_DASHED, u"破線"},
    {ID_UNDERLINE_DOTTED, u"点線"},
    {ID_UNDERLINE_DASHDOT, u"一点鎖線"},
    {ID_UNDERLINE_DASHDOTDOT, u"二点鎖線"},
    {ID_UNDERLINE_WAVE, u"波線"},
    {ID_UNDERLINE_NONE, u"下線なし"},
    {ID_STRIKEOUT_SINGLE, u"一重線"},
    {ID_STRIKEOUT_DOUBLE, u"二重線"},
    {ID_STRIKEOUT_THICK, u"太線"},
    {ID_STRIKEOUT_DASHED, u"破線"},
    {ID_STRIKEOUT_DOTTED, u"点線"},
    {ID_STRIKEOUT_DASHDOT, u"一点鎖線"},
    {ID_STRIKEOUT_DASHDOTDOT, u"二点差線"},
    {ID_STRIKEOUT_WAVE, u"波線"},
    {ID_STRIKEOUT_NONE, u"打消線なし"},
    {ID_FRAMELINE_SINGLE, u"一重線"},
    {ID_FRAMELINE_DOUBLE, u"二重線"},
    {ID_FRAMELINE_THICK, u"太線"},
    {ID_FRAMELINE_DASHED, u"破線"},
    {ID_FRAMELINE_DOTTED, u"点線"},
    {ID_FRAMELINE_DASHDOT, u"一点鎖線"},
    {ID_FRAMELINE_DASHDOTDOT, u"二点鎖線"},
    {ID_FRAMELINE_NONE, u"枠線なし"},
    {AFX_IDS_IDLEMESSAGE, u"レディ"},
    {AFX_IDS_OPENFILE, u"開く"},
    {AFX_IDS_SAVEFILE, u"名前を付けて保存"},
    {AFX_IDS_ALLFILTER, u"すべてのファイル (*.*)"},
    {AFX_IDS_UNSUPPORTED_WINDOWS, u"アプリケーションは、このバージョンの Windows には対応していません。"},
};

}  // namespace

// The table is tried first, so a recent file given its own entry would use that instead of the
// shared text. Id 57620 has none: it lies above 57616 and not above 57631, so the function calls
// itself once with 57616 and returns that entry's text. The lower bound is strict, so the second
// call cannot recurse again, even if that entry were removed. The upper bound matters because the
// next id, 57632, is ID_EDIT_CLEAR.
std::u16string_view FindResourceString(RESOURCE_ID nID) {
  for (const STRING_ENTRY& entry : kStrings) {
    if (entry.nID == nID) return entry.text;
  }
  // The recent files share the first one's text.
  if (nID > ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16) return FindResourceString(ID_FILE_MRU_FILE1);
  return {};
}
