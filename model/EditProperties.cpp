/*
 * Puts a node's layout state back to its unmeasured start and converts it to and from the
 * fixed-size archive record. ToRecord and FromRecord mirror each other over the same offsets: one
 * raw span up to the font, then the font, two metrics blocks and four line fields. A change to one
 * needs the same change in the other.
 */
#include "model/EditProperties.h"

#include <cstring>

#include "model/DefaultFonts.h"

CEditProperties::CEditProperties()
    : m_nReserved0(0), m_ptOrigin{0, 0}, m_nReserved1(0), m_nReserved2(0), m_rcHit{0, 0, 0, 0} {
  // Reset leaves the origin, the two reserved ints after it and the hit box alone, so the
  // initializers above have to set them.
  Reset();
}

void CEditProperties::Reset() {
  m_nReserved0 = 0;
  m_bHidden = 0;
  m_bNeedsMeasure = 1;
  m_bCaretStop = 1;
  m_bModified = 0;
  m_nWidth = 0;
  m_nHeight = 0;
  m_nAscent = 0;
  m_nCenter = 0;
  m_rcInk = RECT{0, 0, 0, 0};
  LOGFONTA lf;
  GetDefaultFont(&lf, FALSE);
  m_lf.AssignLikeRecent(lf);
  // Zero-filled, padding included, as the archive stores them.
  m_tm = CSharedRecord<TEXTMETRICA>();
  // Clears the metrics only: the other ints that share this record keep their values.
  m_reserved.Modify([](RESERVED_RECORD_FIELDS& r) { std::memset(&r.tmReserved, 0, sizeof(r.tmReserved)); });
  m_nLine = 0;
  m_nInLine = 0;
  m_nBox = 0;
  m_nPage = 1;
}

namespace {

// The hit box starts at 68 and takes 16 bytes, which puts the font at 84; its 60 bytes put the
// metrics at 144.
constexpr size_t kFontAt = offsetof(CEditProperties, m_rcHit) + sizeof(RECT) - kEditFieldsAt;
constexpr size_t kMetricsAt = kFontAt + sizeof(LOGFONTA);
static_assert(kFontAt == 84 && kMetricsAt == 144);
constexpr size_t kReservedMetricsAt = kMetricsAt + sizeof(TEXTMETRICA);
constexpr size_t kLineAt = kReservedMetricsAt + sizeof(TEXTMETRICA);
constexpr size_t kLineFields = 4 * sizeof(LONG);
static_assert(kLineAt + kLineFields == kEditPropertiesRecordSize);

}  // namespace

void CEditProperties::ToRecord(BYTE (&record)[kEditPropertiesRecordSize]) const {
  // The fields in front of the font are plain and without gaps: one span.
  std::memcpy(record, reinterpret_cast<const BYTE*>(this) + kEditFieldsAt, kFontAt);
  std::memcpy(record + kFontAt, &*m_lf, sizeof(LOGFONTA));
  std::memcpy(record + kMetricsAt, &*m_tm, sizeof(TEXTMETRICA));
  std::memcpy(record + kReservedMetricsAt, &m_reserved->tmReserved, sizeof(TEXTMETRICA));
  const LONG line[] = {m_nLine, m_nInLine, m_nBox, m_nPage};
  std::memcpy(record + kLineAt, line, kLineFields);
}

void CEditProperties::FromRecord(const BYTE (&record)[kEditPropertiesRecordSize]) {
  // Overwrites the members from m_nReserved0 through m_rcHit as raw bytes, so their order and
  // types are part of the archive format.
  std::memcpy(reinterpret_cast<BYTE*>(this) + kEditFieldsAt, record, kFontAt);
  LOGFONTA lf;
  std::memcpy(static_cast<void*>(&lf), record + kFontAt, sizeof(lf));
  m_lf.AssignLikeRecent(lf);
  TEXTMETRICA tm;
  std::memcpy(static_cast<void*>(&tm), record + kMetricsAt, sizeof(tm));
  m_tm = tm;
  m_reserved.Modify([&](RESERVED_RECORD_FIELDS& r) {
    std::memcpy(static_cast<void*>(&r.tmReserved), record + kReservedMetricsAt, sizeof(TEXTMETRICA));
  });
  LONG line[4];
  std::memcpy(line, record + kLineAt, kLineFields);
  m_nLine = line[0];
  m_nInLine = line[1];
  m_nBox = line[2];
  m_nPage = line[3];
}
