/*
 * Replaces one program by completing a new file beside it and renaming that over the old one.
 * WriteResourceFile must succeed before Replace, which renames the file it left. While m_temporary
 * is set, this object owns that file and its destructor removes it.
 */
#include "patcher/PatchTarget.h"

#include <climits>
#include <cstdlib>

#include "patcher/PatchError.h"

CPatchTarget::CPatchTarget(const std::string& path, CPatchFileOps& ops) : m_ops(ops) {
  char resolved[PATH_MAX];
  // A rename onto a link would replace the link itself, so the real path is kept.
  if (!realpath(path.c_str(), resolved)) throw PatchError(PatchError::OTHER_FAILURE);
  m_path = resolved;
}

CPatchTarget::~CPatchTarget() {
  if (!m_temporary.empty()) m_ops.Remove(m_temporary);
}

void CPatchTarget::WriteResourceFile(const PATCH_FILE& file, const CPatchFiles& files) {
  const auto bytes = files.FindResource(file.nResourceId);
  if (!bytes) throw PatchError(PatchError::RESOURCE_MISSING);
  if (bytes->empty()) throw PatchError(PatchError::RESOURCE_NOT_LOADED);
  struct stat old {};
  if (stat(m_path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) throw PatchError(PatchError::OTHER_FAILURE);
  const int fd = m_ops.CreateBeside(m_path, m_temporary);
  if (fd < 0) throw PatchError(PatchError::FILE_NOT_CREATED);
  int code = -1;
  // The attributes come after the data, since a later write would change the modification time
  // again.
  if (!m_ops.WriteAll(fd, bytes->data(), bytes->size()))
    code = PatchError::SHORT_WRITE;
  else if (!m_ops.TakeAttributes(fd, old, PatchFileTime(file)) || !m_ops.Sync(fd))
    code = PatchError::OTHER_FAILURE;
  // The descriptor is closed after a failure too, and the first error keeps its code.
  if (!m_ops.Close(fd) && code < 0) code = PatchError::OTHER_FAILURE;
  if (code >= 0) throw PatchError(code);
}

void CPatchTarget::Replace() {
  if (!m_ops.Rename(m_temporary, m_path)) throw PatchError(PatchError::OTHER_FAILURE);
  m_temporary.clear();
  m_ops.SyncFolder(m_path.substr(0, m_path.rfind('/') + 1));
}

std::time_t PatchFileTime(const PATCH_FILE& file) {
  std::tm date{};
  // 2006-02-14 is stored as year 106, month 1, day 14.
  date.tm_year = file.nYear - 1900;
  date.tm_mon = file.nMonth - 1;
  date.tm_mday = file.nDay;
  date.tm_isdst = -1;  // the system decides on daylight saving
  return std::mktime(&date);
}
