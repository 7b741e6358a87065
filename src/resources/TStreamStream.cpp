/*
 * Reads and writes one stream inside a compound-file library through an IStream handle. Open and
 * Create split the path into storage and stream name, get the parent storage from the library and
 * register the new handle there under the full path; Close takes that registration back. A path
 * the library already has open is served by a clone of its handle. Without a handle, reads,
 * writes, lengths and positions give 0. The library is held by plain pointer and is called in
 * Close, so it must outlive an open stream.
 */
#include "resources/TStreamStream.h"

#include "platform/core/Exceptions.h"
#include "resources/TLibraryCompound.h"

IMPLEMENT_DYNCREATE(TStreamStream, TStream)

namespace {

DWORD AccessOf(UINT flags) {
  // The value 2 is tested first, so flags 3 also gives read and write; with neither bit set the
  // access is read-only.
  if (flags & 2) return plat::STGM_READWRITE;
  if (flags & 1) return plat::STGM_WRITE;
  return plat::STGM_READ;
}

LONGLONG UnixSeconds(const FILETIME& t) {
  const ULONGLONG v = (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  // An unset time stays 0 instead of becoming a date in 1601.
  if (v == 0) return 0;
  // FILETIME counts 100-nanosecond units from 1601: ten million make a second, and 11,644,473,600
  // seconds lie between 1601 and 1970. The value 116444736000000000 thus gives 0.
  return static_cast<LONGLONG>(v / 10000000ull) - 11644473600ll;
}

}  // namespace

TStreamStream::TStreamStream(TLibraryCompound* library) : m_pLibrary(library) { m_bMode = modeCompound; }

TStreamStream::~TStreamStream() {
  CloseArchive();
  Close();
}

plat::CArchive* TStreamStream::GetArchive(BOOL loading) { return MakeArchive(loading); }

void TStreamStream::Close() {
  // Needs the name and the handle, which the next lines clear. Open and Create set m_bOwned only
  // after registering the handle.
  if (m_bOwned && m_pHandle && m_pLibrary) m_pLibrary->UnregisterStream(m_strName, m_pHandle.get());
  m_pHandle.reset();
  m_bClone = FALSE;
  Reset();
  m_bMode = modeCompound;
}

void TStreamStream::Flush() {
  if (m_pHandle) m_pHandle->Commit(plat::STGC_DEFAULT);
}

DWORD TStreamStream::GetLength() {
  plat::STATSTG st;
  if (!m_pHandle || FAILED(m_pHandle->Stat(st, false))) return 0;
  return static_cast<DWORD>(st.cbSize);
}

void TStreamStream::GetStat(TStreamStatus* status) {
  if (!status) return;
  TStream::GetStat(status);
  plat::STATSTG st;
  if (!m_pHandle || FAILED(m_pHandle->Stat(st, true))) return;
  status->m_ctime = UnixSeconds(st.ctime);
  status->m_mtime = UnixSeconds(st.mtime);
  status->m_atime = UnixSeconds(st.atime);
  status->m_size = static_cast<DWORD>(st.cbSize);
  status->m_attribute = static_cast<BYTE>(st.grfMode & 0xFF);
  status->SetName(st.pwcsName);
}

std::wstring TStreamStream::GetFileTitle() {
  plat::STATSTG st;
  if (!m_pHandle || FAILED(m_pHandle->Stat(st, true))) return {};
  return st.pwcsName;
}

DWORD TStreamStream::GetPosition() {
  ULONGLONG position = 0;
  if (m_pHandle) m_pHandle->Seek(0, plat::STREAM_SEEK_CUR, &position);
  return static_cast<DWORD>(position);
}

void TStreamStream::LockRange(DWORD position, DWORD count) {
  if (m_pHandle) m_pHandle->LockRegion(position, count, plat::LOCK_EXCLUSIVE);
}

void TStreamStream::UnlockRange(DWORD position, DWORD count) {
  if (m_pHandle) m_pHandle->UnlockRegion(position, count, plat::LOCK_EXCLUSIVE);
}

BOOL TStreamStream::LoadFrom(TStream*) { throw plat::CNotSupportedException(); }

void TStreamStream::SplitPath(const std::wstring& path) {
  const auto slash = path.rfind(L'\\');
  // The path A\B\C gives storage A\B and stream C. A path with no backslash, or only a leading
  // one, is kept whole as the name and belongs to the root storage.
  if (slash != std::wstring::npos && slash >= 1) {
    m_strStoragePath = path.substr(0, slash);
    m_strStreamName = path.substr(slash + 1);
  } else {
    m_strStoragePath.clear();
    m_strStreamName = path;
  }
}

std::shared_ptr<plat::IStorage> TStreamStream::ParentFor(UINT flags) {
  if (m_strStoragePath.empty()) return m_pLibrary->GetRootStorage();
  return m_pLibrary->OpenStorage(m_strStoragePath, plat::STGM_SHARE_EXCLUSIVE | AccessOf(flags), nullptr);
}

BOOL TStreamStream::Open(const std::wstring& path, UINT flags) {
  Close();
  m_strName = path;
  if (path.empty() || !m_pLibrary || !m_pLibrary->GetRootStorage()) return FALSE;
  SplitPath(path);
  // Handles are opened with STGM_SHARE_EXCLUSIVE, so a second OpenStream on the same element would
  // be refused; a clone shares the data but has its own position. The flags play no part on this
  // path.
  if (auto shared = m_pLibrary->FindStream(path)) {
    std::shared_ptr<plat::IStream> clone;
    if (FAILED(shared->Clone(clone))) return FALSE;
    m_pHandle = clone;
    m_pLibrary->RegisterStream(path, clone);
    m_bClone = TRUE;
    m_bOwned = TRUE;
    // A clone starts at the position of the handle it was cloned from.
    m_pHandle->Seek(0, plat::STREAM_SEEK_SET, nullptr);
    return TRUE;
  }
  m_pParent = ParentFor(flags);
  if (!m_pParent) return FALSE;
  std::shared_ptr<plat::IStream> handle;
  if (SUCCEEDED(m_pParent->OpenStream(m_strStreamName, plat::STGM_SHARE_EXCLUSIVE | AccessOf(flags), handle))) {
    m_pHandle = handle;
    m_pLibrary->RegisterStream(path, handle);
    m_bOwned = TRUE;
  }
  return m_pHandle ? TRUE : FALSE;
}

BOOL TStreamStream::Create(const std::wstring& path, UINT flags) {
  // Lets an archive over the earlier stream write out its buffer; Close would drop it unwritten.
  CloseArchive();
  Close();
  m_bMode = modeCompound;
  m_strName = path;
  if (path.empty() || !m_pLibrary || !m_pLibrary->GetRootStorage()) return FALSE;
  SplitPath(path);
  m_pParent = ParentFor(flags);
  if (!m_pParent) return FALSE;
  std::shared_ptr<plat::IStream> handle;
  if (SUCCEEDED(m_pParent->CreateStream(m_strStreamName, plat::STGM_SHARE_EXCLUSIVE | AccessOf(flags), handle))) {
    m_pHandle = handle;
    m_pLibrary->RegisterStream(path, handle);
    m_bOwned = TRUE;
  }
  return m_pHandle ? TRUE : FALSE;
}

void TStreamStream::Remove(const std::wstring& path) {
  SplitPath(path);
  if (m_pLibrary && m_pLibrary->GetRootStorage()) {
    std::shared_ptr<plat::IStorage> parent = m_pParent;
    if (!parent) {
      parent = m_strStoragePath.empty()
                   ? m_pLibrary->GetRootStorage()
                   : m_pLibrary->OpenStorage(m_strStoragePath, m_pLibrary->ElementMode(), nullptr);
    }
    if (parent) parent->DestroyElement(m_strStreamName);
  }
  m_strStreamName.clear();
  m_pHandle.reset();
  m_pParent.reset();
}

UINT TStreamStream::Read(void* buffer, UINT count) {
  ULONG read = 0;
  if (m_pHandle) m_pHandle->Read(buffer, count, &read);
  return read;
}

DWORD TStreamStream::Seek(LONG offset, UINT origin) {
  if (!m_pHandle) return 0;
  const DWORD how = origin == 1 ? plat::STREAM_SEEK_CUR : origin == 2 ? plat::STREAM_SEEK_END : plat::STREAM_SEEK_SET;
  ULONGLONG position = 0;
  m_pHandle->Seek(offset, how, &position);
  return static_cast<DWORD>(position);
}

void TStreamStream::SetLength(DWORD length) {
  if (m_pHandle) m_pHandle->SetSize(length);
}

void TStreamStream::SetFilePath(const std::wstring& path) {
  std::wstring folder = path;
  // SplitPath stores folders without a trailing backslash, so it is removed here for the
  // comparison to match.
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  if (folder == m_strStoragePath || !m_pLibrary) return;
  m_pParent = m_pLibrary->OpenStorage(folder, m_pLibrary->ElementMode(), nullptr);
  m_strStoragePath = folder;
}

UINT TStreamStream::Write(const void* buffer, UINT count) {
  // Stays 0 without a handle; an archive writing through ByteStream then raises because of the
  // short count.
  ULONG written = 0;
  if (m_pHandle) m_pHandle->Write(buffer, count, &written);
  return written;
}
