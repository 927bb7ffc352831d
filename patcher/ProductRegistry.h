#pragma once

#include <string>

// The machine's registry of the installed product: a system-scope INI file,
// "Halvern Brennowick/QX70.ini" in the first folder of XDG_CONFIG_DIRS (default /etc/xdg) that
// holds one, with the value under the section of the key "Software\Halvern Brennowick\QX70\Path".
class CProductRegistry {
 public:
  // The string value of the product's Path key; "" on any failure.
  static std::string ReadPathValue(const char* pszProductCode, const char* pszValueName);
};
