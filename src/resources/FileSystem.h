// The file-system access of the resource system: Windows-style paths looked up without
// regard to case, file status, folder listings and an open file with the platform's
// CFile open flags and exceptions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "resources/TStreamStatus.h"

namespace FileSystem {

// CFile open flags.
inline constexpr UINT modeRead = 0x0000;
inline constexpr UINT modeWrite = 0x0001;
inline constexpr UINT modeReadWrite = 0x0002;
inline constexpr UINT shareDenyNone = 0x0040;
inline constexpr UINT modeCreate = 0x1000;
inline constexpr UINT modeNoTruncate = 0x2000;

// The native path for a Windows-style one: "\" becomes "/", and each existing
// component is matched without regard to case.
std::string MapPath(const std::wstring& path);

// Fills the status of what is at the path (its full path, with backslashes, in
// m_szFullName); false when nothing is there.
bool GetStatus(const std::wstring& path, TStreamStatus& status);

struct Entry {
  std::wstring name;
  TStreamStatus status;  // m_szFullName is the entry's full path
};
// The entries of a folder, without "." and "..". False when it cannot be listed.
bool ListFolder(const std::wstring& folder, std::vector<Entry>& entries);

// These return 0 on success, else the errno value.
int RemoveFile(const std::wstring& path);
int MakeFolder(const std::wstring& path);
int RemoveFolder(const std::wstring& path);
int Rename(const std::wstring& from, const std::wstring& to);

// The system's message text for an errno value.
std::wstring ErrorText(int error);

// An open file. Open and the operations raise plat::CFileException on failure.
class File {
 public:
  File(const std::wstring& path, UINT flags);
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);
  ULONGLONG Seek(LONGLONG offset, UINT origin);
  ULONGLONG GetPosition() const;
  ULONGLONG GetLength() const;
  void SetLength(ULONGLONG length);
  void Flush();
  void LockRange(ULONGLONG position, ULONGLONG count);
  void UnlockRange(ULONGLONG position, ULONGLONG count);
  const std::wstring& GetFilePath() const { return m_strPath; }
  void SetFilePath(const std::wstring& path) { m_strPath = path; }

 private:
  int m_fd = -1;
  std::wstring m_strPath;
};

}  // namespace FileSystem
