#include "resources/TStreamFile.h"

#include <cerrno>

#include "platform/core/Exceptions.h"
#include "resources/ResourceMessages.h"

IMPLEMENT_DYNCREATE(TStreamFile, TStream)

TStreamFile::TStreamFile() { m_bMode = modeFile; }

TStreamFile::~TStreamFile() {
  CloseArchive();
  Close();
}

plat::CArchive* TStreamFile::GetArchive(BOOL loading) { return MakeArchive(loading); }

void TStreamFile::Close() {
  // The file is always ours: a stream never adopts a file it did not open.
  m_pFile.reset();
  Reset();
  m_bMode = modeFile;
}

void TStreamFile::Flush() {
  if (m_pFile) m_pFile->Flush();
}

DWORD TStreamFile::GetLength() { return m_pFile ? static_cast<DWORD>(m_pFile->GetLength()) : 0; }

std::wstring TStreamFile::GetFilePath() { return m_pFile ? m_pFile->GetFilePath() : GetFileName(); }

std::wstring TStreamFile::GetFileTitle() {
  if (!m_pFile) return GetFileName();
  const std::wstring& path = m_pFile->GetFilePath();
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void TStreamFile::GetStat(TStreamStatus* status) {
  if (!status) return;
  TStream::GetStat(status);
  TStreamStatus fileStatus;
  if (FileSystem::GetStatus(m_strName, fileStatus)) *status = fileStatus;
}

DWORD TStreamFile::GetPosition() { return m_pFile ? static_cast<DWORD>(m_pFile->GetPosition()) : 0; }

void TStreamFile::LockRange(DWORD position, DWORD count) {
  if (m_pFile) m_pFile->LockRange(position, count);
}

void TStreamFile::UnlockRange(DWORD position, DWORD count) {
  if (m_pFile) m_pFile->UnlockRange(position, count);
}

BOOL TStreamFile::LoadFrom(TStream*) { throw plat::CNotSupportedException(); }

BOOL TStreamFile::Open(const std::wstring& path, UINT flags) {
  Close();
  const bool create = (flags & FileSystem::modeCreate) != 0;
  TStreamStatus status;
  const bool exists = FileSystem::GetStatus(path, status);
  if (!create && (!exists || (status.m_attribute & 0x18))) return FALSE;
  m_pFile = std::make_unique<FileSystem::File>(path, flags);
  m_bOwned = TRUE;
  TStreamStatus opened;
  m_strName = FileSystem::GetStatus(path, opened) ? opened.m_szFullName : path;
  m_pFile->SetFilePath(m_strName);
  return TRUE;
}

UINT TStreamFile::Read(void* buffer, UINT count) { return m_pFile ? m_pFile->Read(buffer, count) : 0; }

void TStreamFile::Remove(const std::wstring& path) {
  if (const int error = FileSystem::RemoveFile(path)) {
    throw plat::CFileException(error == ENOENT ? plat::CFileException::fileNotFound
                                                     : plat::CFileException::accessDenied,
                               error, path);
  }
}

DWORD TStreamFile::Seek(LONG offset, UINT origin) {
  return m_pFile ? static_cast<DWORD>(m_pFile->Seek(offset, origin)) : 0;
}

void TStreamFile::SetLength(DWORD length) {
  if (m_pFile) m_pFile->SetLength(length);
}

void TStreamFile::SetFilePath(const std::wstring& path) {
  m_strName = path;
  if (m_pFile) m_pFile->SetFilePath(path);
}

UINT TStreamFile::Write(const void* buffer, UINT count) {
  if (!m_pFile) return 0;
  try {
    m_pFile->Write(buffer, count);
  } catch (const plat::CFileException& e) {
    const std::wstring text = e.GetErrorMessage().substr(0, 512);
    ResourceMessages::Show(L"File error by save: " + text, ResourceMessages::kOk);
    return 0;
  }
  return count;
}
