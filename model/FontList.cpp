#include "model/FontList.h"

#include <cstring>
#include <string>
#include <utility>

#include "model/GdiCache.h"
#include "platform/AnsiCodePage.h"
#include "platform/FontEnumeration.h"

namespace {

int EnumFontProc(const LOGFONTA* lf, const NEWTEXTMETRICA* tm, DWORD, LPARAM lParam) {
  reinterpret_cast<CFontList*>(lParam)->Add(*lf, *tm);
  return 1;
}

// The process's list, filled on first use when the cache has not been created yet.
CFontList& Fonts() {
  CFontList& list = g_GdiCache.m_fontList;
  if (list.GetCount() == 0) list.Enumerate();
  return list;
}

const LOGFONTA* FindFace(const char* face) { return Fonts().Find(face); }

std::string FaceKey(const LOGFONTA& lf) { return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)); }

}  // namespace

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

const LOGFONTA* CFontList::Find(const char* face) const {
  if (!face) return nullptr;
  const auto found = m_faceIndex.find(face);
  return found != m_faceIndex.end() ? &m_logFonts[found->second] : nullptr;
}

void CFontList::IndexFaces() {
  m_faceIndex.clear();
  for (size_t i = 0; i < m_logFonts.size(); ++i) m_faceIndex.emplace(FaceKey(m_logFonts[i]), i);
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

void CFontList::RemoveAll() {
  m_logFonts.clear();
  m_textMetrics.clear();
  m_faceIndex.clear();
}

BOOL FindFontByFaceName(const char* face, LOGFONTA* out) {
  const LOGFONTA* found = FindFace(face);
  if (!found) return FALSE;
  *out = *found;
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
  const LOGFONTA* found = FindFace(face);
  if (!found) return;
  std::memcpy(lf->lfFaceName, found->lfFaceName, LF_FACESIZE);
  lf->lfCharSet = found->lfCharSet;
  lf->lfOutPrecision = found->lfOutPrecision;
  lf->lfClipPrecision = found->lfClipPrecision;
  lf->lfQuality = found->lfQuality;
  lf->lfPitchAndFamily = found->lfPitchAndFamily;
}
