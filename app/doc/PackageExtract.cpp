/*
 * Unpacks a package in two passes over the same cabinet. The first writes only entry 0, the sheet;
 * its text is decoded and its quoted strings are gathered into a set, and the second pass writes
 * the entries whose names are in that set. Each pass hands the extractor a function that gives an
 * entry's size limit, where 0 leaves the entry in the package. Faults from either pass come back
 * in one structure, which is turned into the user's words here.
 */
#include "app/doc/PackageExtract.h"

#include <QFile>
#include <QString>

#include <set>
#include <string_view>

#include "app/doc/FileFailureText.h"
#include "platform/AnsiCodePage.h"
#include "platform/DomEncoding.h"
#include "platform/DomShapeCheck.h"
#include "platform/OleServerChannel.h"

namespace {

// What the picture reader takes, and an object's record: its native data and its picture.
constexpr uint64_t kPictureMaxFileBytes = uint64_t(256) << 20;
constexpr uint64_t kObjectMaxFileBytes = uint64_t(kOleMaxNativeBytes + kOleMaxPictureBytes) + (uint64_t(1) << 20);
// Names in a package fit a path of the system that made it.
constexpr size_t kMaxNameLength = 260;

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && std::string_view(text).substr(text.size() - end.size()) == end;
}

// The sheet's text in its own encoding: UTF-16 by its mark or its first characters, CP932
// when the declaration names Shift-JIS, UTF-8 otherwise.
std::u16string DecodeSheet(const QByteArray& bytes) {
  // The first 200 bytes decide the encoding, so a short file is looked at whole and a long one
  // only at its head.
  const std::string_view head(bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), 200)));
  // The explicit length 2 keeps the zero byte in the pattern; as a plain literal it would end at
  // the zero and match any text beginning with "<".
  if (head.starts_with("\xFF\xFE") || head.starts_with(std::string_view("<\0", 2)))
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2).toStdU16String();
  if (head.starts_with("\xFE\xFF") || head.starts_with(std::string_view("\0<", 2))) {
    std::u16string text(size_t(bytes.size() / 2), u'\0');
    // The casts to uint8_t stop a byte of 0x80 or more from being sign-extended and spoiling the
    // other half of the character.
    for (size_t i = 0; i < text.size(); ++i)
      text[i] = char16_t(uint8_t(bytes[qsizetype(2 * i)]) << 8 | uint8_t(bytes[qsizetype(2 * i + 1)]));
    return text;
  }
  const QString declaration = QString::fromLatin1(head.data(), qsizetype(head.size())).toLower();
  if (declaration.contains("shift") || declaration.contains("sjis") || declaration.contains("932"))
    return AnsiToWide(std::string_view(bytes.constData(), size_t(bytes.size())));
  return Utf8ToUtf16(std::string_view(bytes.constData(), size_t(bytes.size())));
}

std::u16string Unescaped(std::u16string value) {
  static const std::pair<std::u16string_view, char16_t> kEntities[] = {
      {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};
  // The search goes on after the character just put in, so nothing is unescaped twice: "&amp;lt;"
  // becomes "&lt;" and stays so. Numeric references are left as written.
  for (size_t at = value.find(u'&'); at != std::u16string::npos; at = value.find(u'&', at + 1))
    for (const auto& [entity, c] : kEntities)
      if (std::u16string_view(value).substr(at).starts_with(entity)) {
        value.replace(at, entity.size(), 1, c);
        break;
      }
  return value;
}

// Every quoted value of the sheet short enough to be a file name.
std::set<std::u16string> QuotedNames(const std::u16string& text) {
  std::set<std::u16string> names;
  for (size_t open = text.find_first_of(u"\"'"); open != std::u16string::npos;) {
    // Only the same mark closes a value, so "it's" in double quotes stays one value.
    const size_t close = text.find(text[open], open + 1);
    if (close == std::u16string::npos) break;
    // The longest entity has 6 characters, so a name of 260 can take up to 6 * 260 = 1560 in its
    // escaped form.
    if (close - open - 1 <= 6 * kMaxNameLength) names.insert(Unescaped(text.substr(open + 1, close - open - 1)));
    open = text.find_first_of(u"\"'", close + 1);
  }
  return names;
}

std::set<std::u16string> NamesInSheet(const std::string& sheet) {
  QFile file(QString::fromStdString(sheet));
  // A sheet that cannot be read back names nothing, so no side files are written and the caller
  // still succeeds.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QuotedNames(DecodeSheet(file.readAll()));
}

// The ending is compared exactly, so ".BIN" gets the picture limit.
uint64_t SideFileLimit(const std::string& name) { return EndsWith(name, ".bin") ? kObjectMaxFileBytes : kPictureMaxFileBytes; }

}  // namespace

BOOL ExtractPackageSheet(const std::string& package, const std::string& folder, std::string* pSheet,
                         CAB_EXTRACT_FAULT* pFault) {
  // Cleared first and set only at the end, so the path stays empty on every failure.
  pSheet->clear();
  std::vector<std::string> written;
  const auto sheetOnly = [](const std::string&, size_t index) { return index == 0 ? uint64_t(kXmlMaxFileBytes) : 0; };
  if (!ExtractCabinetEntries(package, folder, sheetOnly, &written, pFault)) return FALSE;
  if (written.empty()) {
    if (pFault) pFault->nFault = CabinetFault::Empty;
    return FALSE;
  }
  const std::set<std::u16string> named = NamesInSheet(written.front());
  const auto namedFiles = [&named](const std::string& name, size_t index) -> uint64_t {
    // The sheet is already written, so it is passed over even if its own text names it. Names must
    // match to the letter, case included.
    if (index == 0 || !named.count(Utf8ToUtf16(name))) return 0;
    return SideFileLimit(name);
  };
  if (named.size() && !ExtractCabinetEntries(package, folder, namedFiles, nullptr, pFault)) {
    // The sheet came from the earlier pass, so a failure of this one has to remove it here.
    QFile::remove(QString::fromStdString(written.front()));
    return FALSE;
  }
  *pSheet = written.front();
  return TRUE;
}

CStringW PackageFaultReason(const CAB_EXTRACT_FAULT& fault) {
  const std::u16string entry = u"「" + QString::fromStdString(fault.strEntry).toStdU16String() + u"」";
  switch (fault.nFault) {
    case CabinetFault::Damaged: return CStringW(u"パッケージが壊れています");
    case CabinetFault::Empty: return CStringW(u"パッケージにシートが入っていません");
    case CabinetFault::BadName: return CStringW(u"パッケージの中のファイル名" + entry + u"が正しくありません");
    case CabinetFault::SameName: return CStringW(u"パッケージの中に" + entry + u"が二つあります");
    case CabinetFault::SharedBytes: return CStringW(u"パッケージの中のファイルのデータが重なっています");
    case CabinetFault::EntryTooLarge: return CStringW(u"パッケージの中の" + entry + u"が大きすぎます");
    case CabinetFault::TooLarge: return CStringW(u"パッケージの中のファイルが合わせて大きすぎます");
    case CabinetFault::NoRoom:
    // These two have no sentence of their own; the reason comes from the system's error number,
    // and is empty when that is 0.
    case CabinetFault::None: break;
  }
  return FileErrorReason(fault.nErrno);
}
