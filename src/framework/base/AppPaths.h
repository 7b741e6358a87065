// The application shell's paths of the variables files and its UTF-16 line reader,
// here because the settings store of the framework reads them.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/StdioFile.h"

// GetDataPath() + "\interface.orv" and GetDataPath() + "\orvid.orv".
std::wstring GetInterfaceConfigPath();
std::wstring GetIdConfigPath();

// Reads one line of UTF-16LE units (no conversion) from a file opened for binary
// reading, up to a line feed, which is not stored (a carriage return before it is).
// Stores the line with a terminating 0 and returns true; a last line without a line
// feed is returned too. Returns false at the end of the file when no unit was read,
// and as soon as bufferSize - 1 units are stored (the line does not fit; the buffer
// then has no terminator). The unit 0xFFFF and a lone last byte read as end of file.
bool ReadWideLine(plat::CStdioFile& file, char16_t* buffer, std::size_t bufferSize);
