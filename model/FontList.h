#pragma once
// The installed fonts, one entry per face, sorted by face name (CP932 bytes).

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/GdiTypes.h"
#include "platform/Object.h"

class CFontList : public CObject {
 public:
  // Fills the list from the installed fonts and the substituted Windows faces.
  void Enumerate();
  void SortByFaceName();
  void RemoveAll();
  int GetCount() const { return int(m_logFonts.size()); }
  // Appends a face unless one of that name is listed already.
  void Add(const LOGFONTA& lf, const NEWTEXTMETRICA& tm);
  // TRUE and the face's entry as the whole list gives it; while the list is empty only that
  // face is looked up, and the answer is kept.
  BOOL Find(const char* face, LOGFONTA* out);

  // Changed only through the members above, which keep the index.
  std::vector<LOGFONTA> m_logFonts;
  std::vector<NEWTEXTMETRICA> m_textMetrics;

 private:
  BOOL LookUp(const char* face, LOGFONTA* out) const;
  void IndexFaces();

  std::vector<std::pair<std::string, LOGFONTA>> m_foundFaces;
  std::vector<std::string> m_absentFaces;
  // Entry by face name: the text is looked up for every character read, among hundreds of
  // faces. Two names compare equal in the code page exactly when their bytes are equal.
  std::unordered_map<std::string, size_t> m_faceIndex;
};

// TRUE and the face's LOGFONT when the face is installed; otherwise FALSE, out unchanged.
BOOL FindFontByFaceName(const char* face, LOGFONTA* out);
int GetFontCount();
int GetFontLogFont(int i, LOGFONTA* out);
int GetFontTextMetric(int i, NEWTEXTMETRICA* out);
// Gives lf the face and its character set, precisions, quality and pitch-and-family;
// a face that is not installed leaves lf unchanged.
void SetLogFontFace(LOGFONTA* lf, const char* face);
