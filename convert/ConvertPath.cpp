/*
 * Splits paths at their last slash and last dot, tests bare file names, and passes names between
 * UTF-16 and UTF-8.
 */
#include "convert/ConvertPath.h"

#include "platform/DomEncoding.h"

CONVERT_PATH SplitConvertPath(const std::string& path) {
  CONVERT_PATH parts;
  parts.path = path;
  const size_t slash = path.find_last_of('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  parts.dir = path.substr(0, nameStart);
  const std::string name = path.substr(nameStart);
  // Searched in the name alone, so a folder's dot does not count: "a.b/c" has no extension,
  // "a/b.tar.gz" gives "b.tar" and ".gz".
  const size_t dot = name.find_last_of('.');
  parts.fname = dot == std::string::npos ? name : name.substr(0, dot);
  parts.ext = dot == std::string::npos ? std::string() : name.substr(dot);
  return parts;
}

bool IsPlainFileName(std::u16string_view name) {
  if (name.empty() || name == std::u16string_view(u".") || name == std::u16string_view(u"..")) return false;
  // A NUL is refused too, as it would cut the path short in a C call.
  return name.find_first_of(u"/\\") == std::u16string_view::npos && name.find(u'\0') == std::u16string_view::npos;
}

std::string PathFromWide(std::u16string_view name) { return Utf16ToUtf8(name); }

std::u16string WideFromPath(const std::string& path) { return Utf8ToUtf16(path); }
