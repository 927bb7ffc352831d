#pragma once
// The font as the sheet XML states it; the node's LOGFONT is what is measured and drawn.

#include <cstddef>

#include "model/FaceName.h"
#include "platform/GdiTypes.h"

class CArchive;

// The group as node records store it, raw: the face's 32 bytes, then the four fields.
constexpr size_t kFontPropertiesRecordSize = 48;

class CFontProperties {
 public:
  enum Stretch { StretchNormal = 0, StretchCondensed = 1, StretchExpanded = 2 };

  CFontProperties() { Init(); }
  void Init();
  void Copy(const CFontProperties& other) { *this = other; }
  // Copies the ANSI face, cut to fit with its NUL.
  void SetFontFamily(const char* face);

  CFaceName m_szFontFamily;
  LONG m_nFontSize;
  LONG m_nFontStretch;
  LONG m_nFontItalic;
  LONG m_nFontWeight;

  // The stored record: the face's bytes, then the four fields in their stored order.
  void ToFontRecord(BYTE (&record)[kFontPropertiesRecordSize]) const;
  void FromFontRecord(const BYTE (&record)[kFontPropertiesRecordSize]);
};

static_assert(sizeof(FACE_NAME_BYTES) + 4 * sizeof(LONG) == kFontPropertiesRecordSize);

// The record as one property block of a node; a shorter block read leaves the rest as it was.
void WriteFontBlock(CArchive& ar, const CFontProperties& font);
void ReadFontBlock(CArchive& ar, CFontProperties& font);

// The face of new text and of underline numbers, in the ANSI code page.
const char* DefaultMinchoFaceA();
// Copies an ANSI face into a 32-byte field, cut to fit with its NUL and zero-filled after it.
void CopyFaceName(CHAR (&dest)[LF_FACESIZE], const char* face);
