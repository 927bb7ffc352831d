#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <ctime>
#include <string>

// The file calls of a replacement; tests make single steps fail.
class CPatchFileOps {
 public:
  virtual ~CPatchFileOps() = default;

  // Creates a new hidden file exclusively in the target's folder (no link followed, nothing
  // truncated); its descriptor and path, or -1.
  virtual int CreateBeside(const std::string& target, std::string& created);
  // False unless every byte was written.
  virtual bool WriteAll(int fd, const unsigned char* data, size_t size);
  // The old file's permission bits (and owner and group when run as root), and the time stamp as
  // modification and access time.
  virtual bool TakeAttributes(int fd, const struct stat& old, std::time_t stamp);
  virtual bool Sync(int fd);
  virtual bool Close(int fd);
  virtual bool Rename(const std::string& from, const std::string& to);
  virtual void Remove(const std::string& path);
  // Makes the renames in a folder durable.
  virtual void SyncFolder(const std::string& folder);
  // Removes the hidden files that runs ended while writing left beside the file the target
  // names (through a link): only regular files with the names CreateBeside makes for it.
  void RemoveLeftovers(const std::string& target);
};
