#pragma once
// The private folder of one export's temporary fragment and picture files, removed with
// everything in it when the export ends. Names are the prefix, a unique hexadecimal part and
// the extension ("QVI1A.QVI"); each file is created empty and exclusively, so no other name
// can take its place.

#include <string>

#include "platform/TempFolder.h"

class CFragmentFolder {
 public:
  CFragmentFolder() = default;
  explicit CFragmentFolder(const std::string& parent) : m_folder(parent) {}

  const std::string& GetPath() const { return m_folder.GetPath(); }
  // The new file's path; raises an int when there is no folder or no free name.
  std::string NewName(const char* pszPrefix, const char* pszExt);

 private:
  CTempFolder m_folder;
  unsigned m_nNext = 1;
};
