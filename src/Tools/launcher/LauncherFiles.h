// File helpers on the launcher's 8-bit Windows-style paths; each path reaches the host
// through the platform's path mapping.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The file can be opened for reading (a folder is not a file).
bool CanOpenForReading(std::string_view path);
// Up to limit bytes from the start of the file; false when it cannot be opened.
bool ReadFileStart(std::string_view path, std::size_t limit, std::string& bytes);
// The last limit bytes of the file; false when it cannot be opened or is shorter.
bool ReadFileEnd(std::string_view path, std::size_t limit, std::string& bytes);
// Creates or empties the file and writes the bytes; false when that fails.
bool WriteFileBytes(std::string_view path, std::string_view bytes, bool append = false);
// The current folder in Windows form.
std::string CurrentFolder();
