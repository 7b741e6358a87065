/*
 * Serves the stream operations from one heap block, with a single position for reading and
 * writing. Write, SetLength and bufferWrite go through Grow, which may move the block, so pointers
 * handed out earlier are good only until the next growth or Close. The operations keep position <=
 * length <= capacity. A growth step of 0 fixes the capacity, and writes are then cut to what fits.
 */
#include "resources/TStreamMemory.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/Exceptions.h"

IMPLEMENT_DYNCREATE(TStreamMemory, TStream)

namespace {
// 1u << 20 is 1,048,576 bytes; Serialize keeps a stored spare capacity up to this much.
constexpr DWORD kMaxSpareCapacity = 1u << 20;
}  // namespace

TStreamMemory::TStreamMemory(DWORD growth) : m_nGrowth(growth) {
  m_bMode = modeMemory;
  m_bOwned = TRUE;
}

TStreamMemory::TStreamMemory(TStream* source, DWORD growth, BOOL deleteSource) : m_nGrowth(growth) {
  m_bMode = modeMemory;
  LoadFrom(source);
  if (deleteSource) delete source;
}

TStreamMemory::~TStreamMemory() {
  CloseArchive();
  Close();
}

void TStreamMemory::FreeBlock() {
  // m_bOwned decides whether the block is freed, so Close calls this before Reset, which clears
  // the flag.
  if (m_bOwned) std::free(m_pBlock);
  m_pBlock = nullptr;
  m_nLength = m_nCapacity = 0;
}

void TStreamMemory::Close() {
  if (!m_pBlock) return;
  FreeBlock();
  Reset();
  m_nPosition = 0;
  m_bMode = modeMemory;
}

bool TStreamMemory::Grow(ULONGLONG size) {
  if (m_nCapacity >= size) return true;
  if (m_nGrowth == 0 || size > 0xFFFFFFFFull) return false;
  ULONGLONG capacity = m_nCapacity;
  // Rounds the missing bytes up to whole steps: from capacity 1024 with step 1024, size 2500 lacks
  // 1476 bytes, which takes 2 steps and gives 3072.
  capacity += (size - capacity + m_nGrowth - 1) / m_nGrowth * m_nGrowth;
  if (capacity > 0xFFFFFFFFull) capacity = size;
  void* block = std::realloc(m_pBlock, static_cast<std::size_t>(capacity));
  if (!block) throw plat::CMemoryException();
  m_pBlock = static_cast<BYTE*>(block);
  m_nCapacity = static_cast<DWORD>(capacity);
  m_bOwned = TRUE;
  return true;
}

plat::CArchive* TStreamMemory::GetArchive(BOOL) { throw plat::CNotSupportedException(); }
void TStreamMemory::LockRange(DWORD, DWORD) { throw plat::CNotSupportedException(); }
void TStreamMemory::UnlockRange(DWORD, DWORD) { throw plat::CNotSupportedException(); }
void TStreamMemory::Remove(const std::wstring&) { throw plat::CNotSupportedException(); }

BOOL TStreamMemory::Open(const std::wstring& path, UINT) {
  Close();
  m_strName = path;
  return TRUE;
}

DWORD TStreamMemory::Seek(LONG offset, UINT origin) {
  DWORD position = 0;
  // Unsigned addition wraps, so a negative offset moves back: position 100 with offset -10 gives
  // 100 + 0xFFFFFFF6, which is 90.
  const auto delta = static_cast<DWORD>(offset);
  switch (origin) {
    case 0: position = delta; break;
    case 1: position = m_nPosition + delta; break;
    case 2: position = m_nLength + delta; break;
    default: return static_cast<DWORD>(-1);
  }
  m_nPosition = position > m_nLength ? m_nLength : position;
  return m_nPosition;
}

UINT TStreamMemory::Read(void* buffer, UINT count) {
  if (count == 0 || m_nPosition >= m_nLength) return 0;
  if (count > m_nLength - m_nPosition) count = m_nLength - m_nPosition;
  std::memcpy(buffer, m_pBlock + m_nPosition, count);
  m_nPosition += count;
  return count;
}

UINT TStreamMemory::Write(const void* buffer, UINT count) {
  if (count == 0) return 0;
  // Summed in 64 bits, since position plus count can pass 32 bits and would wrap to a small size
  // that Grow accepts.
  const ULONGLONG end = static_cast<ULONGLONG>(m_nPosition) + count;
  if (!Grow(end)) {
    // A block that cannot grow takes what fits.
    if (m_nPosition >= m_nCapacity) return 0;
    // With step 0, capacity 1000 and position 990, a count of 50 becomes 10.
    count = m_nCapacity - m_nPosition;
  }
  std::memcpy(m_pBlock + m_nPosition, buffer, count);
  m_nPosition += count;
  if (m_nPosition > m_nLength) m_nLength = m_nPosition;
  return count;
}

void TStreamMemory::SetLength(DWORD length) {
  if (!Grow(length) && length > m_nCapacity) length = m_nCapacity;
  m_nLength = length;
  if (m_nPosition > m_nLength) m_nPosition = m_nLength;
}

BOOL TStreamMemory::LoadFrom(TStream* source) {
  Close();
  if (!source) return FALSE;
  const DWORD length = source->GetLength();
  SetLength(length);
  const DWORD saved = source->GetPosition();
  source->Seek(0, 0);
  // An empty source or a growth step of 0 leaves no block here, so nothing is copied; otherwise
  // the count really read becomes the length.
  const UINT read = m_pBlock ? source->Read(m_pBlock, m_nLength) : 0;
  m_nLength = read;
  m_nPosition = 0;
  source->Seek(static_cast<LONG>(saved), 0);
  m_strName = source->GetFilePath();
  m_bOwned = TRUE;
  return TRUE;
}

UINT TStreamMemory::GetBufferPointer(UINT command, UINT count, BYTE** start, BYTE** end) {
  switch (command) {
    case bufferCheck:
      return 1;
    case bufferCommit: {
      const ULONGLONG position = static_cast<ULONGLONG>(m_nPosition) + count;
      m_nPosition = static_cast<DWORD>(position > m_nCapacity ? m_nCapacity : position);
      if (m_nPosition > m_nLength) m_nLength = m_nPosition;
      return 0;
    }
    case bufferWrite: {
      // The result of Grow is not needed, because the window is cut to the capacity below. The
      // position stays put until bufferCommit tells how much was filled.
      Grow(static_cast<ULONGLONG>(m_nPosition) + count);
      ULONGLONG last = static_cast<ULONGLONG>(m_nPosition) + count;
      if (last > m_nCapacity) last = m_nCapacity;
      if (start) *start = m_pBlock + m_nPosition;
      if (end) *end = m_pBlock + last;
      return static_cast<UINT>(last - m_nPosition);
    }
    case bufferRead: {
      // All ones asks for the rest. With capacity 1024, length 100 and position 40 the count is
      // first 984, then cut at the length, so 60 bytes are given and the position moves to 100.
      if (count == 0xFFFFFFFF) count = m_nCapacity - m_nPosition;
      ULONGLONG last = static_cast<ULONGLONG>(m_nPosition) + count;
      if (last > m_nLength) last = m_nLength;
      if (last < m_nPosition) last = m_nPosition;
      if (start) *start = m_pBlock + m_nPosition;
      if (end) *end = m_pBlock + last;
      const UINT given = static_cast<UINT>(last - m_nPosition);
      m_nPosition = static_cast<DWORD>(last);
      return given;
    }
    default:
      return 0;
  }
}

void TStreamMemory::Serialize(plat::CArchive& ar) {
  TStream::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nPosition << m_nCapacity << m_nLength << m_nGrowth;
    if (m_pBlock && m_nLength) ar.Write(m_pBlock, m_nLength);
    return;
  }
  FreeBlock();
  DWORD position = 0, capacity = 0, length = 0, growth = 0;
  ar >> position >> capacity >> length >> growth;
  ar.CheckCount(length, 1);
  // A stored capacity far above the length is not honoured: it would only claim memory.
  if (length > capacity || capacity - length > kMaxSpareCapacity) capacity = length;
  if (position > length) position = length;
  m_nGrowth = growth;
  if (length) {
    m_pBlock = static_cast<BYTE*>(std::malloc(capacity));
    if (!m_pBlock) throw plat::CMemoryException();
    m_nCapacity = capacity;
    m_bOwned = TRUE;
    ar.ReadExact(m_pBlock, length);
  }
  // Set only after the data has arrived, so a raise in ReadExact leaves a block of length 0 that
  // the destructor still frees.
  m_nLength = length;
  m_nPosition = position;
}
