// A file opened through a Windows-style path: read, write, seek, length, flush, status.
//
// Open modes and flag values are the platform's. Sharing flags are accepted and not
// enforced (one process, and the host has no mandatory sharing). typeText and
// typeBinary make no difference here; CStdioFile does the text-mode conversions.
// Open failures give FALSE from Open (with the cause in the optional exception) or a
// thrown CFileException from the constructor; read and write errors throw.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/core/FileStatus.h"
#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"

namespace plat {

class CFile : public CObject {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Opens at once; throws CFileException when the file cannot be opened.
  CFile(std::wstring_view fileName, UINT openFlags);
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(std::wstring_view fileName, UINT openFlags, CFileException* error = nullptr);
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG length);
  virtual void Flush();
  virtual void Close();
  // Closes without throwing.
  virtual void Abort();

  BOOL GetStatus(CFileStatus& status) const;
  static BOOL GetStatus(std::wstring_view fileName, CFileStatus& status);
  static void Rename(std::wstring_view oldName, std::wstring_view newName);
  static void Remove(std::wstring_view fileName);

  bool IsOpen() const { return m_fd >= 0; }
  const std::wstring& GetFilePath() const { return m_strFilePath; }
  std::wstring GetFileName() const;

 protected:
  // Opens the host file; the descriptor, or -1 with the cause filled in.
  static int OpenHost(std::wstring_view fileName, UINT openFlags, CFileException::Cause& cause, int& osError);
  // The same, with the failure described in error (when given).
  static int OpenHost(std::wstring_view fileName, UINT openFlags, CFileException* error);
  [[noreturn]] void ThrowOsError(int osError) const;

  int m_fd = -1;
  std::wstring m_strFilePath;
};

// A cause of the platform's file exceptions for a host error number.
CFileException::Cause FileCauseFromErrno(int osError);

}  // namespace plat
