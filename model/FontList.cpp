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

// The process's list, filled on first use when the cache has not been created yet.
CFontList& Fonts() {
  CFontList& list = g_GdiCache.m_fontList;
  if (list.GetCount() == 0) list.Enumerate();
  return list;
}

const LOGFONTA* SearchFace(const CFontList& list, const char* face) {
  for (const LOGFONTA& lf : list.m_logFonts) {
    if (CompareAnsi(lf.lfFaceName, face) == 0) return &lf;
  }
  return nullptr;
}

// Layout asks for the same few faces on every pass: the last answer holds until the list changes.
struct LAST_FACE {
  const CFontList* list = nullptr;
  unsigned changes = 0;
  char face[LF_FACESIZE] = {};
  const LOGFONTA* found = nullptr;
};

const LOGFONTA* FindFace(const char* face) {
  if (!face) return nullptr;
  static LAST_FACE last;
  const CFontList& list = Fonts();
  const size_t length = strnlen(face, LF_FACESIZE);
  if (length == LF_FACESIZE) return SearchFace(list, face);
  if (last.list == &list && last.changes == list.m_nChanges && std::memcmp(last.face, face, length + 1) == 0)
    return last.found;
  last.found = SearchFace(list, face);
  last.list = &list;
  last.changes = list.m_nChanges;
  std::memcpy(last.face, face, length + 1);
  return last.found;
}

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
  for (const LOGFONTA& listed : m_logFonts) {
    if (CompareAnsi(listed.lfFaceName, lf.lfFaceName) == 0) return;
  }
  m_logFonts.push_back(lf);
  m_textMetrics.push_back(tm);
  ++m_nChanges;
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
  ++m_nChanges;
}

void CFontList::RemoveAll() {
  m_logFonts.clear();
  m_textMetrics.clear();
  ++m_nChanges;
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
