// Any format text, with a few arguments of every kind, formats without reading past them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/base/FormatReordered.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring format = plat::FromUtf16LE(data, size);
  const std::wstring wide = L"wide";
  (void)plat::Format(format, 1, -2.5, wide, "narrow", std::int64_t{-3}, 4u, static_cast<const void*>(data));
  (void)plat::Format(format);
  std::wstring out;
  (void)FormatReorderedText(out, format, 7, L"text", 0.5);
  return 0;
}
