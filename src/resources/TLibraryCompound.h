// A resource library kept in one compound file: storages are the folders, streams the
// members. Storages opened by path stay open (registered) until the library closes; a
// stream name opened twice shares one handle through clones.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/storage/IStorage.h"
#include "resources/TLibrary.h"

class TLibraryCompound : public TLibrary {
  DECLARE_DYNAMIC(TLibraryCompound)

 public:
  TLibraryCompound(const std::wstring& path, WORD number);
  ~TLibraryCompound() override;

  // Opens the compound file; failures are shown ("... is not a compound file",
  // "Failed to open %s (%x) %s"). A read-write open that is refused is retried read-only,
  // and the library stays read-only.
  BOOL Open(const std::wstring& path);
  // Writes the changes made through the library into the file (for the tools that build
  // libraries; the program only reads them).
  HRESULT Commit();

  BOOL HasChildren(const TStreamStatus* entry) override;
  TStream* OpenStream(const std::wstring& name, BOOL relative) override;
  int CountEntries(const std::wstring& path, UINT what, const wchar_t* pattern) override;
  BOOL ScanFolder(const std::wstring& path, int depth, std::list<std::wstring>* list, BOOL relative) override;
  TStream* CreateStream(const std::wstring& name, BOOL relative) override;
  BOOL MakeFolder(const std::wstring& path, BOOL relative, BOOL failIfExists) override;
  BOOL DeleteStream(const std::wstring& name, BOOL relative) override;
  BOOL RemoveFolder(const std::wstring& path, BOOL relative) override;
  // Not supported: throws CNotSupportedException.
  BOOL Rename(const std::wstring& oldName, const std::wstring& newName, BOOL relative) override;

  std::shared_ptr<plat::IStorage> OpenStorage(const std::wstring& path, DWORD mode, std::shared_ptr<plat::IStorage> parent);
  void CloseStorage(const std::wstring& path);
  void RegisterStorage(const std::wstring& path, std::shared_ptr<plat::IStorage> storage);
  std::shared_ptr<plat::IStream> FindStream(const std::wstring& path) const;
  void RegisterStream(const std::wstring& path, std::shared_ptr<plat::IStream> handle);
  void UnregisterStream(const std::wstring& path, const plat::IStream* handle);
  void CloseAll();

  const std::shared_ptr<plat::IStorage>& GetRootStorage() const { return m_pRoot; }
  // STGM access of the open flags: read-write, write or read.
  DWORD AccessMode() const;
  DWORD ElementMode() const { return plat::STGM_SHARE_EXCLUSIVE | AccessMode(); }
  std::size_t OpenStreamCount() const { return m_streams.size(); }

 private:
  struct Registration {
    std::vector<std::shared_ptr<plat::IStream>> users;
    std::shared_ptr<plat::IStream> first;
  };

  std::shared_ptr<plat::IStorage> m_pRoot;
  std::unordered_map<std::wstring, std::shared_ptr<plat::IStorage>> m_storages;
  std::unordered_map<std::wstring, Registration> m_streams;
};
