// A stream over a disk file.
#pragma once

#include <memory>

#include "platform/core/File.h"
#include "resources/TStream.h"

class TStreamFile : public TStream {
  DECLARE_DYNCREATE(TStreamFile)

 public:
  TStreamFile();
  ~TStreamFile() override;

  plat::CArchive* GetArchive(BOOL loading) override;
  void Abort() override { Close(); }
  void Close() override;
  void Flush() override;
  BYTE* GetBuffer() override { return nullptr; }
  DWORD GetLength() override;
  std::wstring GetFilePath() override;
  void GetStat(TStreamStatus* status) override;
  std::wstring GetFileTitle() override;
  DWORD GetPosition() override;
  // Ranges are not locked: the host has no mandatory locks and one process reads a library.
  void LockRange(DWORD position, DWORD count) override {}
  BOOL LoadFrom(TStream* source) override;  // throws: not supported
  // FALSE for a missing path or a folder (unless modeCreate); a file that exists but
  // cannot be opened raises CFileException.
  BOOL Open(const std::wstring& path, UINT flags) override;
  UINT Read(void* buffer, UINT count) override;
  void Remove(const std::wstring& path) override;
  DWORD Seek(LONG offset, UINT origin) override;
  void SetLength(DWORD length) override;
  void SetFilePath(const std::wstring& path) override;
  void UnlockRange(DWORD position, DWORD count) override {}
  // A write error is shown ("File error by save: %s") and gives 0.
  UINT Write(const void* buffer, UINT count) override;

 private:
  std::unique_ptr<plat::CFile> m_pFile;
};
