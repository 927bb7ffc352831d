/*
 * Walks the chunks of a PNG held in memory and inflates its image data only to count the bytes.
 * The header chunk must come first, because it gives the expected count that the image chunks are
 * held to. Those chunks feed one zlib stream in file order, and the end chunk settles the answer:
 * the stream must have ended with exactly that count. The inflated bytes are overwritten in one
 * scratch buffer, so memory use does not grow with the picture.
 */
#include "platform/PngCheck.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr size_t kChunkFrame = 12;  // length, type and checksum

uint32_t BigEndian(const char* p) {
  // A plain char may be signed, and a byte of 0x80 or more would then spread its sign over the
  // upper bits.
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

struct PNG_HEADER {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitsPerPixel = 0;
  bool interlaced = false;
};

int ChannelsOf(int colourType) {
  switch (colourType) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    case 6: return 4;
    // Zero makes bitsPerPixel zero, which ReadHeader refuses.
    default: return 0;
  }
}

bool ReadHeader(std::string_view data, PNG_HEADER* pHeader) {
  if (data.size() != 13) return false;
  pHeader->width = BigEndian(data.data());
  pHeader->height = BigEndian(data.data() + 4);
  const int depth = static_cast<unsigned char>(data[8]);
  pHeader->bitsPerPixel = ChannelsOf(static_cast<unsigned char>(data[9])) * depth;
  const int interlace = static_cast<unsigned char>(data[12]);
  pHeader->interlaced = interlace == 1;
  return pHeader->width > 0 && pHeader->height > 0 && pHeader->bitsPerPixel > 0 && interlace <= 1;
}

// Bytes of the filtered rows of a picture of that size: a filter byte and the packed pixels.
uint64_t RowBytes(uint64_t width, uint64_t height, int bitsPerPixel) {
  // An empty pass has no rows at all, so not even filter bytes are counted.
  if (width == 0 || height == 0) return 0;
  // Adding 7 rounds up to whole bytes: 10 pixels of 1 bit take 2 bytes, 3 with the filter byte.
  return height * (1 + (width * uint64_t(bitsPerPixel) + 7) / 8);
}

// The seven passes of an interlaced picture take every pixel once, each pass a smaller picture.
uint64_t ImageDataBytes(const PNG_HEADER& h) {
  if (!h.interlaced) return RowBytes(h.width, h.height, h.bitsPerPixel);
  struct PASS {
    uint32_t x0, y0, dx, dy;
  };
  constexpr std::array<PASS, 7> kPasses{{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
  uint64_t total = 0;
  for (const PASS& p : kPasses) {
    // Counts the columns x0, x0 + dx and so on, rounding up: width 5 in the second pass gives (5 -
    // 4 + 7) / 8 = 1. The test before it keeps the unsigned subtraction from wrapping when the
    // picture ends before x0.
    const uint64_t w = h.width > p.x0 ? (h.width - p.x0 + p.dx - 1) / p.dx : 0;
    const uint64_t rows = h.height > p.y0 ? (h.height - p.y0 + p.dy - 1) / p.dy : 0;
    total += RowBytes(w, rows, h.bitsPerPixel);
  }
  return total;
}

// Inflates the image chunks as they come, counting what they give, never more than the rows.
class CImageDataCount {
 public:
  CImageDataCount() { m_bOpen = inflateInit(&m_stream) == Z_OK; }
  ~CImageDataCount() {
    if (m_bOpen) inflateEnd(&m_stream);
  }
  CImageDataCount(const CImageDataCount&) = delete;
  CImageDataCount& operator=(const CImageDataCount&) = delete;

  // FALSE once the data is damaged or gives more than expected.
  bool Add(std::string_view data, uint64_t nExpected) {
    if (!m_bOpen) return false;
    // Once the stream has ended, a further image chunk passes only if it is empty.
    if (m_bEnded) return data.empty();
    m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    m_stream.avail_in = uInt(data.size());
    while (m_stream.avail_in > 0 && !m_bEnded) {
      m_stream.next_out = m_scratch.data();
      m_stream.avail_out = uInt(m_scratch.size());
      const int result = inflate(&m_stream, Z_NO_FLUSH);
      m_nCount += m_scratch.size() - m_stream.avail_out;
      // Tested after each buffer of 65536 bytes, so data that unpacks to far more is dropped at
      // most one buffer past the expected count.
      if (m_nCount > nExpected) return false;
      if (result == Z_STREAM_END)
        m_bEnded = true;
      else if (result != Z_OK)
        return false;
    }
    return true;
  }

  bool EndedAt(uint64_t nExpected) const { return m_bEnded && m_nCount == nExpected; }

 private:
  z_stream m_stream{};
  bool m_bOpen = false;
  bool m_bEnded = false;
  uint64_t m_nCount = 0;
  std::array<Bytef, 1 << 16> m_scratch{};
};

// Checksums are checked where a decoder stops at a bad one: on the critical chunks.
bool ChecksumHolds(std::string_view chunk) {
  if (chunk[4] & 0x20) return true;  // ancillary: a decoder drops it and goes on
  // The length field and the checksum itself are not covered: an empty chunk has 12 bytes, of
  // which the 4 of the type are summed. The caller passes at least those 12.
  const size_t covered = chunk.size() - 8;
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(chunk.data() + 4), uInt(covered));
  return crc == BigEndian(chunk.data() + chunk.size() - 4);
}

}  // namespace

bool PngDataIsWhole(std::string_view bytes) {
  if (bytes.substr(0, kSignature.size()) != kSignature) return false;
  PNG_HEADER header;
  uint64_t expected = 0;
  CImageDataCount data;
  // The subtraction cannot wrap: the signature accounts for the first 8 bytes, and each step moves
  // past a chunk already known to fit.
  for (size_t at = kSignature.size(); bytes.size() - at >= kChunkFrame;) {
    const uint64_t length = BigEndian(bytes.data() + at);
    if (length > bytes.size() - at - kChunkFrame) return false;
    const std::string_view chunk = bytes.substr(at, size_t(length) + kChunkFrame);
    const std::string_view type = chunk.substr(4, 4);
    const std::string_view content = chunk.substr(8, size_t(length));
    if (!ChecksumHolds(chunk)) return false;
    if (at == kSignature.size()) {
      if (type != "IHDR" || !ReadHeader(content, &header)) return false;
      expected = ImageDataBytes(header);
    } else if (type == "IDAT") {
      if (!data.Add(content, expected)) return false;
    } else if (type == "IEND") {
      return data.EndedAt(expected);
    }
    at += chunk.size();
  }
  // The bytes ran out before an end chunk, so the file was cut short.
  return false;
}
