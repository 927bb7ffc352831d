#pragma once

#include <string>
#include <vector>

#include "patcher/PatchFiles.h"

// The programs the build put into this program's file, read from it with every size and each
// program's digest checked: a file cut short or damaged carries none of them.
class CEmbeddedPatchFiles : public CPatchFiles {
 public:
  // Reads the programs from the file at path, by default this program's own.
  explicit CEmbeddedPatchFiles(const std::string& path = "/proc/self/exe");
  std::optional<std::span<const unsigned char>> FindResource(int nId) const override;

 private:
  std::vector<unsigned char> m_qr70;
  std::vector<unsigned char> m_orvik;
};
