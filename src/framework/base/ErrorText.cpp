#include "framework/base/ErrorText.h"

#include <cstring>

#include "platform/core/Format.h"
#include "platform/core/Text.h"

std::wstring FormatLastError(DWORD code) {
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not be in the buffer.
  const char* text = strerror_r(static_cast<int>(code), buffer, sizeof buffer);
  return plat::Format(L"Last Error: %s\n", plat::FromUtf8(text));
}
