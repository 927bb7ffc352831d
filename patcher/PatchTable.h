#pragma once

#include <array>

// One program that the patch carries. Versions are in hundredths (2.10 is 210).
struct PATCH_FILE {
  const char* pszFileName;
  int nResourceId;
  int nYear;
  int nMonth;
  int nDay;
};

struct PATCH_ENTRY {
  const char* pszValueName;
  int nMinimumVersion;
  int nNewVersion;
  PATCH_FILE file;
};

// Walked in this order: every check before any write.
extern const std::array<PATCH_ENTRY, 2> g_PatchTable;
