#pragma once
// Paths of the exports: a path split into its folder, name and extension, and the test that a
// name from the sheet XML names a file of the sheet's own folder.

#include <string>
#include <string_view>

#include "model/StringW.h"

struct CONVERT_PATH {
  std::string path;
  std::string drive;  // always empty here; kept so the parts join as before
  std::string dir;    // with its trailing "/", empty when the path names no folder
  std::string fname;
  std::string ext;  // with its dot
};

// Splits as the C runtime's _splitpath does: the extension starts at the name's last ".".
CONVERT_PATH SplitConvertPath(const std::string& path);

// A bare file name: not empty, no "/" or "\", neither "." nor "..".
bool IsPlainFileName(std::u16string_view name);

// UTF-16 names of the XML to and from the UTF-8 paths of the file system.
std::string PathFromWide(std::u16string_view name);
std::u16string WideFromPath(const std::string& path);
