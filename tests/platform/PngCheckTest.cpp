#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "platform/PngCheck.h"

namespace {

std::string BigEndian(uint32_t value) {
  return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string Chunk(const char* type, const std::string& content) {
  const std::string covered = std::string(type, 4) + content;
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(covered.data()), uInt(covered.size()));
  return BigEndian(uint32_t(content.size())) + covered + BigEndian(uint32_t(crc));
}

struct HEADER_CASE {
  const char* name;
  uint32_t width;
  uint32_t height;
  unsigned char depth;
  unsigned char colourType;
  unsigned char interlace;
  size_t rowBytes;  // what the image data inflates to
  bool whole;
};

// The image data of each header that must not pass inflates to what the other fields, read
// alone, would expect: only the field itself can refuse it.
const HEADER_CASE kHeaders[] = {
    {"grey", 4, 3, 8, 0, 0, 3 * (1 + 4), true},
    {"interlaced", 1, 1, 8, 0, 1, 1 + 1, true},
    {"no width", 0, 3, 8, 0, 0, 3, false},
    {"no height", 4, 0, 8, 0, 0, 0, false},
    {"no colour type of its own", 4, 3, 8, 5, 0, 3, false},
    {"no depth", 4, 3, 0, 0, 0, 3, false},
    {"unknown interlace", 4, 3, 8, 0, 2, 3 * (1 + 4), false},
    {"interlace past a signed byte", 4, 3, 8, 0, 0x80, 3 * (1 + 4), false},
    // a row of fewer bits than a byte's multiple fills its last byte
    {"one bit, odd width", 3, 2, 1, 0, 0, 2 * (1 + 1), true},
    {"two bits, odd width", 5, 2, 2, 0, 0, 2 * (1 + 2), true},
    {"four bits of a palette, odd width", 3, 2, 4, 3, 0, 2 * (1 + 2), true},
};

// The chunks the header case gives, with `extra` between the header and the image data.
std::string Png(const HEADER_CASE& c, const std::string& extra = {}) {
  const std::string header = BigEndian(c.width) + BigEndian(c.height) +
                             std::string{char(c.depth), char(c.colourType), 0, 0, char(c.interlace)};
  const std::string rows(c.rowBytes, '\0');
  uLongf size = compressBound(uLong(rows.size()));
  std::string data(size, '\0');
  compress(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()));
  data.resize(size);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + extra + Chunk("IDAT", data) + Chunk("IEND", "");
}

TEST(PngCheckTest, OnlyAHeaderEveryFieldOfWhichIsValidPasses) {
  for (const HEADER_CASE& c : kHeaders) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PngDataIsWhole(Png(c)), c.whole);
  }
}

std::string WithBadChecksum(std::string chunk) {
  chunk.back() = char(chunk.back() ^ 1);
  return chunk;
}

// A decoder skips an ancillary chunk whatever its checksum, and stops at any critical one that
// is bad; the case of the first letter alone tells them apart, not that of the second.
TEST(PngCheckTest, OnlyACriticalChunkWithABadChecksumDamagesThePicture) {
  struct CHUNK_CASE {
    const char* type;
    bool whole;
  };
  const CHUNK_CASE kChunks[] = {
      {"tEXt", true},   // ancillary, public
      {"prVt", true},   // ancillary, private
      {"PrVt", false},  // critical, private
      {"PLTE", false},  // critical, public
  };
  for (const CHUNK_CASE& c : kChunks) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(PngDataIsWhole(Png(kHeaders[0], WithBadChecksum(Chunk(c.type, "abc")))), c.whole);
  }
}

}  // namespace
