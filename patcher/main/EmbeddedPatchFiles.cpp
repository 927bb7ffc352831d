#include "patcher/main/EmbeddedPatchFiles.h"

// Embedded byte for byte by PatchFiles.S.
extern "C" const unsigned char qr_patch_file_201[], qr_patch_file_201_end[];
extern "C" const unsigned char qr_patch_file_206[], qr_patch_file_206_end[];

std::optional<std::span<const unsigned char>> CEmbeddedPatchFiles::FindResource(int nId) const {
  if (nId == 201) return std::span(qr_patch_file_201, qr_patch_file_201_end);
  if (nId == 206) return std::span(qr_patch_file_206, qr_patch_file_206_end);
  return std::nullopt;
}
