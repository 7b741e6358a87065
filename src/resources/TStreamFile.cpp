/*
 * Carries out the stream operations on a disk file held in m_pFile, which exists only between a
 * successful Open and the next Close. Without it, reads, writes, lengths and positions give 0, and
 * Flush and SetLength do nothing. Open closes the earlier file first, and Close leaves an empty
 * stream that can be opened again.
 */
#include "resources/TStreamFile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/MessageBox.h"

IMPLEMENT_DYNCREATE(TStreamFile, TStream)

TStreamFile::TStreamFile() { m_bMode = modeFile; }

TStreamFile::~TStreamFile() {
  // The archive still has to write its buffer through m_pFile, so it is closed before the file;
  // Close alone would drop it.
  CloseArchive();
  Close();
}

plat::CArchive* TStreamFile::GetArchive(BOOL loading) { return MakeArchive(loading); }

void TStreamFile::Close() {
  // The file is always ours: a stream never adopts a file it did not open.
  if (m_pFile) m_pFile->Abort();
  m_pFile.reset();
  Reset();
  m_bMode = modeFile;
}

void TStreamFile::Flush() {
  if (m_pFile) m_pFile->Flush();
}

DWORD TStreamFile::GetLength() { return m_pFile ? static_cast<DWORD>(m_pFile->GetLength()) : 0; }

std::wstring TStreamFile::GetFilePath() { return m_pFile ? m_pFile->GetFilePath() : GetFileName(); }

std::wstring TStreamFile::GetFileTitle() { return m_pFile ? m_pFile->GetFileName() : GetFileName(); }

void TStreamFile::GetStat(TStreamStatus* status) {
  if (!status) return;
  TStream::GetStat(status);
  plat::CFileStatus fileStatus;
  // The status is looked up by name, not through the open file; when that fails, the base values
  // (current time, size 0) stay.
  if (!plat::CFile::GetStatus(m_strName, fileStatus)) return;
  status->m_ctime = fileStatus.m_ctime;
  status->m_mtime = fileStatus.m_mtime;
  status->m_atime = fileStatus.m_atime;
  status->m_size = static_cast<DWORD>(fileStatus.m_size);
  status->m_attribute = fileStatus.m_attribute;
  status->SetName(fileStatus.m_szFullName);
}

DWORD TStreamFile::GetPosition() { return m_pFile ? static_cast<DWORD>(m_pFile->GetPosition()) : 0; }

BOOL TStreamFile::LoadFrom(TStream*) { throw plat::CNotSupportedException(); }

BOOL TStreamFile::Open(const std::wstring& path, UINT flags) {
  Close();
  const bool create = (flags & plat::CFile::modeCreate) != 0;
  plat::CFileStatus status;
  const bool exists = plat::CFile::GetStatus(path, status) != FALSE;
  if (!create && (!exists || (status.m_attribute & (plat::CFile::directory | plat::CFile::volume)))) return FALSE;
  // When this raises, the stream stays closed with an empty name, as Close left it.
  auto file = std::make_unique<plat::CFile>(path, flags);
  m_pFile = std::move(file);
  m_bOwned = TRUE;
  plat::CFileStatus opened;
  // Asked again because a file just created had no status before; the full name then replaces the
  // path as given.
  m_strName = plat::CFile::GetStatus(path, opened) ? opened.m_szFullName : path;
  return TRUE;
}

UINT TStreamFile::Read(void* buffer, UINT count) { return m_pFile ? m_pFile->Read(buffer, count) : 0; }

void TStreamFile::Remove(const std::wstring& path) { plat::CFile::Remove(path); }

DWORD TStreamFile::Seek(LONG offset, UINT origin) {
  return m_pFile ? static_cast<DWORD>(m_pFile->Seek(offset, origin)) : 0;
}

void TStreamFile::SetLength(DWORD length) {
  if (m_pFile) m_pFile->SetLength(length);
}

void TStreamFile::SetFilePath(const std::wstring& path) { m_strName = path; }

UINT TStreamFile::Write(const void* buffer, UINT count) {
  if (!m_pFile) return 0;
  try {
    m_pFile->Write(buffer, count);
  } catch (const plat::CFileException& e) {
    const std::wstring text = e.GetErrorMessage().substr(0, 512);
    plat::MessageBox(nullptr, L"File error by save: " + text, nullptr, MB_OK);
    // Returning 0 makes an archive's write fail too: ByteStream sees the short count and raises
    // diskFull.
    return 0;
  }
  return count;
}
