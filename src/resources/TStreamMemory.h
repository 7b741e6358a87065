// A stream over a growable memory block; the block grows by whole growth steps.
#pragma once

#include "resources/TStream.h"

class TStreamMemory : public TStream {
  DECLARE_DYNCREATE(TStreamMemory)

 public:
  explicit TStreamMemory(DWORD growth = 1024);
  // Copies the source whole; deletes it when deleteSource is set.
  TStreamMemory(TStream* source, DWORD growth, BOOL deleteSource);
  ~TStreamMemory() override;

  void Serialize(plat::CArchive& ar) override;

  plat::CArchive* GetArchive(BOOL loading) override;  // throws: not supported
  void Abort() override { Close(); }
  void Close() override;
  void Flush() override {}
  BYTE* GetBuffer() override { return m_pBlock; }
  DWORD GetLength() override { return m_nLength; }
  DWORD GetPosition() override { return m_nPosition; }
  void LockRange(DWORD position, DWORD count) override;
  BOOL LoadFrom(TStream* source) override;
  BOOL Open(const std::wstring& path, UINT flags) override;
  UINT Read(void* buffer, UINT count) override;
  void Remove(const std::wstring& path) override;
  DWORD Seek(LONG offset, UINT origin) override;
  void SetLength(DWORD length) override;
  void UnlockRange(DWORD position, DWORD count) override;
  UINT Write(const void* buffer, UINT count) override;
  UINT GetBufferPointer(UINT command, UINT count, BYTE** start, BYTE** end) override;

  DWORD GetCapacity() const { return m_nCapacity; }
  DWORD GetGrowth() const { return m_nGrowth; }

 private:
  // Makes the capacity reach size, in whole growth steps. False when it cannot
  // (growth step 0): the caller then does not write beyond the block.
  bool Grow(ULONGLONG size);
  void FreeBlock();

  DWORD m_nPosition = 0;
  DWORD m_nCapacity = 0;
  DWORD m_nLength = 0;
  DWORD m_nGrowth = 1024;
  BYTE* m_pBlock = nullptr;
};
