/*
 * Gives archives one interface over two stores: CFile passes calls to a stdio stream, while
 * CMemFile overrides them to work on a byte vector and a position of its own. Failures to write,
 * seek or close on disk are thrown as CFileException, but a failed Open returns FALSE, which the
 * opening constructor turns into a throw. Without an open file, reads and lengths give 0 and
 * writes throw.
 */
#include "platform/File.h"

#include <cerrno>
#include <algorithm>
#include <cstring>

CFileException::Cause CFileException::ErrnoToException(int error) {
  if (error == ENOENT) return fileNotFound;
  return error == EACCES || error == EPERM ? accessDenied : generic;
}

CFile::CFile(const char* path, UINT flags) {
  CFileException error(CFileException::none, path);
  if (!Open(path, flags, &error)) throw error;
}

CFile::~CFile() {
  // A destructor must not throw, so a failure here goes unreported; call Close first to learn of
  // it.
  if (m_file) std::fclose(m_file);
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
  // This can throw for the file that was open before, although a failure to open the new one is
  // returned.
  Close();
  const char* mode = "rb";
  if (flags & modeCreate) {
    mode = (flags & modeNoTruncate) ? "a+b" : ((flags & modeReadWrite) ? "w+b" : "wb");
  } else if (flags & (modeWrite | modeReadWrite)) {
    // "r+b" keeps the contents and needs the file to exist; creating takes modeCreate.
    mode = "r+b";
  }
  m_file = std::fopen(path, mode);
  m_strFileName = path;
  if (!m_file) {
    if (error) {
      error->m_strFileName = path;
      error->m_cause = CFileException::ErrnoToException(errno);
    }
    return FALSE;
  }
  if ((flags & modeCreate) && (flags & modeNoTruncate)) std::fseek(m_file, 0, SEEK_SET);
  return TRUE;
}

// Buffered data reaches the disk only here, so a full disk shows as a failed close.
void CFile::Close() {
  if (!m_file) return;
  std::FILE* file = m_file;
  // Cleared before fclose, so that after a throw the destructor does not close the stream a second
  // time.
  m_file = nullptr;
  if (std::fclose(file) != 0) throw CFileException(CFileException::diskFull, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count) {
  if (!m_file || count == 0) return 0;
  return UINT(std::fread(buffer, 1, count, m_file));
}

void CFile::Write(const void* buffer, UINT count) {
  if (!m_file) throw CFileException(CFileException::generic, m_strFileName);
  if (count && std::fwrite(buffer, 1, count, m_file) != count)
    throw CFileException(CFileException::diskFull, m_strFileName);
}

uint64_t CFile::Seek(int64_t offset, UINT from) {
  if (!m_file || std::fseek(m_file, long(offset), from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END) != 0)
    throw CFileException(CFileException::badSeek, m_strFileName);
  return GetPosition();
}

uint64_t CFile::GetPosition() const { return m_file ? uint64_t(std::ftell(m_file)) : 0; }

uint64_t CFile::GetLength() const {
  if (!m_file) return 0;
  long here = std::ftell(m_file);
  // Seeking to the end also writes out buffered data, so the length includes it; the caller's
  // position is put back afterwards.
  std::fseek(m_file, 0, SEEK_END);
  long length = std::ftell(m_file);
  std::fseek(m_file, here, SEEK_SET);
  return uint64_t(length);
}

void CFile::Flush() {
  if (m_file && std::fflush(m_file) != 0) throw CFileException(CFileException::diskFull, m_strFileName);
}

// Write divides by the step, so 0 is replaced.
CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1024) {}

CMemFile::CMemFile(const BYTE* data, UINT size) : m_data(data, data + size), m_nGrowBytes(1024) {}

UINT CMemFile::Read(void* buffer, UINT count) {
  if (m_nPosition >= m_data.size()) return 0;
  uint64_t available = m_data.size() - m_nPosition;
  UINT n = count < available ? count : UINT(available);
  if (n) std::memcpy(buffer, m_data.data() + m_nPosition, n);
  m_nPosition += n;
  return n;
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  uint64_t needed = m_nPosition + count;
  if (needed > m_data.size()) {
    if (needed > m_data.capacity()) {
      // Rounds up to whole steps, but at least doubles the capacity so that many small writes copy
      // little. With steps of 1024 and a capacity of 2048, needing 2100 gives 3072 by rounding and
      // 4096 by doubling, so 4096 is reserved.
      uint64_t grown = ((needed + m_nGrowBytes - 1) / m_nGrowBytes) * m_nGrowBytes;
      m_data.reserve(std::max<uint64_t>(grown, m_data.capacity() * 2));
    }
    // If the position was past the end, the gap is filled with zeros.
    m_data.resize(needed);
  }
  std::memcpy(m_data.data() + m_nPosition, buffer, count);
  m_nPosition = needed;
}

uint64_t CMemFile::Seek(int64_t offset, UINT from) {
  int64_t base = from == begin ? 0 : from == current ? int64_t(m_nPosition) : int64_t(m_data.size());
  int64_t target = base + offset;
  // A target past the end is allowed and leaves the size alone until something is written there.
  if (target < 0) throw CFileException(CFileException::badSeek, {});
  m_nPosition = uint64_t(target);
  return m_nPosition;
}

void CMemFile::SetLength(uint64_t length) {
  m_data.resize(length);
  if (m_nPosition > length) m_nPosition = length;
}

std::vector<BYTE> CMemFile::Detach() {
  m_nPosition = 0;
  return std::move(m_data);
}
