#include "elements/EditGraphic.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "elements/InlineRoom.h"
#include "model/CoordMapper.h"
#include "model/DibFunctions.h"
#include "platform/AnsiCodePage.h"
#include "platform/Archive.h"
#include "platform/DibImage.h"
#include "platform/DomEncoding.h"
#include "platform/Palette.h"
#include "platform/WholeFile.h"

IMPLEMENT_SERIAL(CEditGraphic, CEditNode, 1)

namespace {

constexpr int kQualityFactor = 2;
constexpr int kPaletteColors = 256;

struct FORMAT_EXTENSION {
  LONG code;
  const char* ext;
};

const FORMAT_EXTENSION kExtensions[] = {
    {2, "gif"},   {3, "tif"},   {17, "tif"},  {85, "tif"},  {86, "tif"},  {87, "tif"},  {88, "tif"},
    {93, "tif"},  {94, "tif"},  {95, "tif"},  {96, "tif"},  {97, "tif"},  {138, "tif"}, {5, "cmp"},
    {30, "cmp"},  {6, "bmp"},   {14, "bmp"},  {74, "bmp"},  {84, "bmp"},  {10, "jpg"},  {11, "jpg"},
    {21, "jpg"},  {22, "jpg"},  {23, "jpg"},  {24, "jpg"},  {98, "jpg"},  {101, "jpg"}, {15, "wmf"},
    {56, "pct"},  {57, "pcd"},  {75, "png"},  {80, "fpx"},  {81, "fpx"},  {82, "fpx"},  {83, "fpx"},
    {91, "ico"},  {92, "cur"},  {116, "emf"}, {119, "ani"},
};

const char* ExtensionOf(LONG format) {
  for (const FORMAT_EXTENSION& f : kExtensions)
    if (f.code == format) return f.ext;
  return "img";
}

BOOL WriteBytes(const char* path, const std::vector<BYTE>& bytes) {
  errno = WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return errno == 0;
}

}  // namespace

CEditGraphic::CEditGraphic() : CEditNode(NTYPE_EDITGRAPHIC) {}

CEditGraphic::~CEditGraphic() { FreeImage(); }

void CEditGraphic::FreeImage() {
  DropConverted();
  if (m_hDib) GlobalFree(m_hDib);
  m_hDib = nullptr;
  m_nDibWidth = 0;
  m_nDibHeight = 0;
  delete m_hPalette;
  m_hPalette = nullptr;
  m_fileBytes.clear();
  m_nFileBytesFormat = 0;
  m_bDecodePending = false;
  m_bDamaged = false;
  m_bPaletteCheckPending = false;
}

// Keeps the block, its size and its palette when the block is a whole DIB; frees it
// otherwise.
BOOL CEditGraphic::TakeDib(HGLOBAL dib) {
  const size_t size = GlobalSize(dib);
  const void* data = GlobalLock(dib);
  GlobalUnlock(dib);
  DIB_LAYOUT layout;
  if (!data || !ReadDibLayout(data, size, &layout) || layout.OffsetOfBits() + layout.bitsSize > size) {
    GlobalFree(dib);
    return FALSE;
  }
  DropConverted();
  m_hDib = dib;
  m_nDibWidth = int(layout.width);
  m_nDibHeight = int(layout.height < 0 ? -layout.height : layout.height);
  m_hPalette = CreateDibPalette(dib);
  return TRUE;
}

void CEditGraphic::TakeKeptSize() {
  for (LONG* extent : {&m_nWidth, &m_nHeight})
    if (*extent >= 100) *extent = *extent / 100 * 100;
}

BOOL CEditGraphic::LoadFile(const std::string& path, CCoordMapper* pMapper) {
  try {
    FreeImage();
    std::memset(&m_fileInfo, 0, sizeof m_fileInfo);
    if (!ReadEncoded(path) && !ReadDecoded(path)) return FALSE;
    SIZE size{m_nDibWidth, m_nDibHeight};
    CCoordMapper screen;
    (pMapper ? pMapper : &screen)->DPtoLPSize(&size);
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    m_strFile = path;
    RequestMeasure();
    return TRUE;
  } catch (...) {
    FreeImage();
    return FALSE;
  }
}

// Only the header is read: the pixels wait for GetDib(), which holds a picture of too many
// pixels reduced.
BOOL CEditGraphic::ReadEncoded(const std::string& path) {
  ENCODED_IMAGE encoded;
  if (!CImageBitmap::ReadEncoded(path.c_str(), &encoded)) return FALSE;
  m_fileBytes = std::move(encoded.bytes);
  m_nFileBytesFormat = encoded.nFormat;
  m_fileInfo.nFormat = encoded.nFormat;
  const SIZE decoded = CImageBitmap::DecodedSize(encoded.nWidth, encoded.nHeight);
  m_nDibWidth = decoded.cx;
  m_nDibHeight = decoded.cy;
  // Bytes known not to give the picture are kept to be written back, never handed to a decoder.
  m_bDecodePending = encoded.bWhole;
  m_bDamaged = !encoded.bWhole;
  return TRUE;
}

BOOL CEditGraphic::ReadDecoded(const std::string& path) {
  CImageBitmap bitmap;
  if (!bitmap.LoadFile(path.c_str(), &m_fileInfo)) return FALSE;
  HGLOBAL dib = bitmap.CreateDib();
  if (!dib || !TakeDib(dib)) return FALSE;
  m_fileBytes = bitmap.FileBytes();
  m_nFileBytesFormat = m_fileInfo.nFormat;
  // Decoding the same bytes again gives the same block.
  if (!m_fileBytes.empty()) m_pDecodedDib = m_hDib;
  return TRUE;
}

HGLOBAL CEditGraphic::GetDib() const {
  DecodePending();
  RestoreDib();
  return m_hDib;
}

// Holds the block the file's bytes decode to, as the DIB; FALSE for bytes that do not decode, or
// decode to another size than their header declared.
BOOL CEditGraphic::TakeDecodedBytes(IMAGE_FILE_INFO* pInfo) const {
  CImageBitmap bitmap;
  if (!bitmap.LoadBytes(m_fileBytes, pInfo) || pInfo->nWidth != m_nDibWidth || pInfo->nHeight != m_nDibHeight)
    return FALSE;
  HGLOBAL dib = bitmap.CreateDib();
  if (!dib) return FALSE;
  m_hDib = dib;
  m_pDecodedDib = dib;
  return TRUE;
}

// Bytes that do not decode leave no pixels; the bytes stay, to be written back as they came.
void CEditGraphic::DecodePending() const {
  if (!m_bDecodePending) return;
  m_bDecodePending = false;
  try {
    IMAGE_FILE_INFO info;
    if (!TakeDecodedBytes(&info)) return;
    m_hPalette = CreateDibPalette(m_hDib);
    m_fileInfo = info;
    if (m_bPaletteCheckPending) SetPaletteDepth();
    m_bPaletteCheckPending = false;
  } catch (...) {
  }
}

// The bytes decoded before give the same block again; the palette, file information and drawing
// copy are kept as they are. A block that cannot be made now is tried again when next asked.
void CEditGraphic::RestoreDib() const {
  if (!m_bDibDropped || m_hDib) return;
  try {
    IMAGE_FILE_INFO info;
    if (!TakeDecodedBytes(&info)) return;
    m_pConvertedOf = m_hDib;
    m_bDibDropped = false;
  } catch (...) {
  }
}

// The file's bytes and the drawing copy are enough to draw and save the picture: the decoded
// block, as large as the copy, waits until its pixels are asked for.
void CEditGraphic::DropDecodedDib() const {
  if (!m_hDib || m_hDib != m_pDecodedDib || m_pConvertedOf != m_hDib || m_converted.image.isNull()) return;
  GlobalFree(m_hDib);
  m_hDib = nullptr;
  m_pDecodedDib = nullptr;
  m_pConvertedOf = nullptr;
  m_bDibDropped = true;
}

// A write the system refused leaves its error in errno; any other failure leaves 0.
BOOL CEditGraphic::SaveFile(const char* path) {
  errno = 0;
  if (!HasPicture() || !path) return FALSE;
  try {
    if (HoldsOwnBytes()) return WriteBytes(path, m_fileBytes);
    CImageBitmap bitmap;
    if (!bitmap.CreateFromDib(GetDib())) {
      errno = 0;
      return FALSE;
    }
    return bitmap.SaveFile(path, m_fileInfo.nFormat, m_fileInfo.nBitsPerPixel, kQualityFactor);
  } catch (...) {
    errno = 0;
    return FALSE;
  }
}

// Only a picture that fits a palette is written with one: a true-colour PNG keeps its colours.
// A picture still held as its bytes is written as it is, so its colours are counted when it
// is decoded, not now.
void CEditGraphic::GetFileExtension(std::string& ext) {
  if (HasPicture() && !HoldsOwnBytes() && !CImageBitmap::CanWrite(m_fileInfo.nFormat)) {
    m_fileInfo.nFormat = IMAGE_FORMAT_PNG;
  }
  ext = ExtensionOf(m_fileInfo.nFormat);
  if (m_bDecodePending)
    m_bPaletteCheckPending = true;
  else
    SetPaletteDepth();
}

void CEditGraphic::SetPaletteDepth() const {
  const LONG format = m_fileInfo.nFormat;
  if ((format == IMAGE_FORMAT_GIF || format == IMAGE_FORMAT_PNG) && FitsPalette()) m_fileInfo.nBitsPerPixel = 8;
}

BOOL CEditGraphic::FitsPalette() const {
  if (m_nFitsPalette < 0) m_nFitsPalette = ImageHasAtMostColors(Converted().image, kPaletteColors);
  return m_nFitsPalette;
}

const DIB_IMAGE& CEditGraphic::Converted() const {
  if (m_bDibDropped && !m_hDib) return m_converted;
  HGLOBAL dib = GetDib();
  if (m_pConvertedOf != dib) {
    m_converted = ConvertDib(dib);
    m_nFitsPalette = -1;
    m_pConvertedOf = dib;
    m_bDibDropped = false;
  }
  return m_converted;
}

// The picture changes: a block freed behind the copy goes with it.
void CEditGraphic::DropConverted() {
  m_pConvertedOf = nullptr;
  m_converted = DIB_IMAGE();
  m_nFitsPalette = -1;
  m_pDecodedDib = nullptr;
  m_bDibDropped = false;
}

SIZE CEditGraphic::GetKeptSize() const { return WasSizedSinceLayout() ? SIZE{m_nWidth, m_nHeight} : m_kept; }

void CEditGraphic::Measure(CDC*, CCoordMapper*, EDIT_LAYOUT_PARAM* pParam) {
  m_kept = GetKeptSize();
  m_drawn = DrawnSize(m_kept, pParam);
  m_nWidth = m_drawn.cx;
  m_nHeight = m_drawn.cy;
  m_nAscent = m_nHeight / 2;
  m_nCenter = m_nHeight / 2;
}

// A picture shrunk to a thin line still draws that line: it never vanishes from the page.
SIZE CEditGraphic::DrawnSize(const SIZE& kept, const EDIT_LAYOUT_PARAM* pParam) const {
  long long width = kept.cx;
  long long height = kept.cy;
  const INLINE_ROOM room = InlineRoomOf(*this, pParam);
  ShrinkToRoom(&width, &height, room.nAlong);
  ShrinkToRoom(&height, &width, room.nAcross);
  if (kept.cx > 0) width = std::max(width, 1LL);
  if (kept.cy > 0) height = std::max(height, 1LL);
  return SIZE{LONG(width), LONG(height)};
}

void CEditGraphic::Arrange(EDIT_LAYOUT_PARAM* pParam, int) {
  if (!pParam) return;
  m_rcInk = RECT{pParam->nX, pParam->nY, pParam->nX + m_nWidth, pParam->nY + m_nHeight};
}

void CEditGraphic::Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM*) {
  if (!pDC || !HasPicture()) return;
  try {
    const DIB_IMAGE& image = Converted();
    if (image.image.isNull()) return;
    RECT dst = m_rcInk;
    if (pMapper) pMapper->LPtoDPRect(&dst);
    const RECT src{0, 0, m_nDibWidth, m_nDibHeight};
    DrawDibImage(pDC, &dst, image, &src, m_hPalette);
    DropDecodedDib();
  } catch (...) {
  }
}

void CEditGraphic::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    StoreRecord(ar);
    StoreNodeRecordAtKeptSize(ar);
    return;
  }
  LoadRecord(ar);
  CEditNode::Serialize(ar);
  m_drawn = SIZE{-1, -1};
}

// The node's record holds the size the sheet keeps, not the one the last layout drew.
void CEditGraphic::StoreNodeRecordAtKeptSize(CArchive& ar) {
  const SIZE drawn{m_nWidth, m_nHeight};
  const SIZE kept = GetKeptSize();
  const auto restoreDrawn = [&] {
    m_nWidth = drawn.cx;
    m_nHeight = drawn.cy;
  };
  m_nWidth = kept.cx;
  m_nHeight = kept.cy;
  try {
    CEditNode::Serialize(ar);
  } catch (...) {
    restoreDrawn();
    throw;
  }
  restoreDrawn();
}

// The palette handle meant something only in the process that stored it: 0 is written.
void CEditGraphic::StoreRecord(CArchive& ar) {
  HGLOBAL dib = GetDib();
  ar.WriteString8(WideToAnsi(Utf8ToUtf16(m_strFile)));
  ar << LONG(m_nDibWidth) << LONG(m_nDibHeight) << DWORD(0);
  ar.Write(&m_fileInfo, sizeof m_fileInfo);
  const size_t size = dib ? GlobalSize(dib) : 0;
  ar << LONG(size);
  if (size > 0) ar.Write(GlobalLock(dib), UINT(size));
  if (dib) GlobalUnlock(dib);
}

// Archives come from anywhere: the DIB is checked against its header, and a damaged one fails
// the load. The palette is built again from the DIB; the stored handle is ignored. A record
// without a picture leaves the picture held as it was.
void CEditGraphic::LoadRecord(CArchive& ar) {
  const std::string file = ar.ReadString8();
  LONG width = 0, height = 0, palette = 0, size = 0;
  ar >> width >> height >> palette;
  IMAGE_FILE_INFO info;
  ar.ReadExact(&info, sizeof info);
  ar >> size;
  if (size < 0) throw CArchiveException(CArchiveException::genericException);
  if (size == 0) return;
  ar.EnsureAvailable(uint64_t(size));
  std::vector<BYTE> bytes(static_cast<size_t>(size));
  ar.ReadExact(bytes.data(), UINT(size));
  HGLOBAL dib = GlobalAlloc(GHND, 0);
  if (!dib) throw CArchiveException(CArchiveException::genericException);
  dib->m_bytes = std::move(bytes);
  FreeImage();
  if (!TakeDib(dib)) throw CArchiveException(CArchiveException::genericException);
  m_fileInfo = info;
  m_strFile = Utf16ToUtf8(AnsiToWide(file));
}
