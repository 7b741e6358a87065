/*
 * Lets an archive work on a storage stream by turning failed reads, writes and seeks into
 * CFileException.
 */
#include "data/TCompoundStreamFile.h"

#include "platform/core/Exceptions.h"

UINT TCompoundStreamFile::Read(void* buffer, UINT count) {
  ULONG read = 0;
  if (FAILED(m_pStream->Read(buffer, count, &read))) throw plat::CFileException(plat::CFileException::hardIO);
  // Fewer bytes than requested is not an error here; the caller gets the actual count.
  return read;
}

void TCompoundStreamFile::Write(const void* buffer, UINT count) {
  ULONG written = 0;
  // A partial write counts as failure: 100 bytes taken out of 4096 raises diskFull.
  if (FAILED(m_pStream->Write(buffer, count, &written)) || written != count)
    throw plat::CFileException(plat::CFileException::diskFull);
}

ULONGLONG TCompoundStreamFile::Seek(LONGLONG offset, UINT origin) {
  ULONGLONG position = 0;
  if (FAILED(m_pStream->Seek(offset, origin, &position))) throw plat::CFileException(plat::CFileException::badSeek);
  return position;
}

ULONGLONG TCompoundStreamFile::GetPosition() const {
  ULONGLONG position = 0;
  // Seeking by 0 from the current position reports it without moving it.
  m_pStream->Seek(0, plat::STREAM_SEEK_CUR, &position);
  return position;
}

ULONGLONG TCompoundStreamFile::GetLength() const {
  plat::STATSTG stat;
  m_pStream->Stat(stat, false);
  return stat.cbSize;
}
