/*
 * Builds a cabinet in memory in file order: header, two folder entries, file entries, stored
 * blocks, MSZIP blocks. The entries and the stored blocks are made first, because the header and
 * the folder entries hold offsets worked out from their sizes. One compressed block is made once
 * and repeated, which keeps the result small against the sizes its entries state.
 */
#include "tests/support/HandMadeCabinet.h"

namespace {

constexpr uint32_t kBlockSize = 32768;
constexpr uint32_t kHeaderSize = 36;
constexpr uint32_t kFolderEntrySize = 8;
// "CK" and the deflate stream of 32768 zero bytes.
const std::string kZeroBlock = std::string("CK") + std::string(
    "\xED\xC1\x01\x01\x00\x00\x00\x80\x90\xFE\xAF\xEE\x08\x0A", 14) + std::string(31, '\0') + "\x18";

// Low byte first, whatever the byte order of the host; bits above the sixteenth are dropped.
void Put16(std::string& b, uint32_t v) {
  b += char(v & 0xFF);
  b += char((v >> 8) & 0xFF);
}

void Put32(std::string& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

void PutEntry(std::string& b, const std::string& name, uint32_t size, uint32_t offset, uint32_t folder) {
  Put32(b, size);
  Put32(b, offset);
  for (uint32_t v : {folder, 0x21u, 0u, 0x20u}) Put16(b, v);
  b += name + '\0';
}

// The cabinet checksum: the bytes as little-endian words XORed, the last partial word too.
uint32_t Checksum(const std::string& bytes, uint32_t seed) {
  uint32_t sum = seed;
  size_t at = 0;
  for (; at + 4 <= bytes.size(); at += 4)
    sum ^= uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
  uint32_t rest = 0;
  // The leftover bytes go in with the first one highest, unlike the full words: three bytes a, b,
  // c give a << 16 | b << 8 | c.
  for (; at < bytes.size(); ++at) rest = rest << 8 | uint8_t(bytes[at]);
  return sum ^ rest;
}

std::string Block(const std::string& data, uint32_t unpacked) {
  std::string sizes;
  Put16(sizes, uint32_t(data.size()));
  Put16(sizes, unpacked);
  std::string block;
  // The checksum of the data seeds the one over the two size fields, so it covers both.
  Put32(block, Checksum(sizes, Checksum(data, 0)));
  return block + sizes + data;
}

}  // namespace

std::string CabinetWithZeroEntries(const std::string& firstName, const std::string& firstBytes,
                                   const std::vector<std::pair<std::string, uint32_t>>& zeros) {
  std::string entries;
  PutEntry(entries, firstName, uint32_t(firstBytes.size()), 0, 0);
  uint64_t zeroTotal = 0;
  for (const auto& [name, size] : zeros) {
    // Offsets count from the start of the folder's unpacked data: sizes 40000 and 500 start at 0
    // and 40000.
    PutEntry(entries, name, size, uint32_t(zeroTotal), 1);
    zeroTotal += size;
  }
  std::string plain;
  uint32_t plainBlocks = 0;
  for (size_t at = 0; at < firstBytes.size(); at += kBlockSize, ++plainBlocks) {
    const std::string part = firstBytes.substr(at, kBlockSize);
    plain += Block(part, uint32_t(part.size()));
  }
  // Rounded up to whole blocks: 40000 bytes take 2, none take 0.
  const uint32_t zeroBlocks = uint32_t((zeroTotal + kBlockSize - 1) / kBlockSize);
  const std::string zeroBlock = Block(kZeroBlock, kBlockSize);
  const uint32_t filesOffset = kHeaderSize + 2 * kFolderEntrySize;
  const uint32_t plainOffset = filesOffset + uint32_t(entries.size());
  const uint32_t zeroOffset = plainOffset + uint32_t(plain.size());
  const uint32_t total = zeroOffset + zeroBlocks * uint32_t(zeroBlock.size());
  std::string b = "MSCF";
  for (uint32_t v : {0u, total, 0u, filesOffset, 0u}) Put32(b, v);
  b += char(3);
  b += char(1);
  for (uint32_t v : {2u, uint32_t(1 + zeros.size()), 0u, 0u, 0u}) Put16(b, v);
  Put32(b, plainOffset);
  Put16(b, plainBlocks);
  Put16(b, 0);  // stored
  Put32(b, zeroOffset);
  // The count has 16 bits, so the zeros must fit in 65535 blocks, just under 2 GiB.
  Put16(b, zeroBlocks);
  Put16(b, 1);  // MSZIP
  b += entries;
  b += plain;
  for (uint32_t i = 0; i < zeroBlocks; ++i) b += zeroBlock;
  return b;
}
