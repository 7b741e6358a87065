/*
 * Fills the fixed text buffers of SimsSRCode, cutting long texts.
 */
#include "sims/SimsTypes.h"

#include <algorithm>

namespace {

template <std::size_t N>
void CopyCut(wchar_t (&buffer)[N], std::wstring_view text) {
  const std::size_t n = std::min(text.size(), kSimsTextMax);
  std::copy_n(text.data(), n, buffer);
  // Zeroing the whole tail ends the text: 300 characters leave 255 and a null.
  std::fill(buffer + n, buffer + N, L'\0');
}

}  // namespace

void SimsSRCode::SetText(wchar_t (&buffer)[256], std::wstring_view text) { CopyCut(buffer, text); }
void SimsSRCode::SetText(wchar_t (&buffer)[257], std::wstring_view text) { CopyCut(buffer, text); }
