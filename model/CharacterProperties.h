#pragma once
// Letter spacing, underline and line-through.

#include <cstddef>

#include "platform/WinTypes.h"

// The group as node records store it, raw: a reserved int before the letter spacing and one
// before the underline width; its size and offsets are part of the archive.
constexpr size_t kCharacterPropertiesRecordSize = 28;

class CCharacterProperties {
 public:
  CCharacterProperties() { Init(); }
  void Init() {
    m_nLetterSpacing = 0;
    m_nUnderlineWidth = 0;
    m_nLineThroughWidth = 0;
    m_nUnderlineStyle = 0;
    m_nLineThroughStyle = 0;
  }
  void Copy(const CCharacterProperties& other) { *this = other; }

  LONG m_nLetterSpacing;
  LONG m_nUnderlineWidth;  // 1 thin, 3 thick
  LONG m_nLineThroughWidth;
  LONG m_nUnderlineStyle;  // a LineStyle
  LONG m_nLineThroughStyle;

  // The stored record: the fields in their stored order, the two reserved ints in their places.
  void ToRecord(BYTE (&record)[kCharacterPropertiesRecordSize], const LONG (&reserved)[2]) const;
  void FromRecord(const BYTE (&record)[kCharacterPropertiesRecordSize], LONG (&reserved)[2]);
};
