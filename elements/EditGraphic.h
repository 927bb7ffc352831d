#pragma once
// A picture in the sheet: an image file loaded once and held as a packed DIB with its
// palette, placed like one large character and drawn scaled into its rectangle. A PNG or JPEG
// file, or a file of more pixels than a whole decode takes, is held as its bytes until the
// picture is first drawn or its pixels are asked for, so that opening a sheet of scanned pages
// decodes none of them and saving writes them as read, even bytes whose pixels do not decode.
// A drawn picture keeps the bytes and the drawing copy: its DIB is decoded again when asked for.
// A picture past that bound is decoded reduced: its pixel size is the reduced one.

#include <string>
#include <vector>

#include "model/DibFunctions.h"
#include "model/EditNode.h"
#include "platform/GdiObject.h"
#include "platform/GlobalMemory.h"
#include "platform/ImageBitmap.h"

class CEditGraphic : public CEditNode {
  DECLARE_SERIAL(CEditGraphic)

 public:
  CEditGraphic();
  ~CEditGraphic() override;

  void Serialize(CArchive& ar) override;
  void Measure(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;
  void Arrange(EDIT_LAYOUT_PARAM* pParam, int bVertical) override;
  void Draw(CDC* pDC, CCoordMapper* pMapper, EDIT_LAYOUT_PARAM* pParam) override;

  // Takes the picture of the file and its size on the page through the mapper; FALSE, and no
  // picture, for a file that cannot be read.
  BOOL LoadFile(const std::string& path, CCoordMapper* pMapper);
  // The sheet keeps a picture's size in whole millimetres: a new picture takes the size its
  // sheet reopens to (a size below one millimetre stays as it is).
  void TakeKeptSize();
  // Writes the picture in the format of m_fileInfo: the bytes it was read from while they
  // still hold it, else encoded at the record's depth.
  BOOL SaveFile(const char* path);
  // The side file's extension for the format, after turning a picture that cannot be written
  // in its own format into a PNG; for PNG and GIF pictures of at most 256 colours it also
  // sets 8 bits per pixel.
  void GetFileExtension(std::string& ext);
  void FreeImage();
  // The size the sheet keeps, along and across the line: what the file and the archive hold.
  // Layout draws the picture smaller, in its proportions, where its line or the text area
  // across the lines has not that room (m_nWidth, m_nHeight). A size set on m_nWidth and
  // m_nHeight since the last layout is the kept size.
  SIZE GetKeptSize() const;

  // Whether the file read last is held as bytes known not to give its picture: cut short,
  // damaged, or too large for any decode. They draw nothing and are written back as they came.
  BOOL IsDamaged() const { return m_bDamaged; }
  // Whether there is a picture: a DIB, or its file's bytes, decoded or not.
  BOOL HasPicture() const { return m_hDib || m_bDecodePending || m_bDibDropped || HoldsOwnBytes(); }
  // The DIB, decoded first when the picture is still held as its file's bytes, reduced for a
  // picture of more pixels than a whole decode takes; null without a picture or for bytes that
  // do not decode.
  HGLOBAL GetDib() const;

  // Null until GetDib() decodes a picture held as its file's bytes, as are the palette and the
  // file information but for its format. Drawing frees a DIB decoded from the bytes once its
  // drawing copy exists; GetDib() decodes it again.
  mutable HGLOBAL m_hDib = nullptr;
  int m_nDibWidth = 0;
  int m_nDibHeight = 0;
  mutable HPALETTE m_hPalette = nullptr;
  mutable IMAGE_FILE_INFO m_fileInfo{};
  std::string m_strFile;

 private:
  BOOL TakeDib(HGLOBAL dib);
  BOOL ReadEncoded(const std::string& path);
  BOOL ReadDecoded(const std::string& path);
  BOOL HoldsOwnBytes() const { return !m_fileBytes.empty() && m_nFileBytesFormat == m_fileInfo.nFormat; }
  void DecodePending() const;
  BOOL TakeDecodedBytes(IMAGE_FILE_INFO* pInfo) const;
  void RestoreDib() const;
  void DropDecodedDib() const;
  void SetPaletteDepth() const;
  BOOL FitsPalette() const;
  const DIB_IMAGE& Converted() const;
  void DropConverted();
  void LoadRecord(CArchive& ar);
  void StoreRecord(CArchive& ar);
  void StoreNodeRecordAtKeptSize(CArchive& ar);
  BOOL WasSizedSinceLayout() const { return m_nWidth != m_drawn.cx || m_nHeight != m_drawn.cy; }
  SIZE DrawnSize(const SIZE& kept, const EDIT_LAYOUT_PARAM* pParam) const;

  // The size the last layout drew, and the kept size it was drawn from; not archived.
  SIZE m_drawn{-1, -1};
  SIZE m_kept{};

  // The file's own bytes and their format, not archived: an unchanged picture is written back
  // as it came, never encoded again.
  std::vector<BYTE> m_fileBytes;
  LONG m_nFileBytesFormat = 0;
  // Set while the picture is held as m_fileBytes only; the depth check of a save waits with it.
  mutable bool m_bDecodePending = false;
  bool m_bDamaged = false;
  mutable bool m_bPaletteCheckPending = false;
  // The block decoded from m_fileBytes, which the same bytes give again; and whether it was
  // freed while m_converted holds its drawing copy.
  mutable const CGlobalMemory* m_pDecodedDib = nullptr;
  mutable bool m_bDibDropped = false;

  // The DIB converted once for every drawing and for the colour check of each save, with that
  // check's answer, not archived. It belongs to the block it was made from: a block put in
  // from outside is converted again, and every change of the DIB here drops it.
  mutable const CGlobalMemory* m_pConvertedOf = nullptr;
  mutable DIB_IMAGE m_converted;
  mutable int m_nFitsPalette = -1;  // -1 not known yet
};
