#pragma once
// Makes one step of every whole-file write fail, as a full disk or a failing device does, while
// the object lives: the write (after half of the first block reached the file), the fsync or the
// close (which still closes).

#include <string>
#include <vector>

#include "platform/WholeFile.h"

enum class WholeFileStep { Write, Fsync, Close };

struct WHOLE_FILE_FAULT {
  WholeFileStep step;
  int nErrno;
};

// Each step with ENOSPC and with EIO.
const std::vector<WHOLE_FILE_FAULT>& AllWholeFileFaults();
// "WriteENOSPC", for test names.
std::string WholeFileFaultName(const WHOLE_FILE_FAULT& fault);

class CWholeFileFault {
 public:
  explicit CWholeFileFault(const WHOLE_FILE_FAULT& fault);
  ~CWholeFileFault();
  CWholeFileFault(const CWholeFileFault&) = delete;
  CWholeFileFault& operator=(const CWholeFileFault&) = delete;

 private:
  WHOLE_FILE_CALLS m_saved;
};

// The names in a folder, sorted, without "." and "..".
std::vector<std::string> FolderEntries(const std::string& folder);
