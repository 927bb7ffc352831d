/*
 * Reads bitmaps out of global memory blocks and turns them into sizes, palettes, images and screen
 * output. GetDibSize, CreateDibPalette and ConvertDib go through ReadBlock and answer an empty
 * result when it fails. DrawDib converts and draws in one call, while a caller that draws
 * repeatedly can keep the result of ConvertDib and pass it to DrawDibImage. The plain header
 * readers take a bare pointer and cannot check how much memory stands behind it.
 */
#include "model/DibFunctions.h"

#include <cstring>

#include "platform/DibImage.h"

namespace {

// The size field opens both header kinds and is what tells them apart. Copying it out avoids
// asking for an aligned pointer.
bool IsCoreHeader(const void* header) {
  DWORD size = 0;
  std::memcpy(&size, header, sizeof size);
  return size == sizeof(BITMAPCOREHEADER);
}

// The block's layout when header, colour table and bits all fit inside it.
bool ReadBlock(HGLOBAL dib, const BYTE** data, DIB_LAYOUT* layout) {
  size_t size = GlobalSize(dib);
  auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
  if (!bytes) return false;
  // Callers go on using the pointer after this unlock, so the block must be neither freed nor
  // resized while they do.
  GlobalUnlock(dib);
  if (!ReadDibLayout(bytes, size, layout)) return false;
  *data = bytes;
  return true;
}

}  // namespace

LONG GetDibWidth(const void* header) {
  if (IsCoreHeader(header)) return static_cast<const BITMAPCOREHEADER*>(header)->bcWidth;
  return static_cast<const BITMAPINFOHEADER*>(header)->biWidth;
}

LONG GetDibHeight(const void* header) {
  // Core headers hold unsigned 16-bit sizes, so only the longer header can give the negative
  // height of a top-down bitmap.
  if (IsCoreHeader(header)) return static_cast<const BITMAPCOREHEADER*>(header)->bcHeight;
  return static_cast<const BITMAPINFOHEADER*>(header)->biHeight;
}

DWORD GetDibColorCount(const void* header) {
  int bits;
  if (IsCoreHeader(header)) {
    bits = static_cast<const BITMAPCOREHEADER*>(header)->bcBitCount;
  } else {
    const auto* info = static_cast<const BITMAPINFOHEADER*>(header);
    if (info->biClrUsed != 0) return info->biClrUsed;
    bits = info->biBitCount;
  }
  switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

CSize GetDibSize(HGLOBAL dib) {
  const BYTE* data;
  DIB_LAYOUT layout;
  // A top-down bitmap also answers (0, 0) here, although DrawDibImage accepts a negative height.
  if (!ReadBlock(dib, &data, &layout) || layout.height < 0) return CSize(0, 0);
  return CSize(layout.width, layout.height);
}

HPALETTE CreateDibPalette(HGLOBAL dib) {
  const BYTE* data;
  DIB_LAYOUT layout;
  if (!ReadBlock(dib, &data, &layout) || layout.colorCount == 0) return nullptr;
  std::vector<PALETTEENTRY> entries(layout.colorCount);
  // The table starts after the header and any colour masks. Its entries run blue, green, red,
  // hence the reversed indices below.
  const BYTE* table = data + layout.headerSize + layout.masksSize;
  for (size_t i = 0; i < entries.size(); ++i) {
    const BYTE* entry = table + i * layout.colorEntrySize;
    entries[i] = PALETTEENTRY{entry[2], entry[1], entry[0], 0};
  }
  auto* palette = new CPalette;
  palette->CreatePalette(0x300, entries);
  return palette;
}

DIB_IMAGE ConvertDib(HGLOBAL dib) {
  const BYTE* data;
  DIB_LAYOUT layout;
  if (!ReadBlock(dib, &data, &layout)) return {};
  const size_t size = GlobalSize(dib);
  // DibToImage is handed the address and length of the bits, so both must lie inside the block.
  if (layout.OffsetOfBits() + layout.bitsSize > size) return {};
  return DIB_IMAGE{DibToImage(data, size, data + layout.OffsetOfBits(), layout.bitsSize), layout.height};
}

int DrawDib(HDC dc, const RECT* dst, HGLOBAL dib, const RECT* src, HPALETTE palette) {
  if (!dc || !dst || !src) return 0;
  return DrawDibImage(dc, dst, ConvertDib(dib), src, palette);
}

int DrawDibImage(HDC dc, const RECT* dst, const DIB_IMAGE& dib, const RECT* src, HPALETTE palette) {
  if (!dc || !dst || !src || dib.image.isNull()) return 0;
  CPalette* oldPalette = palette ? dc->SelectPalette(palette, TRUE) : nullptr;
  dc->SetStretchBltMode(COLORONCOLOR);
  CRect to(*dst), from(*src);
  // In a bitmap of 100 rows, source rows 10 to 30 give ySrc = 100 - 30 = 70 when it is bottom-up,
  // and 10 when it is top-down.
  int rows = int(dib.nHeight < 0 ? -dib.nHeight : dib.nHeight);
  // The source origin of a bottom-up bitmap counts from its bottom row.
  int ySrc = dib.nHeight > 0 ? rows - from.bottom : from.top;
  int result;
  if (to.Width() == from.Width() && to.Height() == from.Height()) {
    result = dc->SetDIBImageToDevice(to.left, to.top, DWORD(to.Width()), DWORD(to.Height()), from.left, ySrc, 0,
                                     DWORD(rows), dib.image, dib.nHeight);
  } else {
    result = dc->StretchDIBImage(to.left, to.top, to.Width(), to.Height(), from.left, ySrc, from.Width(),
                                 from.Height(), dib.image, dib.nHeight, SRCCOPY);
  }
  if (palette) dc->SelectPalette(oldPalette, TRUE);
  return result;
}

HGLOBAL DuplicateGlobal(HGLOBAL block) {
  if (!block) return nullptr;
  HGLOBAL copy = GlobalAlloc(GHND, GlobalSize(block));
  if (!copy) return nullptr;
  copy->m_bytes = block->m_bytes;
  return copy;
}
