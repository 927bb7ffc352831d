/*
 * Moves the character fields to and from a fixed 28-byte record through an array of seven LONGs.
 * ToRecord and FromRecord must keep the same slot order, or stored values land in the wrong
 * fields.
 */
#include "model/CharacterProperties.h"

#include <cstring>

namespace {

constexpr size_t kRecordInts = kCharacterPropertiesRecordSize / sizeof(LONG);
static_assert(kRecordInts == 7);

}  // namespace

void CCharacterProperties::ToRecord(BYTE (&record)[kCharacterPropertiesRecordSize], const LONG (&reserved)[2]) const {
  const LONG ints[kRecordInts] = {reserved[0], m_nLetterSpacing, reserved[1], m_nUnderlineWidth,
                                  m_nLineThroughWidth, m_nUnderlineStyle, m_nLineThroughStyle};
  // Copying bytes avoids any need for the record to be aligned for LONG.
  std::memcpy(record, ints, sizeof(ints));
}

void CCharacterProperties::FromRecord(const BYTE (&record)[kCharacterPropertiesRecordSize], LONG (&reserved)[2]) {
  LONG ints[kRecordInts];
  std::memcpy(ints, record, sizeof(ints));
  reserved[0] = ints[0];
  m_nLetterSpacing = ints[1];
  reserved[1] = ints[2];
  m_nUnderlineWidth = ints[3];
  m_nLineThroughWidth = ints[4];
  m_nUnderlineStyle = ints[5];
  m_nLineThroughStyle = ints[6];
}
