#pragma once

#include <string>

#include "patcher/PatchFileOps.h"
#include "patcher/PatchFiles.h"
#include "patcher/PatchTable.h"

// One installed program to replace. The new program is written and synced beside the file the
// target path names (through a link, which stays), then renamed over it; a new file that was not
// renamed is removed when the target is dropped.
class CPatchTarget {
 public:
  // Raises error 7 when the path names no file.
  CPatchTarget(const std::string& path, CPatchFileOps& ops);
  ~CPatchTarget();
  CPatchTarget(const CPatchTarget&) = delete;
  CPatchTarget& operator=(const CPatchTarget&) = delete;

  // Writes the carried program with the old file's attributes and the record's date; raises
  // error 3 or 4 for the program, 5 when the file cannot be created, 6 for a short write, 7 else.
  void WriteResourceFile(const PATCH_FILE& file, const CPatchFiles& files);
  // Renames the written file over the target; raises error 7.
  void Replace();

 private:
  CPatchFileOps& m_ops;
  std::string m_path;
  std::string m_temporary;
};

// The record's date at 00:00:00 local time.
std::time_t PatchFileTime(const PATCH_FILE& file);
