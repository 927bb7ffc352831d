/*
 * Holds the texts of the patch program's message boxes and finds them by id. Text 101 contains a
 * %1 that the caller must fill with the product's name.
 */
#include "patcher/PatchStrings.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, const char*>, 8> kStrings = {{
    {101, "『%1』\n\n修正プログラムを実行しますか？\n\n（この操作は元に戻せません。）"},
    {102, "確認"},
    {111, "修正プログラムが適用されました。"},
    {112, "完了"},
    {113, "修正プログラムは中断されました。"},
    {114, "エラー"},
    {115, "既に最新のバージョンがインストールされています。\n修正プログラムを適用する必要はありません。"},
    {116, "完了"},
}};

}  // namespace

QString LoadPatchString(int nId) {
  for (const auto& [id, text] : kStrings)
    if (id == nId) return QString::fromUtf8(text);
  return {};
}
