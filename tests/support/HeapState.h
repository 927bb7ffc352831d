#pragma once
// The state of the C library's heap a test starts from.

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

// The address sanitizer's allocator has no heap of the C library's to look into.
inline bool UnderAddressSanitizer() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// Takes every free block of the heap of 2 MB or more below its top, so that larger blocks come
// from the top; the blocks are freed when it goes.
class CBlocksBelowTheTop {
 public:
  CBlocksBelowTheTop() {
    constexpr size_t kBlock = size_t(2) << 20;
    for (int i = 0; i < 1000; ++i) {
      const auto topStart = reinterpret_cast<uintptr_t>(sbrk(0)) - mallinfo2().keepcost;
      void* block = std::malloc(kBlock);
      if (!block) break;
      if (reinterpret_cast<uintptr_t>(block) >= topStart) {
        std::free(block);
        break;
      }
      m_blocks.push_back(block);
    }
  }
  ~CBlocksBelowTheTop() {
    for (void* block : m_blocks) std::free(block);
  }
  CBlocksBelowTheTop(const CBlocksBelowTheTop&) = delete;
  CBlocksBelowTheTop& operator=(const CBlocksBelowTheTop&) = delete;

 private:
  std::vector<void*> m_blocks;
};
