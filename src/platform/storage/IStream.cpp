/*
 * Reads and edits one stream of a compound file through a handle with its own position. The
 * contents and size live in the shared entry, so clones see each other's writes but move
 * independently. Changes first bring the stream into memory and then mark the file dirty; nothing
 * here writes to disk. Once the element is destroyed, calls that use it return STG_E_REVERTED.
 */
#include "platform/storage/IStream.h"

#include <algorithm>
#include <cstring>

namespace plat {

IStream::IStream(std::shared_ptr<CCompoundFile> file, std::shared_ptr<CCompoundEntry> entry, DWORD mode, bool clone)
    : m_file(std::move(file)), m_entry(std::move(entry)), m_mode(mode), m_bClone(clone) {
  // Clones stay out of the count, and the destructor must apply the same test to keep it balanced.
  if (!m_bClone) ++m_entry->openCount;
}

IStream::~IStream() {
  if (!m_bClone) --m_entry->openCount;
}

HRESULT IStream::Read(void* buffer, ULONG count, ULONG* read) {
  if (read) *read = 0;
  if (m_entry->removed) return STG_E_REVERTED;
  if (!buffer && count) return STG_E_INVALIDPOINTER;
  // Reading at or over the end is not an error: the call returns S_OK with a smaller count, so
  // callers must look at read to detect the end.
  const std::size_t n = m_file->Document().ReadStream(*m_entry, m_nPosition, buffer, count);
  m_nPosition += n;
  if (read) *read = static_cast<ULONG>(n);
  return S_OK;
}

HRESULT IStream::Write(const void* buffer, ULONG count, ULONG* written) {
  if (written) *written = 0;
  if (m_entry->removed) return STG_E_REVERTED;
  if ((m_mode & 3) == 0 || !m_file->CanWrite()) return STG_E_ACCESSDENIED;
  if (!buffer && count) return STG_E_INVALIDPOINTER;
  if (count == 0) return S_OK;
  const ULONGLONG end = m_nPosition + count;
  // The end must stay below 0xFFFFFFFF: from position 0xFFFFFFF0, 14 bytes fit and 15 do not.
  // Checking first also keeps the cast of the position below within 32 bits.
  if (end >= 0xFFFFFFFFull) return STG_E_MEDIUMFULL;
  if (HRESULT hr = m_file->Document().MakeWritable(*m_entry); FAILED(hr)) return hr;
  std::vector<std::uint8_t>& data = m_entry->data;
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  const auto at = static_cast<std::size_t>(m_nPosition);
  try {
    // Bytes past the end are appended rather than zeroed first and then overwritten; a
    // gap before the position reads as zeros.
    if (at > data.size()) data.resize(at);
    // With 10 bytes held, position 6 and count 8, 4 bytes overwrite the tail and 4 are appended,
    // giving 14. A write wholly inside the data appends nothing.
    const std::size_t inPlace = std::min<std::size_t>(count, data.size() - at);
    if (inPlace) std::memcpy(data.data() + at, in, inPlace);
    data.insert(data.end(), in + inPlace, in + count);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  // The maximum keeps a write in the middle from shortening the stream.
  m_entry->size = std::max<ULONGLONG>(m_entry->size, end);
  m_nPosition = end;
  m_file->MarkDirty();
  if (written) *written = count;
  return S_OK;
}

HRESULT IStream::Seek(LONGLONG offset, DWORD origin, ULONGLONG* newPosition) {
  if (m_entry->removed) return STG_E_REVERTED;
  LONGLONG base = 0;
  if (origin == STREAM_SEEK_CUR) base = static_cast<LONGLONG>(m_nPosition);
  else if (origin == STREAM_SEEK_END) base = static_cast<LONGLONG>(m_entry->size);
  else if (origin != STREAM_SEEK_SET) return STG_E_INVALIDFUNCTION;
  // With size 100, an offset of -10 from the end gives 90, while -101 is refused and the position
  // stays put. A position past the end is allowed; the stream grows only if something is written
  // there.
  if (base + offset < 0) return STG_E_INVALIDFUNCTION;
  m_nPosition = static_cast<ULONGLONG>(base + offset);
  if (newPosition) *newPosition = m_nPosition;
  return S_OK;
}

HRESULT IStream::SetSize(ULONGLONG size) {
  if (m_entry->removed) return STG_E_REVERTED;
  if ((m_mode & 3) == 0 || !m_file->CanWrite()) return STG_E_ACCESSDENIED;
  if (size >= 0xFFFFFFFFull) return STG_E_MEDIUMFULL;
  if (HRESULT hr = m_file->Document().MakeWritable(*m_entry); FAILED(hr)) return hr;
  try {
    // Shrinking drops the tail and growing adds zeros. Positions are left alone, so a handle may
    // end up past the new end.
    m_entry->data.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  m_entry->size = size;
  m_file->MarkDirty();
  return S_OK;
}

HRESULT IStream::Stat(STATSTG& out, bool withName) const {
  if (m_entry->removed) return STG_E_REVERTED;
  out = STATSTG();
  if (withName) out.pwcsName = m_entry->name;
  out.type = STGTY_STREAM;
  out.cbSize = m_entry->size;
  out.ctime = m_entry->ctime;
  out.mtime = m_entry->mtime;
  out.grfMode = m_mode;
  return S_OK;
}

HRESULT IStream::Clone(std::shared_ptr<IStream>& out) {
  if (m_entry->removed) return STG_E_REVERTED;
  out = std::make_shared<IStream>(m_file, m_entry, m_mode, true);
  // The clone starts where this handle stands, then moves separately.
  out->m_nPosition = m_nPosition;
  return S_OK;
}

// Has nothing to flush, as writes already changed the shared document; the root storage's commit
// saves them.
HRESULT IStream::Commit(DWORD) { return m_entry->removed ? STG_E_REVERTED : S_OK; }

// Regions of a compound-file stream are not locked: the file as a whole is.
HRESULT IStream::LockRegion(ULONGLONG, ULONGLONG, DWORD) { return STG_E_INVALIDFUNCTION; }
HRESULT IStream::UnlockRegion(ULONGLONG, ULONGLONG, DWORD) { return STG_E_INVALIDFUNCTION; }

}  // namespace plat
