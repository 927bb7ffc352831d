#pragma once
// A temporary fragment or picture file that is removed when its holder is done with it:
// after the word processor took it in, or when making it failed.

#include <string>

class CFragmentFile {
 public:
  CFragmentFile() = default;
  explicit CFragmentFile(std::string path) : m_strPath(std::move(path)) {}
  ~CFragmentFile() { Remove(); }
  CFragmentFile(CFragmentFile&& other) noexcept : m_strPath(std::move(other.m_strPath)) { other.m_strPath.clear(); }
  CFragmentFile& operator=(CFragmentFile&& other) noexcept;
  CFragmentFile(const CFragmentFile&) = delete;
  CFragmentFile& operator=(const CFragmentFile&) = delete;

  // Empty when there is no file.
  const std::string& GetPath() const { return m_strPath; }
  bool IsValid() const { return !m_strPath.empty(); }
  void Remove();

 private:
  std::string m_strPath;
};
