// The cache key of a resource: id (bits 0-31), type (32-39), library number (40-55) and
// the instance of a private copy (56-63). The library number is 16 bits wide so that it
// cannot come round onto a library that is still open.
#pragma once

#include "platform/core/WinTypes.h"

inline constexpr UINT kMaxCacheInstance = 0xFF;

inline ULONGLONG MakeCacheKey(DWORD id, int type, WORD libraryNumber, UINT instance) {
  return static_cast<ULONGLONG>(id) | (static_cast<ULONGLONG>(type & 0xFF) << 32) |
         (static_cast<ULONGLONG>(libraryNumber) << 40) | (static_cast<ULONGLONG>(instance & 0xFF) << 56);
}
