// The byte-stream interface through which libraries hand out their members and resources
// read and write their data. It follows the platform's file class operation by operation
// and adds an archive for the resource formats. Positions and lengths are 32-bit.
#pragma once

#include <memory>
#include <string>

#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"
#include "platform/storage/Archive.h"
#include "resources/TStreamStatus.h"

class TStream : public plat::CObject {
  DECLARE_DYNAMIC(TStream)

 public:
  enum Mode : BYTE { modeNone = 0, modeMemory = 1, modeFile = 2, modeCompound = 3 };
  // Commands of GetBufferPointer, as the platform's CFile::BufferCommand.
  enum BufferCommand : UINT { bufferRead = 0, bufferWrite = 1, bufferCommit = 2, bufferCheck = 3 };
  static constexpr int kArchiveBufferSize = 0x4000;

  TStream();
  ~TStream() override;

  void Serialize(plat::CArchive& ar) override;

  // Closes and deletes the archive when there is one.
  virtual void CloseArchive();
  // A new archive over the stream (closing any earlier one), owned by the stream.
  virtual plat::CArchive* GetArchive(BOOL loading) = 0;
  virtual void Abort() = 0;
  virtual void Close() = 0;
  virtual void Flush() = 0;
  virtual BYTE* GetBuffer() = 0;
  virtual DWORD GetLength() = 0;
  virtual std::wstring GetFileName() { return m_strName; }
  virtual std::wstring GetFilePath() { return GetFileName(); }
  virtual void GetStat(TStreamStatus* status);
  virtual std::wstring GetFileTitle() { return GetFileName(); }
  virtual DWORD GetPosition() = 0;
  virtual void LockRange(DWORD position, DWORD count) = 0;
  virtual BOOL LoadFrom(TStream* source) = 0;
  virtual BOOL Open(const std::wstring& path, UINT flags) = 0;
  virtual UINT Read(void* buffer, UINT count) = 0;
  virtual void Remove(const std::wstring& path) = 0;
  virtual DWORD Seek(LONG offset, UINT origin) = 0;
  virtual void SetLength(DWORD length) = 0;
  virtual void SetFilePath(const std::wstring& path) { m_strName = path; }
  virtual void UnlockRange(DWORD position, DWORD count) = 0;
  virtual UINT Write(const void* buffer, UINT count) = 0;
  virtual UINT GetBufferPointer(UINT command, UINT count, BYTE** start, BYTE** end);

  BYTE GetMode() const { return m_bMode; }
  BOOL IsOwned() const { return m_bOwned; }
  plat::CArchive* GetCurrentArchive() const { return m_pArchive.get(); }

 protected:
  // Empties the name, mode 0, owned 0; drops any archive without closing it.
  void Reset();
  // Makes the archive over this stream's own Read/Write/Seek.
  plat::CArchive* MakeArchive(BOOL loading);

  BYTE m_bMode = modeNone;
  std::wstring m_strName;
  BOOL m_bOwned = FALSE;

 private:
  class ByteStream;
  std::unique_ptr<plat::CArchive> m_pArchive;
  std::unique_ptr<ByteStream> m_pArchiveStream;
};
