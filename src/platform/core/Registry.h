// The registry: a file-backed store of keys and values under the roots
// HKEY_CURRENT_USER (SpecialFolder::Registry/user.reg) and HKEY_LOCAL_MACHINE
// (machine.reg), with the platform's calls, codes and values.
//
// Key and value names compare without regard to case and keep the case they were
// created with. Subkeys enumerate in name order, values in the order they were first
// set. Text values (REG_SZ, REG_EXPAND_SZ) travel as wchar_t units of this platform
// (sizeof(wchar_t) bytes each, a terminating 0 included in sizes), as callers pass
// wide strings; RegSetString/RegGetString spare them the byte counts.
//
// Every change rewrites its root's file atomically (a temporary file, then a rename).
// A file that cannot be read is kept aside as "<file>.corrupt-<time>", the trace says
// so, and the program goes on with an empty store. Safe to use from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/WinTypes.h"

struct HKEY__;
using HKEY = HKEY__*;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000003u));
inline HKEY const HKEY_PERFORMANCE_DATA = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000004u));
inline HKEY const HKEY_CURRENT_CONFIG = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000005u));
inline HKEY const HKEY_DYN_DATA = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000006u));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_CANTWRITE = 1013;

namespace plat {

// Opens a key below an open key or root, creating the missing levels.
LONG RegCreateKeyEx(HKEY key, std::wstring_view subKey, HKEY* result, DWORD* disposition = nullptr);
// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyEx(HKEY key, std::wstring_view subKey, HKEY* result);
LONG RegCloseKey(HKEY key);

LONG RegSetValueEx(HKEY key, std::wstring_view valueName, DWORD type, const BYTE* data, DWORD size);
// With data null only the type and size are answered; a buffer too small gives
// ERROR_MORE_DATA with the size needed.
LONG RegQueryValueEx(HKEY key, std::wstring_view valueName, DWORD* type, BYTE* data, DWORD* size);
// The name of the index-th subkey / value; ERROR_NO_MORE_ITEMS past the end.
LONG RegEnumKeyEx(HKEY key, DWORD index, std::wstring& name);
LONG RegEnumValue(HKEY key, DWORD index, std::wstring& name, DWORD* type = nullptr);
LONG RegDeleteValue(HKEY key, std::wstring_view valueName);
// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise), as the platform does.
LONG RegDeleteKey(HKEY key, std::wstring_view subKey);

LONG RegSetString(HKEY key, std::wstring_view valueName, std::wstring_view text);
LONG RegSetDword(HKEY key, std::wstring_view valueName, DWORD value);
// A text value (REG_SZ or REG_EXPAND_SZ); ERROR_FILE_NOT_FOUND for any other.
LONG RegGetString(HKEY key, std::wstring_view valueName, std::wstring& text);
// A REG_DWORD value; ERROR_FILE_NOT_FOUND for any other.
LONG RegGetDword(HKEY key, std::wstring_view valueName, DWORD& value);

// Forgets the stores in memory (they are read again from their files, under the
// current ORV_HOME, on next use) and every open key. For tests and a changed ORV_HOME.
void RegistryReload();

}  // namespace plat
