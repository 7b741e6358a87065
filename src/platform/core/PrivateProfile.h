// Initialisation (INI) files with the platform's private-profile rules.
//
// "[section]" lines open sections; "key=value" lines hold entries (key and value
// trimmed; a value enclosed in matching double or single quotes loses them). Sections
// and keys compare without regard to case; the first of several equal ones counts.
// Lines starting with ";" are comments, and lines without "=" are keys without a value.
// A file name without a folder means the file in C:\WINDOWS.
//
// Files are read as UTF-16LE when they start with its byte-order mark, as UTF-8 after
// the UTF-8 mark, otherwise as Windows-1252. Writing keeps the file's form, keeps every
// other line as it was, and replaces the file atomically (a temporary file, then a
// rename); a new file is 8-bit, and an 8-bit file that would lose a character becomes
// UTF-16LE. The folder must exist. Any thread may call these; calls are serialised.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WinTypes.h"

namespace plat {

// The value of a key, copied into the buffer (cut to size - 1 characters and
// terminated); the default (without its trailing blanks) when the key is missing.
// With key null: the section's key names; with section null: the section names; each
// name terminated by 0 and the list by another 0. Returns the characters copied, not
// counting the last terminator (size - 1, or size - 2 for a list, when cut).
DWORD GetPrivateProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                              wchar_t* buffer, DWORD size, std::wstring_view fileName);
// The value read as a decimal integer; the default when the key is missing or empty.
UINT GetPrivateProfileInt(const wchar_t* section, const wchar_t* key, INT defaultValue, std::wstring_view fileName);
// The section names in file order, as a list like GetPrivateProfileString with section null.
DWORD GetPrivateProfileSectionNames(wchar_t* buffer, DWORD size, std::wstring_view fileName);
// Sets a key (creating the section and the file as needed). Value null deletes the
// key; key null deletes the whole section. FALSE when the file cannot be written.
BOOL WritePrivateProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                               std::wstring_view fileName);

// The same for callers that want texts rather than buffers.
std::wstring GetPrivateProfileText(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                                   std::wstring_view fileName);
std::vector<std::wstring> GetPrivateProfileSectionList(std::wstring_view fileName);
std::vector<std::wstring> GetPrivateProfileKeyList(std::wstring_view section, std::wstring_view fileName);

}  // namespace plat
