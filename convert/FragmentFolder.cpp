/*
 * Creates the next free numbered file in the export's folder and returns its path. One counter
 * serves whatever prefix is asked for, so "QVI1.QVI" may be followed by "QVH2.QVH".
 */
#include "convert/FragmentFolder.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

std::string CFragmentFolder::NewName(const char* pszPrefix, const char* pszExt) {
  if (!m_folder.IsValid()) throw 1;
  for (; m_nNext <= 0xFFFF; ++m_nNext) {
    char unique[8];
    std::snprintf(unique, sizeof unique, "%X", m_nNext);
    const std::string path = m_folder.GetPath() + "/" + pszPrefix + unique + pszExt;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      ++m_nNext;
      return path;
    }
    // A taken name only moves the search to the next number; any other error ends it.
    if (errno != EEXIST) throw 1;
  }
  throw 1;
}
