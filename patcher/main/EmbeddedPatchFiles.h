#pragma once

#include "patcher/PatchFiles.h"

// The programs the build embedded into this program.
class CEmbeddedPatchFiles : public CPatchFiles {
 public:
  std::optional<std::span<const unsigned char>> FindResource(int nId) const override;
};
