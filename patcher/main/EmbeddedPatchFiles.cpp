/*
 * Loads two programs from a named section of a 64-bit ELF file and hands them out by resource
 * number. The constructor opens the file, ReadPrograms finds the section through FindSection,
 * checks its sizes and fills both buffers, and MatchesDigest then compares each buffer with its
 * recorded digest. The section holds two 64-bit sizes, two 64-character digests and the two
 * programs back to back. Loading is all or nothing: after a failure both buffers are empty and
 * FindResource returns nullopt.
 */
#include "patcher/main/EmbeddedPatchFiles.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCryptographicHash>

#include <cstring>

namespace {

constexpr char kSectionName[] = ".qr_patch_files";
constexpr int kDigestChars = 64;

// Exactly size bytes at offset, or false.
bool ReadAt(int fd, uint64_t offset, void* buffer, uint64_t size) {
  auto* out = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    // pread may return fewer bytes than asked, so the loop goes on from where it stopped; end of
    // file and an error both end it as failure.
    const ssize_t got = ::pread(fd, out, size, off_t(offset));
    if (got <= 0) return false;
    out += got;
    offset += uint64_t(got);
    size -= uint64_t(got);
  }
  return true;
}

// The offset and size of the named section, from the section headers at the end of the file.
bool FindSection(int fd, uint64_t fileSize, Elf64_Shdr* pSection) {
  Elf64_Ehdr header;
  // Requiring e_shstrndx below e_shnum also rejects a file with no section headers, so the index
  // into sections below stays in range.
  if (!ReadAt(fd, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
      header.e_shstrndx >= header.e_shnum)
    return false;
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!ReadAt(fd, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr))) return false;
  const Elf64_Shdr& names = sections[header.e_shstrndx];
  if (names.sh_offset > fileSize || names.sh_size > fileSize - names.sh_offset) return false;
  // The extra zero byte ends the last name, so strcmp cannot run past a table that lacks its own
  // terminator.
  std::vector<char> text(names.sh_size + 1, '\0');
  if (!ReadAt(fd, names.sh_offset, text.data(), names.sh_size)) return false;
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_name >= names.sh_size || std::strcmp(&text[section.sh_name], kSectionName) != 0) continue;
    // Comparing with fileSize minus the offset avoids a sum that could wrap; callers may then add
    // offsets within the section freely.
    if (section.sh_offset > fileSize || section.sh_size > fileSize - section.sh_offset) return false;
    *pSection = section;
    return true;
  }
  return false;
}

// Whether the program's SHA-256 digest is the recorded one, in hexadecimal.
bool MatchesDigest(const std::vector<unsigned char>& program, const char* recorded) {
  const QByteArray digest =
      QCryptographicHash::hash(QByteArrayView(program.data(), qsizetype(program.size())), QCryptographicHash::Sha256)
          .toHex();
  // The recorded text has no terminator and must be lower-case, as toHex produces.
  return digest.size() == kDigestChars && std::memcmp(digest.constData(), recorded, kDigestChars) == 0;
}

// Both programs whole and each as the build recorded it, or false: a changed byte, a payload
// zeroed or a split moved with the sizes kept shows as a damaged copy.
bool ReadPrograms(int fd, std::vector<unsigned char>* pFirst, std::vector<unsigned char>* pSecond) {
  const off_t end = ::lseek(fd, 0, SEEK_END);
  Elf64_Shdr section;
  if (end < 0 || !FindSection(fd, uint64_t(end), &section)) return false;
  uint64_t sizes[2];
  char digests[2 * kDigestChars];
  constexpr uint64_t kHead = sizeof sizes + sizeof digests;
  if (section.sh_size < kHead || !ReadAt(fd, section.sh_offset, sizes, sizeof sizes) ||
      !ReadAt(fd, section.sh_offset + sizeof sizes, digests, sizeof digests))
    return false;
  const uint64_t room = section.sh_size - kHead;
  // The first test keeps the subtraction from wrapping. With a section of 1644 bytes, room is 1644
  // - 144 = 1500, so a first size of 1000 demands a second of exactly 500.
  if (sizes[0] > room || sizes[1] != room - sizes[0]) return false;
  pFirst->resize(sizes[0]);
  pSecond->resize(sizes[1]);
  return ReadAt(fd, section.sh_offset + kHead, pFirst->data(), sizes[0]) &&
         ReadAt(fd, section.sh_offset + kHead + sizes[0], pSecond->data(), sizes[1]) &&
         MatchesDigest(*pFirst, digests) && MatchesDigest(*pSecond, digests + kDigestChars);
}

}  // namespace

CEmbeddedPatchFiles::CEmbeddedPatchFiles(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  // The buffers are filled before their digests are compared, so a failure can leave unverified
  // bytes that must be dropped.
  if (!ReadPrograms(fd, &m_qr70, &m_orvik)) {
    m_qr70.clear();
    m_orvik.clear();
  }
  ::close(fd);
}

std::optional<std::span<const unsigned char>> CEmbeddedPatchFiles::FindResource(int nId) const {
  const std::vector<unsigned char>* program = nId == 201 ? &m_qr70 : nId == 206 ? &m_orvik : nullptr;
  // The span points into this object's buffer and is valid only while the object lives.
  if (!program || program->empty()) return std::nullopt;
  return std::span<const unsigned char>(*program);
}
