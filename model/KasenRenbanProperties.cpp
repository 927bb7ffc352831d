/*
 * Supplies the starting values of a run's numbering, resets to them and copies numbering between
 * nodes. The default record is built once, on first use, and the constructor and Init both take it
 * from there.
 */
#include "model/KasenRenbanProperties.h"

#include "model/FontProperties.h"

const CSharedRecord<KASEN_RENBAN_FIELDS>& CKasenRenbanProperties::DefaultFields() {
  static const CSharedRecord<KASEN_RENBAN_FIELDS> fields = [] {
    KASEN_RENBAN_FIELDS k{};
    k.nForcedNumber = -1;
    k.nNumberStyle = NumberNone;
    CopyFaceName(k.szNumberFace, DefaultMinchoFaceA());
    k.nNumberSize = 176;  // 5 points
    return CSharedRecord<KASEN_RENBAN_FIELDS>(k);
  }();
  return fields;
}

void CKasenRenbanProperties::Init() {
  m_kasen = DefaultFields();
  m_strKasenString.Empty();
}

void CKasenRenbanProperties::Copy(const CKasenRenbanProperties& other) {
  m_kasen = other.m_kasen;
  m_strKasenString = other.m_strKasenString;
}
