#pragma once
// The kunten editor's run without a window: it reads the object's file (an empty one is a new
// passage), lays the passage out, writes native data and picture beside the file, reports them
// on its output after the protocol line, and ends.

#include <cstdio>
#include <string>

class CHiddenRun {
 public:
  // The exit codes: the folder or the object's file is refused, the file holds no passage,
  // the answer cannot be written, the passage has more blocks than the container draws.
  static constexpr int kRefused = 2;
  static constexpr int kNoPassage = 3;
  static constexpr int kNotWritten = 4;
  static constexpr int kTooManyBlocks = 5;

  // 0 when the data were reported; else nothing is reported after the protocol line, the
  // cause goes to the error output and nothing in the folder changed.
  static int Run(const std::string& path, std::FILE* out);
};
