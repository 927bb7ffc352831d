#include "patcher/main/EmbeddedPatchFiles.h"

#include <cstdint>

// Embedded byte for byte by PatchFiles.S.
extern "C" const unsigned char qr_patch_file_201[], qr_patch_file_206[];
extern "C" const std::uint64_t qr_patch_file_201_size, qr_patch_file_206_size;

std::optional<std::span<const unsigned char>> CEmbeddedPatchFiles::FindResource(int nId) const {
  if (nId == 201) return std::span(qr_patch_file_201, size_t(qr_patch_file_201_size));
  if (nId == 206) return std::span(qr_patch_file_206, size_t(qr_patch_file_206_size));
  return std::nullopt;
}
