/*
 * Looks the errno up in a table of Japanese texts, then asks SystemErrorText, and falls back to
 * the bare number when that has nothing either, so a nonzero errno always gets some text.
 */
#include "platform/FileErrorText.h"

#include <QString>

#include <cerrno>

#include "platform/SystemError.h"

namespace {

struct ERRNO_REASON {
  int nErrno;
  const char16_t* text;
};

// Different errnos may share a text, as EACCES and EPERM do. The first row that matches wins, so a
// second row for the same errno would have no effect.
constexpr ERRNO_REASON kReasons[] = {
    {ENOENT, u"ファイルが見つかりません"},
    {EACCES, u"権限がありません"},
    {EPERM, u"権限がありません"},
    {EISDIR, u"フォルダーです"},
    {ENOTDIR, u"途中のフォルダーが見つかりません"},
    {ENAMETOOLONG, u"名前が長すぎます"},
    {ELOOP, u"シンボリックリンクが循環しています"},
    {ENOSPC, u"ディスクに空きがありません"},
    {EDQUOT, u"ディスクの割り当てを超えました"},
    {EROFS, u"読み取り専用のファイルシステムです"},
    {EIO, u"入出力エラーが起きました"},
    {EMFILE, u"開いているファイルが多すぎます"},
    {ENFILE, u"開いているファイルが多すぎます"},
    {EBUSY, u"ファイルが使用中です"},
    {ETXTBSY, u"ファイルが使用中です"},
    {EEXIST, u"同じ名前のファイルがあります"},
    {EXDEV, u"別のファイルシステムへは移せません"},
    {EINVAL, u"通常のファイルではありません"},
    {ENXIO, u"デバイスがありません"},
    {ENODEV, u"デバイスがありません"},
    {EFBIG, u"ファイルが大きすぎます"},
};

}  // namespace

std::u16string FileErrorText(int nErrno) {
  if (nErrno == 0) return std::u16string();
  for (const ERRNO_REASON& reason : kReasons)
    if (reason.nErrno == nErrno) return reason.text;
  const std::u16string system = SystemErrorText(nErrno);
  if (!system.empty()) return system;
  return QStringLiteral("エラー %1").arg(nErrno).toStdU16String();
}
