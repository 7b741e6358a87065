// The input, as UTF-8, as the program's resource source: it parses or gives an error text
// with a line number.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controls/ResourceSource.h"
#include "platform/core/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = plat::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  plat::ResourceSourceContents contents;
  std::wstring error;
  if (!plat::ParseResourceSource(text, contents, error) && error.rfind(L"line ", 0) != 0) __builtin_trap();
  return 0;
}
