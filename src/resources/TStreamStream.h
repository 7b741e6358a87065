// A stream of a compound-file library (TLibraryCompound).
#pragma once

#include <memory>

#include "platform/storage/IStorage.h"
#include "resources/TStream.h"

class TLibraryCompound;

class TStreamStream : public TStream {
  DECLARE_DYNCREATE(TStreamStream)

 public:
  explicit TStreamStream(TLibraryCompound* library = nullptr);
  ~TStreamStream() override;

  plat::CArchive* GetArchive(BOOL loading) override;
  void Abort() override { Close(); }
  void Close() override;
  void Flush() override;
  BYTE* GetBuffer() override { return nullptr; }
  DWORD GetLength() override;
  void GetStat(TStreamStatus* status) override;
  std::wstring GetFileTitle() override;
  DWORD GetPosition() override;
  void LockRange(DWORD position, DWORD count) override;
  BOOL LoadFrom(TStream* source) override;  // throws: not supported
  // Opens the stream at a library path; a name already open gets a clone from position 0.
  BOOL Open(const std::wstring& path, UINT flags) override;
  // Makes a new stream (an existing one of that name is not replaced).
  BOOL Create(const std::wstring& path, UINT flags);
  UINT Read(void* buffer, UINT count) override;
  // Destroys the element at the path in its storage.
  void Remove(const std::wstring& path) override;
  DWORD Seek(LONG offset, UINT origin) override;
  void SetLength(DWORD length) override;
  // Changes the parent storage to the storage at the path.
  void SetFilePath(const std::wstring& path) override;
  void UnlockRange(DWORD position, DWORD count) override;
  UINT Write(const void* buffer, UINT count) override;

  BOOL IsClone() const { return m_bClone; }
  bool HasHandle() const { return m_pHandle != nullptr; }

 private:
  // Splits at the last backslash (when it is not the first character).
  void SplitPath(const std::wstring& path);
  std::shared_ptr<plat::IStorage> ParentFor(UINT flags);

  BOOL m_bClone = FALSE;
  TLibraryCompound* m_pLibrary = nullptr;
  std::shared_ptr<plat::IStream> m_pHandle;
  std::shared_ptr<plat::IStorage> m_pParent;
  std::wstring m_strStoragePath;
  std::wstring m_strStreamName;
};
