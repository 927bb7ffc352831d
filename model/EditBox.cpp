/*
 * Keeps the lines of a layout box and archives them as a count followed by fixed-size records. A
 * record is the line's properties and then its remaining members, and saving and loading share
 * that split. Loading fills a separate vector and moves it in at the end, so an exception midway
 * leaves the box's lines as they were.
 */
#include "model/EditBox.h"

#include <cstring>
#include <limits>

#include "platform/Archive.h"

IMPLEMENT_SERIAL(CEditBox, CObject, 1)

void EDIT_LINE_INFO::Reset() {
  props.Reset();
  nFirst = -1;
  nLast = -1;
  nCount = 0;
  nCharCount = 0;
  nMaxAboveCenter = 0;
  nMaxLower = 0;
  nMaxDescent = 0;
  nIndent = 0;
  nBlankCount = 0;
  nRemainWidth = 0;
  bEndedByWidth = 0;
  bWordWrapped = 0;
  nReserved = 0;
  nMaxFontHeight = 0;
}

namespace {

// The members from nFirst on are copied as one run of this many bytes, so reordering, inserting or
// retyping one changes what archives hold.
constexpr size_t kLineIntsSize = kEditLineRecordSize - kEditPropertiesRecordSize;

}  // namespace

void EDIT_LINE_INFO::ToRecord(BYTE (&record)[kEditLineRecordSize]) const {
  props.ToRecord(reinterpret_cast<BYTE(&)[kEditPropertiesRecordSize]>(record));
  std::memcpy(record + kEditPropertiesRecordSize, &nFirst, kLineIntsSize);
}

void EDIT_LINE_INFO::FromRecord(const BYTE (&record)[kEditLineRecordSize]) {
  props.FromRecord(reinterpret_cast<const BYTE(&)[kEditPropertiesRecordSize]>(record));
  std::memcpy(&nFirst, record + kEditPropertiesRecordSize, kLineIntsSize);
}

CEditBox::CEditBox() = default;

CEditBox::~CEditBox() = default;

void CEditBox::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(DWORD(m_arrLines.size()));
    BYTE record[kEditLineRecordSize];
    for (const EDIT_LINE_INFO& line : m_arrLines) {
      line.ToRecord(record);
      ar.Write(record, sizeof(record));
    }
    return;
  }
  const DWORD count = ar.ReadCount();
  // The stored count must be backed by data before anything is allocated for it.
  const uint64_t bytes = uint64_t(count) * kEditLineRecordSize;
  ar.EnsureAvailable(bytes);
  // The product is taken in 64 bits, so a huge count cannot wrap round to a small size that
  // passes.
  if (bytes > std::numeric_limits<UINT>::max()) throw CArchiveException(CArchiveException::endOfFile);
  std::vector<EDIT_LINE_INFO> lines(count);
  BYTE record[kEditLineRecordSize];
  for (EDIT_LINE_INFO& line : lines) {
    ar.ReadExact(record, sizeof(record));
    line.FromRecord(record);
  }
  m_arrLines = std::move(lines);
}

BOOL CEditBox::GetLine(int index, EDIT_LINE_INFO& out) const {
  if (index < 0 || index >= GetLineCount()) return FALSE;
  out = m_arrLines[size_t(index)];
  return TRUE;
}

void CEditBox::SetLine(int index, const EDIT_LINE_INFO& line) {
  if (index < 0) return;
  // Lines are mostly written in order: the next one is appended, not made and then overwritten.
  if (index == GetLineCount()) {
    m_arrLines.push_back(line);
    return;
  }
  if (index > GetLineCount()) m_arrLines.resize(size_t(index) + 1);
  m_arrLines[size_t(index)] = line;
}

// IsPlacedWith and IsPlacedElsewhere answer false until this has run, and again after
// ForgetPlacement.
void CEditBox::SetPlacedWith(const EDIT_LAYOUT_PARAM& param, int nIndentAfter) {
  m_placedWith = param;
  m_nIndentAfterPlacing = nIndentAfter;
  m_bPlaced = TRUE;
}
