#pragma once
// A node's children: the operations of a vector of pointers, held in one pointer to a block
// that starts with the count and the capacity. Most nodes of a sheet are characters without
// children; each of them keeps one null pointer in place of three.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

class CQVXMLNode;

class CNodeArray {
 public:
  using value_type = CQVXMLNode*;
  using iterator = CQVXMLNode**;
  using const_iterator = CQVXMLNode* const*;

  CNodeArray() = default;
  CNodeArray(const CNodeArray&) = delete;
  CNodeArray& operator=(const CNodeArray&) = delete;
  ~CNodeArray() { ::operator delete(m_pBlock); }

  size_t size() const { return m_pBlock ? m_pBlock->nSize : 0; }
  bool empty() const { return size() == 0; }
  size_t capacity() const { return m_pBlock ? m_pBlock->nCapacity : 0; }

  iterator begin() { return Items(); }
  iterator end() { return Items() + size(); }
  const_iterator begin() const { return Items(); }
  const_iterator end() const { return Items() + size(); }
  CQVXMLNode*& operator[](size_t i) { return Items()[i]; }
  CQVXMLNode* operator[](size_t i) const { return Items()[i]; }
  CQVXMLNode*& front() { return Items()[0]; }
  CQVXMLNode* front() const { return Items()[0]; }
  CQVXMLNode*& back() { return Items()[size() - 1]; }
  CQVXMLNode* back() const { return Items()[size() - 1]; }

  // Throws std::bad_alloc, leaving the array as it was.
  void reserve(size_t n) {
    if (n > capacity()) Grow(n);
  }
  void push_back(CQVXMLNode* p) {
    if (size() == capacity()) Grow(size() + 1);
    Items()[m_pBlock->nSize++] = p;
  }
  void pop_back() { --m_pBlock->nSize; }
  iterator insert(const_iterator pos, CQVXMLNode* p) { return insert(pos, &p, &p + 1); }
  // The range may not lie inside this array.
  template <class It>
  iterator insert(const_iterator pos, It first, It last) {
    const size_t at = size_t(pos - begin());
    const size_t n = size_t(std::distance(first, last));
    if (n == 0) return begin() + at;
    if (size() + n > capacity()) Grow(size() + n);
    iterator gap = begin() + at;
    std::memmove(gap + n, gap, (size() - at) * sizeof(CQVXMLNode*));
    std::copy(first, last, gap);
    m_pBlock->nSize += uint32_t(n);
    return gap;
  }
  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    iterator gap = begin() + (first - begin());
    const size_t n = size_t(last - first);
    if (n == 0) return gap;
    std::memmove(gap, gap + n, size_t(end() - (gap + n)) * sizeof(CQVXMLNode*));
    m_pBlock->nSize -= uint32_t(n);
    return gap;
  }
  // Frees the block, as a swap with an empty vector would.
  void clear() {
    ::operator delete(m_pBlock);
    m_pBlock = nullptr;
  }
  void swap(CNodeArray& other) noexcept { std::swap(m_pBlock, other.m_pBlock); }

 private:
  struct BLOCK {
    uint32_t nSize;
    uint32_t nCapacity;
  };

  CQVXMLNode** Items() const {
    return m_pBlock ? reinterpret_cast<CQVXMLNode**>(m_pBlock + 1) : nullptr;
  }
  void Grow(size_t needed) {
    const size_t n = std::max(needed, capacity() * 2);
    if (n > UINT32_MAX) throw std::bad_alloc();
    auto* block = static_cast<BLOCK*>(::operator new(sizeof(BLOCK) + n * sizeof(CQVXMLNode*)));
    block->nSize = uint32_t(size());
    block->nCapacity = uint32_t(n);
    if (m_pBlock) std::memcpy(block + 1, Items(), size() * sizeof(CQVXMLNode*));
    ::operator delete(m_pBlock);
    m_pBlock = block;
  }

  BLOCK* m_pBlock = nullptr;
};
