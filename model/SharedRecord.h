#pragma once
// A plain record held by pointer to one interned copy: nodes that have the same bytes (the text
// metrics of one font, on every character in it) share a single copy in place of one each.
// Copies share; assigning a value points the holder at the copy of those bytes, made when no
// holder has it yet and freed when its last holder lets go. Bytes, padding included, are what
// is compared and kept, since archives store records raw.

#include <atomic>
#include <cstring>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <unordered_map>

template <class T>
class CSharedRecord {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  // Zero-filled bytes.
  CSharedRecord() : m_pEntry(Pool().zero) { Retain(m_pEntry); }
  explicit CSharedRecord(const T& value) : m_pEntry(Intern(value)) {}
  CSharedRecord(const CSharedRecord& other) : m_pEntry(other.m_pEntry) { Retain(m_pEntry); }
  ~CSharedRecord() { Release(m_pEntry); }

  CSharedRecord& operator=(const CSharedRecord& other) {
    Retain(other.m_pEntry);
    Release(m_pEntry);
    m_pEntry = other.m_pEntry;
    return *this;
  }
  CSharedRecord& operator=(const T& value) {
    if (std::memcmp(&m_pEntry->value, &value, sizeof(T)) == 0) return *this;
    ENTRY* entry = Intern(value);
    Release(m_pEntry);
    m_pEntry = entry;
    return *this;
  }

  const T& operator*() const { return m_pEntry->value; }
  const T* operator->() const { return &m_pEntry->value; }
  // Byte for byte, padding included.
  void CopyTo(T* out) const { std::memcpy(out, &m_pEntry->value, sizeof(T)); }
  // Changes a copy of the value and holds the result.
  template <class F>
  void Modify(F change) {
    T value;
    CopyTo(&value);
    change(value);
    *this = value;
  }
  // For values written in long runs of a few values, as nodes made or loaded one after another:
  // the copies this thread took last are reused without a lookup, and kept while they are recent.
  void AssignLikeRecent(const T& value) {
    if (std::memcmp(&m_pEntry->value, &value, sizeof(T)) == 0) return;
    thread_local CSharedRecord recent[kRecent];
    thread_local size_t next = 0;
    for (const CSharedRecord& held : recent)
      if (std::memcmp(&held.m_pEntry->value, &value, sizeof(T)) == 0) {
        *this = held;
        return;
      }
    CSharedRecord& slot = recent[next++ % kRecent];
    slot = value;
    *this = slot;
  }
  // Copies of distinct values alive, the zero record included: what the sharing keeps.
  static size_t DistinctCount() {
    std::lock_guard<std::mutex> lock(Pool().mutex);
    return Pool().entries.size();
  }

 private:
  static constexpr size_t kRecent = 4;

  struct ENTRY {
    T value;
    std::atomic<long> refs{1};

    std::string_view Bytes() const { return {reinterpret_cast<const char*>(&value), sizeof(T)}; }
  };

  struct POOL {
    std::mutex mutex;
    std::unordered_map<std::string_view, ENTRY*> entries;  // keyed by the entry's own bytes
    ENTRY* zero = nullptr;

    POOL() {
      zero = new ENTRY;
      std::memset(static_cast<void*>(&zero->value), 0, sizeof(T));
      entries.emplace(zero->Bytes(), zero);  // its own reference keeps it for good
    }
  };

  // Never destroyed: nodes in static storage may let go of their records after it would be.
  static POOL& Pool() {
    static POOL* pool = new POOL;
    return *pool;
  }

  static ENTRY* Intern(const T& value) {
    POOL& pool = Pool();
    const std::string_view bytes(reinterpret_cast<const char*>(&value), sizeof(T));
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (auto it = pool.entries.find(bytes); it != pool.entries.end()) {
      it->second->refs.fetch_add(1, std::memory_order_relaxed);
      return it->second;
    }
    auto* entry = new ENTRY;
    std::memcpy(static_cast<void*>(&entry->value), &value, sizeof(T));
    pool.entries.emplace(entry->Bytes(), entry);
    return entry;
  }

  static void Retain(ENTRY* entry) { entry->refs.fetch_add(1, std::memory_order_relaxed); }

  // Another holder stays: no lock. The last one lets go under the lock, so that no one finds
  // the entry in the pool while it is being freed.
  static void Release(ENTRY* entry) {
    long refs = entry->refs.load(std::memory_order_relaxed);
    while (refs > 1)
      if (entry->refs.compare_exchange_weak(refs, refs - 1, std::memory_order_acq_rel)) return;
    POOL& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (entry->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    pool.entries.erase(entry->Bytes());
    delete entry;
  }

  ENTRY* m_pEntry;
};
