/*
 * Sets a node's font group and moves it to and from the archive. A fixed 48-byte record stands
 * between the fields and the archive: writing packs the fields into it and reading unpacks them,
 * so both directions must agree on the layout.
 */
#include "model/FontProperties.h"

#include <cstring>
#include <string>

#include "model/PropertyBlock.h"
#include "platform/AnsiCodePage.h"

// The static string keeps the returned pointer valid after the call.
const char* DefaultMinchoFaceA() {
  static const std::string face = WideToAnsi(u"ＭＳ Ｐ明朝");
  return face.c_str();
}

void CopyFaceName(CHAR (&dest)[LF_FACESIZE], const char* face) { CopyAnsiBounded(dest, sizeof(dest), face); }

namespace {

// Made once: every new node takes a reference to it.
const CFaceName& DefaultMinchoFace() {
  static const CFaceName face = [] {
    CFaceName made;
    made = DefaultMinchoFaceA();
    return made;
  }();
  return face;
}

}  // namespace

void CFontProperties::Init() {
  m_szFontFamily = DefaultMinchoFace();
  m_nFontSize = 371;  // 10.5 points
  m_nFontStretch = StretchNormal;
  m_nFontItalic = 0;
  m_nFontWeight = FW_NORMAL;
}

void CFontProperties::SetFontFamily(const char* face) { m_szFontFamily = face; }

void CFontProperties::ToFontRecord(BYTE (&record)[kFontPropertiesRecordSize]) const {
  std::memcpy(record, &*m_szFontFamily, sizeof(FACE_NAME_BYTES));
  // Behind the 32 face bytes lie size at offset 32, stretch at 36, italic at 40 and weight at 44;
  // FromFontRecord relies on the same order.
  const LONG fields[] = {m_nFontSize, m_nFontStretch, m_nFontItalic, m_nFontWeight};
  std::memcpy(record + sizeof(FACE_NAME_BYTES), fields, sizeof(fields));
}

void CFontProperties::FromFontRecord(const BYTE (&record)[kFontPropertiesRecordSize]) {
  FACE_NAME_BYTES face;
  std::memcpy(&face, record, sizeof(face));
  m_szFontFamily.AssignLikeRecent(face);
  LONG fields[4];
  std::memcpy(fields, record + sizeof(FACE_NAME_BYTES), sizeof(fields));
  m_nFontSize = fields[0];
  m_nFontStretch = fields[1];
  m_nFontItalic = fields[2];
  m_nFontWeight = fields[3];
}

void WriteFontBlock(CArchive& ar, const CFontProperties& font) {
  BYTE record[kFontPropertiesRecordSize];
  font.ToFontRecord(record);
  WritePropertyBlock(ar, record, sizeof(record));
}

void ReadFontBlock(CArchive& ar, CFontProperties& font) {
  BYTE record[kFontPropertiesRecordSize];
  // Packs the current values first, so bytes that a short block does not bring are unpacked again
  // unchanged.
  font.ToFontRecord(record);
  ReadPropertyBlock(ar, record, sizeof(record));
  font.FromFontRecord(record);
}
