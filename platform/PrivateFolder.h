#pragma once
// A folder that only its user can reach, held open: a real directory (not a link), owned by the
// user, mode 0700. Its files are reached by bare name relative to the open folder and never
// through a link; only regular files are read, never more than the caller's bound; a file is
// written under a new temporary name beside its name, synced and renamed over it, so that a
// reader sees the old bytes or the new ones and nothing outside the folder is ever touched.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"

// The system calls behind the renames and reads; tests swap in ones that fail.
struct PRIVATE_FOLDER_CALLS {
  int (*rename)(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
  ssize_t (*read)(int fd, void* data, size_t size);
};
PRIVATE_FOLDER_CALLS& PrivateFolderCalls();

class CPrivateFolder {
 public:
  CPrivateFolder() = default;
  ~CPrivateFolder();
  CPrivateFolder(const CPrivateFolder&) = delete;
  CPrivateFolder& operator=(const CPrivateFolder&) = delete;

  // FALSE, with the cause in GetError, unless the path is such a folder.
  BOOL Open(const std::string& path);
  BOOL IsOpen() const { return m_fd >= 0; }

  // The whole regular file; FALSE for a link, a file with other names (a hard link may lead
  // anywhere on the file system), a special file, a file over the limit or a failed read, with
  // *pBytes untouched.
  BOOL Read(const std::string& name, long long nLimit, std::string* pBytes);
  // Replaces the file whole; FALSE when any step failed, with the old file left as it was.
  BOOL Write(const std::string& name, std::string_view bytes);
  // Replaces every file or none: all are written before any is renamed, and a rename that
  // fails puts the ones before it back.
  BOOL WriteAll(const std::vector<std::pair<std::string, std::string_view>>& files);

  const std::string& GetError() const { return m_strError; }

 private:
  BOOL Fail(const std::string& why);
  BOOL WriteTemporary(const std::string& temporary, std::string_view bytes);
  BOOL CheckReplaceable(const std::string& name);
  void RemoveTemporaries(const std::vector<std::string>& temporaries);

  int m_fd = -1;
  std::string m_strError;
};
