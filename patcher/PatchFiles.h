#pragma once

#include <optional>
#include <span>

// The programs the patch carries, by resource id.
class CPatchFiles {
 public:
  virtual ~CPatchFiles() = default;
  // The program's bytes; nothing when the patch does not carry it.
  virtual std::optional<std::span<const unsigned char>> FindResource(int nId) const = 0;
};
