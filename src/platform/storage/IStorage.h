// A storage of a compound file, as the platform's storage interface, and the functions
// that open and create compound files.
//
// Elements inside a file are opened with STGM_SHARE_EXCLUSIVE: a stream or storage that
// is open cannot be opened again by name (a stream is shared through IStream::Clone).
// File paths here are native paths.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/storage/IStream.h"

namespace plat {

class IStorage {
 public:
  IStorage(std::shared_ptr<CCompoundFile> file, std::shared_ptr<CCompoundEntry> entry, DWORD mode);
  ~IStorage();
  IStorage(const IStorage&) = delete;
  IStorage& operator=(const IStorage&) = delete;

  HRESULT OpenStream(const std::wstring& name, DWORD mode, std::shared_ptr<IStream>& out);
  // Without STGM_CREATE an existing element gives STG_E_FILEALREADYEXISTS; with it an
  // existing stream is replaced by an empty one.
  HRESULT CreateStream(const std::wstring& name, DWORD mode, std::shared_ptr<IStream>& out);
  HRESULT OpenStorage(const std::wstring& name, DWORD mode, std::shared_ptr<IStorage>& out);
  HRESULT CreateStorage(const std::wstring& name, DWORD mode, std::shared_ptr<IStorage>& out);
  HRESULT DestroyElement(const std::wstring& name);
  HRESULT RenameElement(const std::wstring& oldName, const std::wstring& newName);
  // The status of every element, in the directory's order of names.
  HRESULT EnumElements(std::vector<STATSTG>& out) const;
  HRESULT Stat(STATSTG& out, bool withName) const;
  HRESULT Commit(DWORD flags);

 private:
  HRESULT CheckChild(const std::wstring& name, DWORD mode, bool create) const;

  std::shared_ptr<CCompoundFile> m_file;
  std::shared_ptr<CCompoundEntry> m_entry;
  DWORD m_mode;
  bool m_bRoot;
};

// S_OK for a compound file, S_FALSE for a file that is not one, STG_E_FILENOTFOUND.
HRESULT StgIsStorageFile(const std::wstring& path);
HRESULT StgOpenStorage(const std::wstring& path, DWORD mode, std::shared_ptr<IStorage>& out);
HRESULT StgCreateDocfile(const std::wstring& path, DWORD mode, std::shared_ptr<IStorage>& out);
// A read-only compound file over bytes in memory.
HRESULT StgOpenStorageOnBytes(std::vector<std::uint8_t> bytes, std::shared_ptr<IStorage>& out);

}  // namespace plat
