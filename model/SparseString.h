#pragma once
// A text that most of its holders leave empty (the own text of an underline number, on every
// node of a sheet): an empty one takes a pointer's room, the text itself is made when set.
// Reads as a CStringW.

#include <memory>

#include "model/StringW.h"

class CSparseString {
 public:
  CSparseString() = default;
  CSparseString(const CSparseString& other);
  CSparseString& operator=(const CSparseString& other);
  CSparseString& operator=(const CStringW& text);
  CSparseString& operator=(const char16_t* psz) { return *this = CStringW(psz); }

  operator const CStringW&() const;
  const std::u16string& str() const { return static_cast<const CStringW&>(*this).str(); }
  bool IsEmpty() const { return !m_pText; }
  void Empty() { m_pText.reset(); }
  // Stored and loaded as a CStringW.
  void Serialize(CArchive& ar);

 private:
  std::unique_ptr<CStringW> m_pText;  // null when empty
};
