#pragma once
// The running number of a numbered underline run: its fixed fields and its custom text.

#include <cstddef>

#include "model/SharedRecord.h"
#include "model/SparseString.h"
#include "platform/GdiTypes.h"

// The fixed fields, in their stored order and widths.
struct KASEN_RENBAN_FIELDS {
  LONG nForcedNumber;  // -1 counts automatically
  LONG nNumberStyle;
  CHAR szNumberFace[LF_FACESIZE];
  LONG nNumberSize;
};

static_assert(sizeof(KASEN_RENBAN_FIELDS) == 44);
static_assert(offsetof(KASEN_RENBAN_FIELDS, szNumberFace) == 8);
static_assert(offsetof(KASEN_RENBAN_FIELDS, nNumberSize) == 40);

class CKasenRenbanProperties {
 public:
  enum NumberStyle {
    NumberNone = 0, NumberCircled = 1, NumberBracketed = 2, NumberKatakana = 3,
    NumberAlpha = 4, NumberAlphaCap = 5, NumberString = 6
  };

  CKasenRenbanProperties() : m_kasen(DefaultFields()) {}
  void Init();
  void Copy(const CKasenRenbanProperties& other);

  // Alike on nearly every node: one interned copy of each distinct value.
  CSharedRecord<KASEN_RENBAN_FIELDS> m_kasen;
  CSparseString m_strKasenString;  // the text of NumberString

 private:
  // Interned once: a node made or reset takes a reference, never a lookup.
  static const CSharedRecord<KASEN_RENBAN_FIELDS>& DefaultFields();
};
