/*
 * Keeps one compound file open and moves data lists in and out of its streams. Open obtains the
 * root storage, after which streams are reached by name through m_streams, filled by OpenElements
 * for reading and by CreateStream for saving. A save therefore runs Open, CreateStream and
 * SerializeObject, then ReleaseStreams, whose result tells whether the root's commit succeeded.
 */
#include "data/TCompoundDoc.h"

#include <new>
#include <vector>

#include "data/DataListDesc.h"
#include "data/TCompoundStreamFile.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/storage/Archive.h"

namespace {

// Structured storage expects elements inside a storage to be opened with exclusive sharing, even
// for reading.
constexpr DWORD kElementMode = plat::STGM_READ | plat::STGM_SHARE_EXCLUSIVE;

}  // namespace

int TCompoundDoc::Open(const std::wstring& path, DWORD mode, BOOL bCreate) {
  // A file still open from an earlier call is committed and released first.
  ReleaseStreams();
  // Every failure below says why; an error of an earlier call never stands for this one.
  m_dwLastError = 0;
  plat::CFileStatus status;
  const bool exists = plat::CFile::GetStatus(path, status);
  if (exists && (status.m_attribute & plat::CFile::readOnly) && mode != kModeRead) {
    m_dwLastError = kReadOnlyFile;
    return 0;
  }
  if (!exists && !bCreate) {
    m_dwLastError = kFileMissing;
    return 0;
  }
  const std::wstring host = plat::FromUtf8(plat::ToHostPath(path));
  HRESULT hr = plat::StgIsStorageFile(host);
  if (hr == S_OK) {
    // Transacted mode holds changes to an existing file back until the root is committed in
    // ReleaseStreams.
    hr = plat::StgOpenStorage(host, mode | plat::STGM_TRANSACTED, m_pRoot);
  } else if (exists && hr == S_FALSE) {
    // An existing file of another format is refused even with bCreate set, so it is not
    // overwritten.
    m_dwLastError = kNotCompoundFile;
    return 0;
  } else if (bCreate) {
    hr = plat::StgCreateDocfile(
        host, plat::STGM_DIRECT | plat::STGM_WRITE | plat::STGM_SHARE_EXCLUSIVE | plat::STGM_CREATE, m_pRoot);
  } else {
    // The storage layer's answer (the file vanished, or could not be read) is the reason.
    m_dwLastError = static_cast<DWORD>(FAILED(hr) ? hr : plat::STG_E_FILENOTFOUND);
    return 0;
  }
  if (FAILED(hr) || !m_pRoot) {
    m_pRoot.reset();
    m_dwLastError = static_cast<DWORD>(hr);
    return 0;
  }
  m_dwMode = mode;
  // The low four bits hold the access mode, 0 meaning read: kModeSave gives 0x11 & 0xF = 1, so a
  // save opens no elements up front.
  if ((mode & 0xF) == 0) OpenElements();
  return 1;
}

void TCompoundDoc::OpenElements() {
  std::vector<plat::STATSTG> elements;
  if (FAILED(m_pRoot->EnumElements(elements))) return;
  for (const plat::STATSTG& element : elements) {
    if (element.type == plat::STGTY_STORAGE) {
      std::shared_ptr<plat::IStorage> storage;
      // An element that cannot be opened is left out without failing Open; for a stream, HasStream
      // and SerializeObject then return 0.
      if (SUCCEEDED(m_pRoot->OpenStorage(element.pwcsName, kElementMode, storage)))
        m_storages[element.pwcsName] = storage;
    } else if (element.type == plat::STGTY_STREAM) {
      std::shared_ptr<plat::IStream> stream;
      if (SUCCEEDED(m_pRoot->OpenStream(element.pwcsName, kElementMode, stream)))
        m_streams[element.pwcsName] = stream;
    }
  }
}

int TCompoundDoc::CreateStream(const std::wstring& name, BOOL bReplace) {
  if (!m_pRoot) return 0;
  if (!HasStream(name) || bReplace) {
    // The held reference is dropped before a stream of the same name is created with exclusive
    // sharing.
    m_streams.erase(name);
    std::shared_ptr<plat::IStream> stream;
    if (FAILED(m_pRoot->CreateStream(name, plat::STGM_CREATE | plat::STGM_WRITE | plat::STGM_SHARE_EXCLUSIVE,
                                     stream)))
      return 0;
    m_streams[name] = stream;
  }
  return HasStream(name);
}

int TCompoundDoc::SerializeObject(DataListDesc& desc, const std::wstring& streamName, int direction) {
  const auto it = m_streams.find(streamName);
  if (it == m_streams.end()) return 0;
  TCompoundStreamFile file(it->second);
  try {
    // With bNoFlushOnDelete, an archive destroyed by an exception does not write its buffered
    // rest; on success the explicit Close does that.
    const UINT mode = (direction == kLoad ? plat::CArchive::load : plat::CArchive::store) |
                      plat::CArchive::bNoFlushOnDelete;
    plat::CArchive ar(&file, mode, 4096);
    desc.Serialize(ar);
    ar.Close();
  } catch (const plat::CException&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int TCompoundDoc::ReleaseStreams() {
  // Streams are committed and let go before the root, whose commit comes last. m_dwLastError is
  // left as it was.
  for (auto& [name, stream] : m_streams) stream->Commit(0);
  m_streams.clear();
  m_storages.clear();
  const bool committed = !m_pRoot || SUCCEEDED(m_pRoot->Commit(0));
  m_pRoot.reset();
  m_dwMode = 0;
  return committed ? 1 : 0;
}

void TCompoundDoc::Close() { ReleaseStreams(); }
