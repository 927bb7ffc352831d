/*
 * Turns an error code into the text shown to the user. The code is the index into the message
 * table, so the table must keep the order of PatchError::Code.
 */
#include "patcher/PatchError.h"

#include <array>

namespace {

// Error 2 takes the minimum version as its one argument.
constexpr std::array<const char*, 9> kMessages = {
    "製品がインストールされていません。",
    "製品のバージョンが取得できません。",
    "製品のバージョンが不正です。\nこの修正プログラムは，バージョン %1 以上の製品が対象となります。",
    "リソースファイルが見つかりません。",
    "リソースの読み込みに失敗しました。",
    "ファイルの作成に失敗しました。\n管理者権限を持つユーザーで実行してください。",
    "ファイルの書き込みに失敗しました。\n",
    "管理者権限を持つユーザーで実行してください。",
    "予期しないエラーが発生しました。",
};

QString HundredthsText(int nHundredths) {
  // The padding matters: 205 becomes "2.05", where a plain %d would give "2.5".
  return QString::asprintf("%d.%02d", nHundredths / 100, nHundredths % 100);
}

}  // namespace

QString PatchError::Message() const {
  int code = m_nCode >= 0 && m_nCode < int(kMessages.size()) ? m_nCode : UNEXPECTED;
  QString text = QString::fromUtf8(kMessages[size_t(code)]);
  return code == VERSION_TOO_OLD ? text.arg(HundredthsText(m_nArgument)) : text;
}
