/*
 * Finds the font file that fontconfig picks for a family and style and opens it as a HarfBuzz face
 * over the mapped file. Fontconfig answers with its nearest font even for an unknown family, so
 * OpenFontFile accepts the match only when NamesFamily finds the requested name on it. The map of
 * paths holds one reference to a file and each face made from it holds another.
 */
#include "platform/FontFile.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <map>
#include <memory>
#include <string>

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct BlobDeleter {
  void operator()(hb_blob_t* b) const { hb_blob_destroy(b); }
};
using Blob = std::unique_ptr<hb_blob_t, BlobDeleter>;

// One mapping per file, shared by the faces of a collection; unmapped at exit at the latest.
std::map<std::string, Blob>& Blobs() {
  static std::map<std::string, Blob> blobs;
  return blobs;
}

hb_blob_t* MappedFile(const std::string& path) {
  // A file that fails to open leaves an empty entry, so the next request tries it again. The map
  // keeps ownership of the result.
  Blob& blob = Blobs()[path];
  if (!blob) blob.reset(hb_blob_create_from_file_or_fail(path.c_str()));
  return blob.get();
}

bool NamesFamily(FcPattern* font, const QString& family) {
  FcChar8* name = nullptr;
  // A font may carry several family names, such as one per language; the loop ends at the first
  // index without a value.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (family.compare(QString::fromUtf8(reinterpret_cast<const char*>(name)), Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

Pattern Match(const QString& family, bool bBold, bool bItalic) {
  Pattern request(FcPatternCreate());
  const QByteArray name = family.toUtf8();
  FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcPatternAddInteger(request.get(), FC_WEIGHT, bBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(request.get(), FC_SLANT, bItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(nullptr, request.get(), &result));
}

}  // namespace

hb_face_t* OpenFontFile(const QString& family, bool bBold, bool bItalic) {
  Pattern font = Match(family, bBold, bItalic);
  FcChar8* file = nullptr;
  int index = 0;
  // The file name belongs to the pattern, so font must outlive its use below. An index above
  // 0xFFFF carries a variable font's instance in its upper bits and is refused.
  if (!font || !NamesFamily(font.get(), family) ||
      FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch ||
      FcPatternGetInteger(font.get(), FC_INDEX, 0, &index) != FcResultMatch || index < 0 || index > 0xFFFF)
    return nullptr;
  hb_blob_t* blob = MappedFile(reinterpret_cast<const char*>(file));
  if (!blob) return nullptr;
  hb_face_t* face = hb_face_create(blob, unsigned(index));
  // HarfBuzz answers an empty face instead of null for data it cannot read, so the glyph count
  // tells.
  if (hb_face_get_glyph_count(face) > 0) return face;
  hb_face_destroy(face);
  return nullptr;
}

QByteArray FaceTable(hb_face_t* face, const char* tag) {
  hb_blob_t* blob = hb_face_reference_table(face, hb_tag_from_string(tag, -1));
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  QByteArray table(data, qsizetype(length));
  hb_blob_destroy(blob);
  return table;
}

bool FaceHasTable(hb_face_t* face, const char* tag) {
  hb_blob_t* blob = hb_face_reference_table(face, hb_tag_from_string(tag, -1));
  const bool bHas = hb_blob_get_length(blob) > 0;
  hb_blob_destroy(blob);
  return bHas;
}

void ReleaseFontFiles() { Blobs().clear(); }
