/*
 * Carries the session's defaults between the profile and memory. Window place, zoom, printer name,
 * numbering and underline live in members of the object, while default fonts, italics and heights
 * pass through free getter and setter functions. LoadProfile and SaveProfile drive the work, and
 * tables with a row per format let one pair of routines serve them all. The writing mode must be
 * set before the fonts load, since it picks the entry that a missing font falls into. A missing
 * entry leads to a preset or a fallback, not to an error.
 */
#include "app/desktop/VorelAppSettings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/DefaultFonts.h"
#include "model/FontList.h"
#include "platform/AnsiCodePage.h"

namespace {

constexpr const char* kOptions = "Options";
constexpr const char* kFont = "Settings\\Font";
constexpr const char* kBango = "Settings\\Bango";
constexpr const char* kSettings = "Settings";
constexpr int kDefaultHeight = 371;  // 10.5 points in 0.01 mm
constexpr int kMinVisible = 10;      // pixels of a stored window that must show on the screen

// Copies a stored binary value over target, never more than the target holds; FALSE and the
// target unchanged when the value is missing.
BOOL ReadBinary(const CProfile& profile, const char* section, const char* entry, void* target, size_t size) {
  std::vector<BYTE> bytes;
  if (!profile.GetProfileBinary(section, entry, &bytes)) return FALSE;
  // A stored value shorter than the target replaces only its first bytes and the rest stays as it
  // was, so callers give the target a known value first.
  std::memcpy(target, bytes.data(), std::min(size, bytes.size()));
  return TRUE;
}

BOOL ReadLogFont(const CProfile& profile, const char* section, const char* entry, LOGFONTA* lf) {
  // Read into a zeroed local, so that a short value leaves zeros behind it and the caller's font
  // is touched only on success.
  LOGFONTA stored{};
  if (!ReadBinary(profile, section, entry, &stored, sizeof stored)) return FALSE;
  // One byte longer than the field: a stored name that fills all LF_FACESIZE bytes still ends in a
  // zero here, before it is copied back within the field's bound.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, stored.lfFaceName, LF_FACESIZE);
  CopyAnsiBounded(stored.lfFaceName, LF_FACESIZE, face);
  *lf = stored;
  return TRUE;
}

int ReadInt(const CProfile& profile, const char* entry, int nDefault) {
  int value = nDefault;
  ReadBinary(profile, kFont, entry, &value, sizeof value);
  return value;
}

void WriteInt(CProfile& profile, const char* entry, int value) {
  profile.WriteProfileBinary(kFont, entry, &value, sizeof value);
}

// One default text format as the profile stores it. The math formats have one entry only and
// ignore the direction.
struct FontFormat {
  // The two entries of the built-in font table that the fallback starts from; a math format names
  // the same entry twice.
  DEFAULT_FONTS::Index horizontal;
  DEFAULT_FONTS::Index vertical;
  const char* fontEntry;
  const char* italicEntry;
  const char* heightEntry;
  const char16_t* fallbackFace;
  void (*getFont)(LOGFONTA*, BOOL);
  void (*setFont)(const LOGFONTA*, BOOL);
  int (*getItalic)(BOOL);
  void (*setItalic)(int, BOOL);
  int (*getHeight)();
  void (*setHeight)(int);
};

const FontFormat kTextFormats[] = {
    {DEFAULT_FONTS::Default, DEFAULT_FONTS::AtDefault, "Default", "Italic", "Height", u"@ＭＳ 明朝", GetDefaultFont, SetDefaultFont, GetDefaultItalic,
     SetDefaultItalic, GetDefaultHeight, SetDefaultHeight},
    {DEFAULT_FONTS::HankakuDefault, DEFAULT_FONTS::AtHankakuDefault, "HankakuDefault", "HankakuItalic", "HankakuHeight", u"ＭＳ 明朝", GetHankakuFont, SetHankakuFont,
     GetHankakuItalic, SetHankakuItalic, GetHankakuHeight, SetHankakuHeight},
    {DEFAULT_FONTS::NumericDefault, DEFAULT_FONTS::AtNumericDefault, "NumericDefault", "NumericItalic", "NumericHeight", u"ＭＳ 明朝", GetNumericFont, SetNumericFont,
     GetNumericItalic, SetNumericItalic, GetNumericHeight, SetNumericHeight},
};

// Matched to kTextFormats by index, so both tables must keep the same order and length. The first
// name is the font's entry, the second the italic's.
const char* const kVerticalEntries[][2] = {
    {"AtDefault", "AtItalic"}, {"AtHankakuDefault", "AtHankakuItalic"}, {"AtNumericDefault", "AtNumericItalic"}};

// The math getters and setters take no direction. Lambdas without captures drop the BOOL, so that
// they still fit the function pointers of FontFormat.
#define QR_MATH_FORMAT(Kind)                                                                          \
  {DEFAULT_FONTS::Kind##Default, DEFAULT_FONTS::Kind##Default, #Kind "Default", #Kind "Italic", #Kind "Height", \
   u"ＭＳ 明朝",                                                                                     \
   [](LOGFONTA* lf, BOOL) { Get##Kind##Font(lf); }, [](const LOGFONTA* lf, BOOL) { Set##Kind##Font(lf); }, \
   [](BOOL) { return Get##Kind##Italic(); }, [](int italic, BOOL) { Set##Kind##Italic(italic); },        \
   Get##Kind##Height, Set##Kind##Height}

const FontFormat kMathFormats[] = {QR_MATH_FORMAT(Math), QR_MATH_FORMAT(MathNumeric), QR_MATH_FORMAT(MathOperator)};

#undef QR_MATH_FORMAT

// A missing format takes the installed font of its fallback face at 10.5 points; when that face
// is not installed, the built-in table's entry at that height. Either lies as the built-in entry
// does, the vertical Japanese one turned: installed fonts are found upright, and characters read
// from a sheet take their lay from this entry, those of the session from the writing direction.
void LoadFallbackFont(const FontFormat& format, BOOL bVertical) {
  const LOGFONTA builtIn = DEFAULT_FONTS().entries[bVertical ? format.vertical : format.horizontal].lf;
  LOGFONTA lf = builtIn;
  FindFontByFaceName(WideToAnsi(format.fallbackFace).c_str(), &lf);
  // The search may have replaced the whole LOGFONTA, so the lay is put back from the untouched
  // copy.
  lf.lfEscapement = builtIn.lfEscapement;
  lf.lfOrientation = builtIn.lfOrientation;
  // A negative height in a LOGFONT means the height of the characters, not of the cell; width 0
  // leaves the proportions to the face.
  lf.lfHeight = -kDefaultHeight;
  lf.lfWidth = 0;
  format.setFont(&lf, bVertical);
}

// The stored font goes to the horizontal entry, a missing one falls back into the entry of
// the writing direction.
void LoadFormat(const CProfile& profile, const FontFormat& format, BOOL bVertical) {
  LOGFONTA lf;
  if (ReadLogFont(profile, kFont, format.fontEntry, &lf))
    format.setFont(&lf, FALSE);
  else
    LoadFallbackFont(format, bVertical);
  int italic = 0;
  // Italic follows the font's rule on its own: with vertical writing and no stored italic, 0 goes
  // to the vertical entry and the horizontal one is left alone, even if the font itself was
  // stored.
  BOOL bStored = ReadBinary(profile, kFont, format.italicEntry, &italic, sizeof italic);
  format.setItalic(italic, bStored ? FALSE : bVertical);
  // The height has no direction: one value serves both entries, 371 when none is stored.
  format.setHeight(ReadInt(profile, format.heightEntry, kDefaultHeight));
}

void SaveFormat(CProfile& profile, const FontFormat& format) {
  LOGFONTA lf;
  // Only the horizontal entry is written here; SaveFonts adds the vertical ones from
  // kVerticalEntries.
  format.getFont(&lf, FALSE);
  profile.WriteProfileBinary(kFont, format.fontEntry, &lf, sizeof lf);
  WriteInt(profile, format.italicEntry, format.getItalic(FALSE));
  WriteInt(profile, format.heightEntry, format.getHeight());
}

// Both sides of the overlap must reach kMinVisible: on a screen 1920 wide, a window starting at
// 1915 shows 5 pixels and fails. An empty rectangle, or one wholly outside, has an overlap of 0
// and fails too.
BOOL IsVisibleOn(const CRect& rc, const CRect& rcScreen) {
  CRect visible;
  visible.IntersectRect(rc, rcScreen);
  return visible.Width() >= kMinVisible && visible.Height() >= kMinVisible;
}

}  // namespace

CVorelAppSettings::CVorelAppSettings() {
  // These values hold until LoadProfile reads the numbering and underline entries over them.
  m_DefaultBango.m_kasen.Modify(
      [](KASEN_RENBAN_FIELDS& k) { k.nNumberStyle = CKasenRenbanProperties::NumberCircled; });
  m_DefaultUnderline.m_nUnderlineWidth = 1;
  m_DefaultUnderline.m_nUnderlineStyle = 1;
}

void CVorelAppSettings::LoadProfile(const CProfile& profile, const CRect& rcScreen) {
  m_bMaximized = profile.GetProfileInt(kOptions, "Maximized", 0) ? TRUE : FALSE;
  // Emptied first, so that a missing entry leaves an empty rectangle, which the visibility test
  // then also rejects.
  m_rcInitial.SetRectEmpty();
  ReadBinary(profile, kOptions, "InitialRect", static_cast<RECT*>(&m_rcInitial), sizeof(RECT));
  // A place stored for another screen layout could put the window out of reach, so it is dropped
  // as a whole, not moved.
  if (!IsVisibleOn(m_rcInitial, rcScreen)) m_rcInitial.SetRectEmpty();
  m_nWritingMode = 1;
  LoadFonts(profile);
  LoadBango(profile);
  m_nZoom = int(profile.GetProfileInt(kSettings, "Zoom", 100));
  if (m_nZoom <= 0) m_nZoom = 100;  // the view divides by it
  m_strPrinter = profile.GetProfileStringUtf8(kSettings, "Printer");
}

void CVorelAppSettings::SaveProfile(CProfile& profile) const {
  profile.WriteProfileInt(kOptions, "Maximized", m_bMaximized);
  // Stored as the plain RECT, the same bytes that LoadProfile reads back.
  profile.WriteProfileBinary(kOptions, "InitialRect", static_cast<const RECT*>(&m_rcInitial), sizeof(RECT));
  profile.WriteProfileInt(kOptions, "WritingMode", m_nWritingMode);
  SaveFonts(profile);
  SaveBango(profile);
  profile.WriteProfileInt(kSettings, "Zoom", m_nZoom);
  profile.WriteProfileStringUtf8(kSettings, "Printer", m_strPrinter);
}

void CVorelAppSettings::LoadFonts(const CProfile& profile) const {
  BOOL bVertical = m_nWritingMode == 1;
  for (const FontFormat& format : kTextFormats) LoadFormat(profile, format, bVertical);
  // Must follow the loop above: that one may have put a fallback into the vertical entry because
  // the horizontal font was missing, and a stored vertical font has to replace it. In the other
  // order the fallback would win.
  for (size_t i = 0; i < std::size(kVerticalEntries); ++i) {
    LOGFONTA lf;
    if (ReadLogFont(profile, kFont, kVerticalEntries[i][0], &lf)) kTextFormats[i].setFont(&lf, TRUE);
    int italic = 0;
    if (ReadBinary(profile, kFont, kVerticalEntries[i][1], &italic, sizeof italic)) kTextFormats[i].setItalic(italic, TRUE);
  }
  // Always FALSE, as a math format has one entry for both directions.
  for (const FontFormat& format : kMathFormats) LoadFormat(profile, format, FALSE);
}

void CVorelAppSettings::SaveFonts(CProfile& profile) const {
  for (const FontFormat& format : kTextFormats) SaveFormat(profile, format);
  for (size_t i = 0; i < std::size(kVerticalEntries); ++i) {
    LOGFONTA lf;
    kTextFormats[i].getFont(&lf, TRUE);
    profile.WriteProfileBinary(kFont, kVerticalEntries[i][0], &lf, sizeof lf);
    WriteInt(profile, kVerticalEntries[i][1], kTextFormats[i].getItalic(TRUE));
  }
  for (const FontFormat& format : kMathFormats) SaveFormat(profile, format);
}

// The numbering size and face travel in a LOGFONT: its height and its face name.
void CVorelAppSettings::LoadBango(const CProfile& profile) {
  // Changes are made on a copy and assigned back in one step; fields that the profile does not
  // hold keep their values, as do size and face when "Font" is missing.
  KASEN_RENBAN_FIELDS kasen = *m_DefaultBango.m_kasen;
  kasen.nNumberStyle = LONG(profile.GetProfileInt(kBango, "Type", 1));
  LOGFONTA carrier;
  if (ReadLogFont(profile, kBango, "Font", &carrier)) {
    kasen.nNumberSize = carrier.lfHeight;
    // ReadLogFont has already ended the name with a zero inside the field, so copying the full
    // length brings the end along.
    std::memcpy(kasen.szNumberFace, carrier.lfFaceName, LF_FACESIZE);
  }
  kasen.nForcedNumber = LONG(profile.GetProfileInt(kBango, "Force", 0));
  m_DefaultBango.m_kasen = kasen;
  // The text is stored in the ANSI code page and is wide only in memory; SaveBango converts it the
  // other way.
  m_DefaultBango.m_strKasenString = CStringW(AnsiToWide(profile.GetProfileString(kBango, "String")));
  m_DefaultUnderline.m_nUnderlineStyle = LONG(profile.GetProfileInt(kBango, "UnderlineStyle", 1));
  m_DefaultUnderline.m_nUnderlineWidth = LONG(profile.GetProfileInt(kBango, "UnderlineWidth", 1));
}

void CVorelAppSettings::SaveBango(CProfile& profile) const {
  const KASEN_RENBAN_FIELDS& kasen = *m_DefaultBango.m_kasen;
  profile.WriteProfileInt(kBango, "Type", kasen.nNumberStyle);
  // Zeroed because the whole structure is written, though only height and face carry a meaning.
  LOGFONTA carrier{};
  carrier.lfHeight = kasen.nNumberSize;
  std::memcpy(carrier.lfFaceName, kasen.szNumberFace, LF_FACESIZE);
  profile.WriteProfileBinary(kBango, "Font", &carrier, sizeof carrier);
  profile.WriteProfileInt(kBango, "Force", kasen.nForcedNumber);
  std::string text = WideToAnsi(m_DefaultBango.m_strKasenString.str());
  profile.WriteProfileString(kBango, "String", text.empty() ? nullptr : text.c_str());
  profile.WriteProfileInt(kBango, "UnderlineStyle", m_DefaultUnderline.m_nUnderlineStyle);
  profile.WriteProfileInt(kBango, "UnderlineWidth", m_DefaultUnderline.m_nUnderlineWidth);
}
