/*
 * Keeps each block as a heap object with its bytes and a lock count; failures to allocate come
 * back as null handles.
 */
#include "platform/GlobalMemory.h"

#include <new>
#include <utility>

namespace {

constexpr size_t kMaxBlock = size_t(1) << 30;

}  // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes) {
  if (bytes > kMaxBlock) return nullptr;
  try {
    return new CGlobalMemory(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

HGLOBAL GlobalAllocFrom(std::vector<BYTE>&& bytes) {
  // The limit is tested here because the allocation itself asks for no bytes. On failure the
  // caller's vector keeps its contents.
  HGLOBAL block = bytes.size() <= kMaxBlock ? GlobalAlloc(GHND, 0) : nullptr;
  if (block) block->m_bytes = std::move(bytes);
  return block;
}

void* GlobalLock(HGLOBAL block) {
  if (!block) return nullptr;
  ++block->m_nLocks;
  // A lock of an empty block still answers a valid pointer.
  return block->m_bytes.empty() ? static_cast<void*>(block) : block->m_bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
  if (!block || block->m_nLocks == 0) return FALSE;
  // The last unlock answers FALSE, just as a block that was not locked does.
  return --block->m_nLocks > 0;
}

size_t GlobalSize(HGLOBAL block) { return block ? block->m_bytes.size() : 0; }

HGLOBAL GlobalFree(HGLOBAL block) {
  delete block;
  return nullptr;
}
