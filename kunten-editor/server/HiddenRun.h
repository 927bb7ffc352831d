#pragma once
// The kunten editor's run without a window: it reads the object's file (an empty one is a new
// passage), lays the passage out, writes native data and picture beside the file, reports them
// on its output after the protocol line, and ends.

#include <cstdio>
#include <string>

class CHiddenRun {
 public:
  // 0 when the data were reported; else nothing is reported after the protocol line.
  static int Run(const std::string& path, std::FILE* out);
};
