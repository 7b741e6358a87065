// The status of a file or folder, as CFile::GetStatus reports it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/WinTypes.h"

// File attribute bits of the platform (find data and GetFileAttributes).
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

namespace plat {

struct CFileStatus {
  std::int64_t m_ctime = 0;  // seconds since 1970 (UTC): status change, as close to creation as the host keeps
  std::int64_t m_mtime = 0;  // last write
  std::int64_t m_atime = 0;  // last access
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;      // CFile::Attribute bits
  std::wstring m_szFullName;  // Windows form of the full path
};

}  // namespace plat
