/*
 * Builds the paths of the two variables files below the current application's data folder and
 * reads UTF-16LE text line by line. The line reader assembles units from single bytes, so it needs
 * a file opened in binary mode.
 */
#include "framework/base/AppPaths.h"

#include "framework/base/WinApp.h"

namespace {

// The next unit, or -1 at the end of the file.
int ReadUnit(plat::CStdioFile& file) {
  // The low byte comes first: bytes 0x41 0x01 give 0x0141.
  const int low = file.GetByte();
  if (low < 0) return -1;
  const int high = file.GetByte();
  if (high < 0) return -1;
  const int unit = low | (high << 8);
  return unit == 0xFFFF ? -1 : unit;
}

}  // namespace

std::wstring GetInterfaceConfigPath() { return GetDataPath() + L"\\" + L"interface.orv"; }

std::wstring GetIdConfigPath() { return GetDataPath() + L"\\" + L"orvid.orv"; }

bool ReadWideLine(plat::CStdioFile& file, char16_t* buffer, std::size_t bufferSize) {
  if (buffer == nullptr || bufferSize < 2) return false;
  int unit = ReadUnit(file);
  if (unit < 0) return false;
  std::size_t stored = 0;
  for (;;) {
    if (unit == 0x0A) {
      buffer[stored] = 0;
      return true;
    }
    buffer[stored++] = static_cast<char16_t>(unit);
    // Checked right after storing, so the last slot stays free for the terminator; a buffer of 4
    // fails on its third unit even if a line feed follows.
    if (stored == bufferSize - 1) return false;
    unit = ReadUnit(file);
    if (unit < 0) {
      buffer[stored] = 0;
      return true;
    }
  }
}
