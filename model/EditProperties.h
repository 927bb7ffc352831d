#pragma once
// Layout state of a node: measured extent, placement, its font and its line position.

#include <cstddef>

#include "model/ReservedRecordFields.h"
#include "model/SharedRecord.h"
#include "platform/GdiTypes.h"

// The group as node records store it, raw: its size and offsets are part of the archive.
constexpr size_t kEditPropertiesRecordSize = 272;

class CEditProperties {
 public:
  CEditProperties();
  // Back to the unlaid-out state; the origin, the two reserved ints and the hit box stay.
  void Reset();
  void Copy(const CEditProperties& other) { *this = other; }

  // The font measured and drawn: alike on nearly every character of a sheet.
  CSharedRecord<LOGFONTA> m_lf;
  // The metrics of the font last measured with: alike on every character in that font.
  CSharedRecord<TEXTMETRICA> m_tm;
  // The reserved metrics, and the character group's reserved ints beside them on a node: one
  // pointer for both.
  CSharedRecord<RESERVED_RECORD_FIELDS> m_reserved;
  LONG m_nReserved0;
  LONG m_bHidden;
  LONG m_bNeedsMeasure;
  LONG m_bCaretStop;
  LONG m_bModified;
  LONG m_nWidth;
  LONG m_nHeight;
  LONG m_nAscent;
  LONG m_nCenter;
  RECT m_rcInk;
  POINT m_ptOrigin;
  LONG m_nReserved1;
  LONG m_nReserved2;
  RECT m_rcHit;
  LONG m_nLine;
  LONG m_nInLine;
  LONG m_nBox;
  LONG m_nPage;

  // The font's height alone: no undo, no measure request.
  void SetLogFontHeight(LONG height) {
    m_lf.Modify([height](LOGFONTA& lf) { lf.lfHeight = height; });
  }

  // The stored record: the fields in their stored order, the font and the metrics in place.
  void ToRecord(BYTE (&record)[kEditPropertiesRecordSize]) const;
  void FromRecord(const BYTE (&record)[kEditPropertiesRecordSize]);
};

// The fields before the font keep their stored offsets from the first of them.
constexpr size_t kEditFieldsAt = offsetof(CEditProperties, m_nReserved0);
static_assert(offsetof(CEditProperties, m_nWidth) - kEditFieldsAt == 20);
static_assert(offsetof(CEditProperties, m_rcInk) - kEditFieldsAt == 36);
static_assert(offsetof(CEditProperties, m_ptOrigin) - kEditFieldsAt == 52);
static_assert(offsetof(CEditProperties, m_nReserved1) - kEditFieldsAt == 60);
static_assert(offsetof(CEditProperties, m_rcHit) - kEditFieldsAt == 68);
