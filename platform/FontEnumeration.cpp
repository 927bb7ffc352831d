/*
 * Builds the list of faces for one character set, then measures and reports them one by one to the
 * caller's callback. FacesOf puts the names of the substitution table first and the installed
 * families after them, each paired with the family to take details from. EnumFontFamiliesExA drops
 * names that do not fit a LOGFONTA or were not asked for before FillReport realises a font. A
 * callback result of 0 ends the loop.
 */
#include "platform/FontEnumeration.h"

#include <QFontDatabase>
#include <hb.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiCodePage.h"
#include "platform/FaceSubstitution.h"
#include "platform/FontFile.h"
#include "platform/RealizedFont.h"

namespace {

// Faces are measured at an em of 1000 units, so reported widths read as thousandths of an em.
constexpr LONG kReportEm = 1000;

struct FACE_REPORT {
  std::u16string name;
  QString family;  // family to take the metrics from
};

bool IsJapaneseFace(std::u16string_view face) {
  return face != u"Times New Roman" && face != u"@Times New Roman";
}

// Fixed pitch wins over the name: a fixed Gothic family gives 0x31, a proportional one 0x22, and a
// name without these words counts as roman, 0x12.
BYTE FamilyBits(const QString& family, bool bFixed) {
  if (bFixed) return FIXED_PITCH | FF_MODERN;
  static const char* const kSans[] = {"Gothic", "Sans", "ゴシック"};
  for (const char* word : kSans) {
    if (family.contains(QString::fromUtf8(word))) return VARIABLE_PITCH | FF_SWISS;
  }
  return VARIABLE_PITCH | FF_ROMAN;
}

std::vector<FACE_REPORT> FacesOf(BYTE charSet) {
  std::vector<FACE_REPORT> faces;
  for (const std::u16string& name : SubstitutedFaceNames()) {
    bool japanese = IsJapaneseFace(name);
    // The first test sends Times New Roman to the ANSI list and the other names to the Shift-JIS
    // list. The second keeps its "@" form out of the ANSI list too.
    if (japanese == (charSet == SHIFTJIS_CHARSET) && name != u"@Times New Roman") {
      faces.push_back({name, ResolveFace(WideToAnsi(name)).family});
    }
  }
  QFontDatabase::WritingSystem system =
      charSet == SHIFTJIS_CHARSET ? QFontDatabase::Japanese : QFontDatabase::Latin;
  for (const QString& family : QFontDatabase::families(system)) {
    if (family.contains(u'[')) continue;  // a foundry-qualified duplicate
    std::u16string name(reinterpret_cast<const char16_t*>(family.utf16()), size_t(family.size()));
    faces.push_back({name, family});
    if (charSet == SHIFTJIS_CHARSET) faces.push_back({u"@" + name, family});
  }
  return faces;
}

// The face's name in CP932 when it fits a LOGFONT and survives the conversion.
bool ToAnsiFaceName(const std::u16string& name, char (&out)[LF_FACESIZE]) {
  std::string ansi = WideToAnsi(name);
  // At most 31 bytes fit, as the last of the 32 stays zero to end the name. Converting back
  // catches characters that the code page cannot hold.
  if (ansi.empty() || ansi.size() >= LF_FACESIZE || AnsiToWide(ansi) != name) return false;
  std::memset(out, 0, LF_FACESIZE);
  std::memcpy(out, ansi.data(), ansi.size());
  return true;
}

// Whether the installed file of the family carries OpenType layout tables.
bool HasOpenTypeLayout(const QString& family) {
  hb_face_t* face = OpenFontFile(family, false, false);
  if (!face) return false;
  const bool bLayout = FaceHasTable(face, "GSUB") || FaceHasTable(face, "GPOS");
  hb_face_destroy(face);
  return bLayout;
}

void FillReport(const FACE_REPORT& face, BYTE charSet, LOGFONTA& lf, NEWTEXTMETRICA& ntm) {
  LOGFONTA probe{};
  probe.lfHeight = -kReportEm;
  probe.lfWeight = FW_NORMAL;
  probe.lfCharSet = charSet;
  CopyAnsiBounded(probe.lfFaceName, LF_FACESIZE, WideToAnsi(face.name).c_str());
  const CRealizedFont& font = CRealizedFont::Get(probe);
  const TEXTMETRICA& tm = font.GetTextMetrics();
  bool fixed = font.Face().m_bFixedPitch;
  lf.lfHeight = tm.tmHeight;
  lf.lfWidth = tm.tmAveCharWidth;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = OUT_STROKE_PRECIS;
  lf.lfClipPrecision = CLIP_STROKE_PRECIS;
  lf.lfQuality = DRAFT_QUALITY;
  lf.lfPitchAndFamily = FamilyBits(face.family, fixed);
  // The 56 bytes of TEXTMETRICA match the front of NEWTEXTMETRICA; the ntm fields behind them are
  // set separately below.
  std::memcpy(&ntm, &tm, sizeof tm);
  // The family comes from the high four bits of lf, the pitch flags from the low four of the
  // measured font: 0x12 and 0x07 give 0x17.
  ntm.tmPitchAndFamily = BYTE((lf.lfPitchAndFamily & 0xF0) | (tm.tmPitchAndFamily & 0x0F));
  ntm.tmCharSet = charSet;
  ntm.ntmFlags = NTM_REGULAR | (HasOpenTypeLayout(face.family) ? NTM_TT_OPENTYPE : 0);
  ntm.ntmSizeEM = UINT(kReportEm);
  ntm.ntmCellHeight = UINT(tm.tmHeight);
  ntm.ntmAvgWidth = UINT(tm.tmAveCharWidth);
}

}  // namespace

int EnumFontFamiliesExA(const LOGFONTA* lf, FONTENUMPROCA proc, LPARAM lParam) {
  BYTE charSet = lf->lfCharSet == SHIFTJIS_CHARSET ? SHIFTJIS_CHARSET : ANSI_CHARSET;
  const std::string_view wanted(lf->lfFaceName, strnlen(lf->lfFaceName, LF_FACESIZE));
  // Stays 1 when no face is reported.
  int result = 1;
  for (const FACE_REPORT& face : FacesOf(charSet)) {
    LOGFONTA report{};
    if (!ToAnsiFaceName(face.name, report.lfFaceName)) continue;
    // Measuring a face is what costs: one that is not asked for is passed over before.
    if (!wanted.empty() && wanted != report.lfFaceName) continue;
    NEWTEXTMETRICA ntm{};
    FillReport(face, charSet, report, ntm);
    result = proc(&report, &ntm, TRUETYPE_FONTTYPE, lParam);
    if (result == 0) break;
  }
  return result;
}
