/*
 * Finds the version block in an ELF program and returns its name and value pairs. ReadVersionNote
 * checks the file and its header, then hands the note segments to FindInSegment, which walks the
 * notes until owner and type match and lets ParsePairs split the data. Sizes and offsets come from
 * the file itself, so they are checked against the file or the buffer before bytes are read
 * through them.
 */
#include "patcher/VersionNote.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr char kOwner[] = "Halvern Brennowick";
constexpr std::uint32_t kNoteType = 1;
constexpr std::uint32_t kProgramNote = 4;  // PT_NOTE
constexpr size_t kHeaderSize = 64;
constexpr size_t kProgramHeaderSize = 56;
constexpr unsigned kMaxProgramHeaders = 256;
// Limits the memory that a size field in the file can make ReadVersionNote allocate.
constexpr std::uint64_t kMaxNoteSegment = 64 * 1024;

class CFileDescriptor {
 public:
  // Without waiting: a pipe or a device is refused after the open, not waited for in it.
  explicit CFileDescriptor(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~CFileDescriptor() {
    if (m_fd >= 0) close(m_fd);
  }
  CFileDescriptor(const CFileDescriptor&) = delete;
  CFileDescriptor& operator=(const CFileDescriptor&) = delete;
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

template <typename T>
T Read(const unsigned char* data) {
  T value;
  // Copying also works for fields that are not aligned in the byte buffer, where a cast pointer
  // would not be allowed.
  std::memcpy(&value, data, sizeof value);  // little-endian files on little-endian hosts only
  return value;
}

bool ReadAt(int fd, std::uint64_t offset, std::uint64_t fileSize, std::vector<unsigned char>& out) {
  // Subtracting instead of adding avoids a wrap-around: in a file of 1000 bytes, 20 bytes at 990
  // fail because 20 > 10.
  if (offset > fileSize || out.size() > fileSize - offset) return false;
  return pread(fd, out.data(), out.size(), off_t(offset)) == ssize_t(out.size());
}

std::optional<VersionValues> ParsePairs(const unsigned char* data, std::uint32_t size) {
  // The closing NUL keeps the string constructor below from reading past the data.
  if (size == 0 || data[size - 1] != 0) return std::nullopt;
  std::vector<std::string> texts;
  for (std::uint32_t at = 0; at < size;) {
    std::string text(reinterpret_cast<const char*>(data + at));
    at += std::uint32_t(text.size()) + 1;
    texts.push_back(std::move(text));
  }
  // An odd count means a name without its value, and then the whole block is refused.
  if (texts.size() % 2 != 0) return std::nullopt;
  VersionValues values;
  for (size_t i = 0; i < texts.size(); i += 2) values.emplace_back(texts[i], texts[i + 1]);
  return values;
}

// Rounds up to a multiple of align, which must not be 0: 19 with align 4 gives 22 / 4 * 4 = 20.
std::uint64_t Padded(std::uint64_t size, std::uint64_t align) { return (size + align - 1) / align * align; }

// Walks the notes of one segment; nothing when ours is not among them or is damaged.
std::optional<VersionValues> FindInSegment(const std::vector<unsigned char>& segment, std::uint64_t align) {
  std::uint64_t at = 0;
  // A note starts with three 32-bit words, 12 bytes. The check at the loop's end keeps at within
  // the segment, so the subtraction cannot wrap.
  while (segment.size() - at >= 12) {
    const auto nameSize = Read<std::uint32_t>(&segment[at]);
    const auto dataSize = Read<std::uint32_t>(&segment[at + 4]);
    const auto type = Read<std::uint32_t>(&segment[at + 8]);
    const std::uint64_t nameAt = at + 12;
    const std::uint64_t dataAt = nameAt + Padded(nameSize, align);
    if (dataAt > segment.size() || dataSize > segment.size() - dataAt) return std::nullopt;
    // The name size in a note counts the closing NUL, as sizeof kOwner does.
    if (type == kNoteType && nameSize == sizeof kOwner && std::memcmp(&segment[nameAt], kOwner, sizeof kOwner) == 0)
      return ParsePairs(&segment[dataAt], dataSize);
    at = dataAt + Padded(dataSize, align);
    if (at > segment.size()) return std::nullopt;
  }
  return std::nullopt;
}

bool IsOwnElf(const std::vector<unsigned char>& header) {
  return std::memcmp(header.data(), "\x7f" "ELF", 4) == 0 && header[4] == 2 /* 64-bit */ &&
         header[5] == 1 /* little-endian */ && Read<std::uint16_t>(&header[54]) == kProgramHeaderSize;
}

}  // namespace

std::optional<VersionValues> ReadVersionNote(const std::string& path) {
  CFileDescriptor file(path);
  struct stat status {};
  // The open descriptor is asked, not the path, so type and size belong to the file that is read.
  if (file.Get() < 0 || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const auto fileSize = std::uint64_t(status.st_size);
  std::vector<unsigned char> header(kHeaderSize);
  if (!ReadAt(file.Get(), 0, fileSize, header) || !IsOwnElf(header)) return std::nullopt;
  // In the 64-bit ELF header, offset 32 holds the place of the program headers and offset 56 their
  // number.
  const auto headersAt = Read<std::uint64_t>(&header[32]);
  const unsigned count = Read<std::uint16_t>(&header[56]);
  if (count == 0 || count > kMaxProgramHeaders) return std::nullopt;
  std::vector<unsigned char> headers(count * kProgramHeaderSize);
  if (!ReadAt(file.Get(), headersAt, fileSize, headers)) return std::nullopt;
  for (unsigned i = 0; i < count; ++i) {
    const unsigned char* entry = &headers[i * kProgramHeaderSize];
    if (Read<std::uint32_t>(entry) != kProgramNote) continue;
    // These are the segment's offset, its size in the file and its alignment.
    const auto offset = Read<std::uint64_t>(entry + 8);
    const auto size = Read<std::uint64_t>(entry + 32);
    const auto align = Read<std::uint64_t>(entry + 48);
    // An oversized segment is passed over, whereas one that cannot be read ends the search.
    if (size > kMaxNoteSegment) continue;
    std::vector<unsigned char> segment(size);
    if (!ReadAt(file.Get(), offset, fileSize, segment)) return std::nullopt;
    // Only 8 selects 8-byte padding; other values, 0 included, count as 4, so Padded never divides
    // by zero.
    if (auto values = FindInSegment(segment, align == 8 ? 8 : 4)) return values;
  }
  return std::nullopt;
}
