/*
 * Copies bytes between callers and one vector, with a single position shared by reading, writing
 * and seeking. Reads stop at the end of the block, writes overwrite or lengthen it.
 */
#include "platform/storage/MemoryByteStream.h"

#include <cstring>

#include "platform/core/Exceptions.h"

namespace plat {

UINT CMemoryByteStream::Read(void* buffer, UINT count) {
  if (m_nPosition >= m_bytes.size()) return 0;
  const ULONGLONG available = m_bytes.size() - m_nPosition;
  // With 10 bytes held, position 7 and count 8, only 3 are available, so 3 are copied and
  // returned.
  const UINT n = available < count ? static_cast<UINT>(available) : count;
  if (n) std::memcpy(buffer, m_bytes.data() + m_nPosition, n);
  m_nPosition += n;
  return n;
}

void CMemoryByteStream::Write(const void* buffer, UINT count) {
  if (!count) return;
  const ULONGLONG end = m_nPosition + count;
  if (end > m_bytes.size()) m_bytes.resize(end);
  std::memcpy(m_bytes.data() + m_nPosition, buffer, count);
  m_nPosition = end;
}

ULONGLONG CMemoryByteStream::Seek(LONGLONG offset, UINT origin) {
  LONGLONG base = 0;
  if (origin == current) base = static_cast<LONGLONG>(m_nPosition);
  else if (origin == end) base = static_cast<LONGLONG>(m_bytes.size());
  const LONGLONG target = base + offset;
  // Thrown before the position is assigned, so a refused seek leaves it unchanged.
  if (target < 0) throw CFileException(CFileException::badSeek);
  m_nPosition = static_cast<ULONGLONG>(target);
  return m_nPosition;
}

}  // namespace plat
