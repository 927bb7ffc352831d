#include "model/FontList.h"

#include <cstring>
#include <utility>

#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"
#include "platform/FontEnumeration.h"

namespace {

int EnumFontProc(const LOGFONTA* lf, const NEWTEXTMETRICA* tm, DWORD, LPARAM lParam) {
  reinterpret_cast<CFontList*>(lParam)->Add(*lf, *tm);
  return 1;
}

// The process's list, filled on first use.
CFontList& Fonts() {
  CFontList& list = g_GdiCache.m_fontList;
  if (list.GetCount() == 0) list.Enumerate();
  return list;
}

// The first face reported under the name, which is the one the whole list keeps.
int FirstFaceProc(const LOGFONTA* lf, const NEWTEXTMETRICA*, DWORD, LPARAM lParam) {
  auto* found = reinterpret_cast<std::pair<const char*, LOGFONTA*>*>(lParam);
  if (CompareAnsi(lf->lfFaceName, found->first) != 0) return 1;
  *found->second = *lf;
  found->first = nullptr;
  return 0;
}

std::string FaceKey(const LOGFONTA& lf) { return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)); }

}  // namespace

BOOL CFontList::Find(const char* face, LOGFONTA* out) {
  if (!face) return FALSE;
  if (GetCount() > 0) {
    const auto found = m_faceIndex.find(face);
    if (found == m_faceIndex.end()) return FALSE;
    *out = m_logFonts[found->second];
    return TRUE;
  }
  for (const auto& [name, lf] : m_foundFaces)
    if (name == face) {
      *out = lf;
      return TRUE;
    }
  for (const std::string& name : m_absentFaces)
    if (name == face) return FALSE;
  LOGFONTA found{};
  if (!LookUp(face, &found)) {
    m_absentFaces.emplace_back(face);
    return FALSE;
  }
  m_foundFaces.emplace_back(face, found);
  *out = found;
  return TRUE;
}

// The Japanese faces come first in the whole list, so a name reported there wins.
BOOL CFontList::LookUp(const char* face, LOGFONTA* out) const {
  if (std::strlen(face) >= LF_FACESIZE) return FALSE;
  for (BYTE charSet : {BYTE(SHIFTJIS_CHARSET), BYTE(ANSI_CHARSET)}) {
    LOGFONTA request{};
    request.lfCharSet = charSet;
    std::memcpy(request.lfFaceName, face, std::strlen(face));
    std::pair<const char*, LOGFONTA*> found{face, out};
    EnumFontFamiliesExA(&request, &FirstFaceProc, reinterpret_cast<LPARAM>(&found));
    if (!found.first) return TRUE;
  }
  return FALSE;
}

void CFontList::Enumerate() {
  RemoveAll();
  LOGFONTA request{};
  request.lfCharSet = SHIFTJIS_CHARSET;
  EnumFontFamiliesExA(&request, &EnumFontProc, reinterpret_cast<LPARAM>(this));
  request.lfCharSet = ANSI_CHARSET;
  EnumFontFamiliesExA(&request, &EnumFontProc, reinterpret_cast<LPARAM>(this));
  SortByFaceName();
}

void CFontList::Add(const LOGFONTA& lf, const NEWTEXTMETRICA& tm) {
  if (!m_faceIndex.emplace(FaceKey(lf), m_logFonts.size()).second) return;
  m_logFonts.push_back(lf);
  m_textMetrics.push_back(tm);
}

void CFontList::SortByFaceName() {
  size_t count = m_logFonts.size();
  for (size_t i = 0; i + 1 < count; ++i) {
    for (size_t j = i + 1; j < count; ++j) {
      if (CompareAnsi(m_logFonts[i].lfFaceName, m_logFonts[j].lfFaceName) > 0) {
        std::swap(m_logFonts[i], m_logFonts[j]);
        std::swap(m_textMetrics[i], m_textMetrics[j]);
      }
    }
  }
  IndexFaces();
}

void CFontList::IndexFaces() {
  m_faceIndex.clear();
  for (size_t i = 0; i < m_logFonts.size(); ++i) m_faceIndex.emplace(FaceKey(m_logFonts[i]), i);
}

void CFontList::RemoveAll() {
  m_logFonts.clear();
  m_textMetrics.clear();
  m_foundFaces.clear();
  m_absentFaces.clear();
  m_faceIndex.clear();
}

BOOL FindFontByFaceName(const char* face, LOGFONTA* out) {
  LOGFONTA found{};
  if (!g_GdiCache.m_fontList.Find(face, &found)) return FALSE;
  *out = found;
  return TRUE;
}

int GetFontCount() { return Fonts().GetCount(); }

int GetFontLogFont(int i, LOGFONTA* out) {
  CFontList& list = Fonts();
  if (i < 0 || i >= list.GetCount()) return -1;
  *out = list.m_logFonts[size_t(i)];
  return i;
}

int GetFontTextMetric(int i, NEWTEXTMETRICA* out) {
  CFontList& list = Fonts();
  if (i < 0 || i >= list.GetCount()) return -1;
  *out = list.m_textMetrics[size_t(i)];
  return i;
}

void SetLogFontFace(LOGFONTA* lf, const char* face) {
  LOGFONTA found{};
  if (!g_GdiCache.m_fontList.Find(face, &found)) return;
  std::memcpy(lf->lfFaceName, found.lfFaceName, LF_FACESIZE);
  lf->lfCharSet = found.lfCharSet;
  lf->lfOutPrecision = found.lfOutPrecision;
  lf->lfClipPrecision = found.lfClipPrecision;
  lf->lfQuality = found.lfQuality;
  lf->lfPitchAndFamily = found.lfPitchAndFamily;
}
