/*
 * Keeps the pointer null exactly while the text is empty. Copying and loading both go through the
 * assignment from a CStringW, which drops, reuses or creates the held text.
 */
#include "model/SparseString.h"

#include "platform/Archive.h"

namespace {

// One shared empty string, so the conversion can return a reference with nothing held.
const CStringW& EmptyText() {
  static const CStringW empty;
  return empty;
}

}  // namespace

CSparseString::CSparseString(const CSparseString& other) { *this = other; }

CSparseString& CSparseString::operator=(const CSparseString& other) {
  if (this != &other) *this = static_cast<const CStringW&>(other);
  return *this;
}

CSparseString& CSparseString::operator=(const CStringW& text) {
  if (text.IsEmpty())
    m_pText.reset();
  else if (m_pText)
    *m_pText = text;
  else
    m_pText = std::make_unique<CStringW>(text);
  return *this;
}

CSparseString::operator const CStringW&() const { return m_pText ? *m_pText : EmptyText(); }

void CSparseString::Serialize(CArchive& ar) {
  CStringW text = *this;
  text.Serialize(ar);
  if (!ar.IsStoring()) *this = text;
}
