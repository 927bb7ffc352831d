#pragma once
// A folder replaced whole together with the one file that goes with it (a page and its
// pictures). The new files go into a new folder beside the folder's place, each made new (never
// through a link) and synced; only when every write succeeded are the folder and then the file
// moved into place, the old folder set aside until the file is there and then removed. Any
// failure leaves the old folder and file as they were and nothing new behind. An old folder is
// replaced only when it is a real folder the user may write holding only regular files.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

class CStagedFolder {
 public:
  // Nothing is made until Make or the first file.
  explicit CStagedFolder(std::filesystem::path place) : m_place(std::move(place)) {}
  ~CStagedFolder();
  CStagedFolder(const CStagedFolder&) = delete;
  CStagedFolder& operator=(const CStagedFolder&) = delete;

  // Makes the new folder, when it is not made yet: the folder goes in place even when no file
  // went into it. Returns 0 or the errno.
  int Make();
  // The bytes as the file name in the folder, replacing what was written under it before.
  // Returns 0 or the errno.
  int Write(const std::string& name, std::string_view bytes);
  // A copy of the regular file at source under name. Returns 0 or the errno.
  int Copy(const std::string& source, const std::string& name);
  // Puts the bytes at file (a path ResolveSaveTarget gave) and the folder, when it was made, at
  // its place. Returns 0 or the errno.
  int Commit(const std::filesystem::path& file, std::string_view bytes);

 private:
  int Create(const std::string& name, int* pFd);
  int CheckOldFolder(bool* pExists, unsigned* pMode) const;
  int SwapIn(const std::filesystem::path& file, const std::string& temporary, bool bOldExists);

  std::filesystem::path m_place;
  std::filesystem::path m_staging;  // empty until made, and again once in place
  int m_fd = -1;
  std::set<std::string> m_names;
};
