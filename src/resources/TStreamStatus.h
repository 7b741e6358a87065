// The status of a stream or library entry: times, size, attributes and full name.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

struct TStreamStatus {
  static constexpr std::size_t kMaxName = 259;

  LONGLONG m_ctime = 0;  // created, seconds since 1970
  LONGLONG m_mtime = 0;  // modified
  LONGLONG m_atime = 0;  // accessed
  DWORD m_size = 0;
  DWORD m_sizeHigh = 0;
  BYTE m_attribute = 0;  // FILE_ATTRIBUTE_ bits: 0x01 read-only, 0x02 hidden, 0x10 folder, ...
  std::wstring m_szFullName;  // at most kMaxName characters

  void SetName(const std::wstring& name) { m_szFullName = name.substr(0, kMaxName); }
};
