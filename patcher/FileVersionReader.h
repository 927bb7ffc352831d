#pragma once

#include <string>

#include "patcher/VersionNote.h"

// The version block of one installed program, loaded once when first asked.
class CFileVersionReader {
 public:
  explicit CFileVersionReader(std::string path) : m_path(std::move(path)) {}

  // The named value; "" when the block cannot be loaded or does not hold it.
  std::string QueryString(const std::string& name);
  // 0: to be patched, 1: older than the minimum, 2: already new. Versions are in hundredths;
  // an unreadable version raises error 1.
  int CompareVersion(int nMinimum, int nNew);

 private:
  std::string m_path;
  VersionValues m_values;
  bool m_bLoaded = false;
};

// '.' when the text holds one, else ',' when it holds one, else 0.
char FindVersionSeparator(const std::string& text);
// The first two fields as hundredths: field 1 x 100 + field 2 ("2.10.0000" is 210, "2.1.0.0" is
// 201). Raises error 1 when the text has no separator.
long long ParseVersionNumber(const std::string& text);
