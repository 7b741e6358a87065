/*
 * Reads the three fields at fixed offsets 0, 3 and 6, so the characters between them are not
 * checked. Division drops fractions both ways.
 */
#include "resources/TimeCode.h"

#include <cwchar>

#include "platform/core/Format.h"

namespace {

// The decimal value of the two characters at the position (fewer at the end of the text).
long Field(const std::wstring& code, std::size_t position) {
  if (position >= code.size()) return 0;
  const std::wstring two = code.substr(position, 2);
  return std::wcstol(two.c_str(), nullptr, 10);
}

}  // namespace

int TimeCodeToMovieTime(const std::wstring& code, int unitsPerSecond) {
  if (code.empty() || unitsPerSecond < 30) return 0;
  const long long minutes = Field(code, 0);
  const long long seconds = Field(code, 3);
  const long long frames = Field(code, 6);
  // "01-02-15" at 600 units per second: 600 * 62 + 15 * 20 = 37500.
  return static_cast<int>(unitsPerSecond * (minutes * 60 + seconds) + frames * (unitsPerSecond / 30));
}

void FormatTimeCode(int time, std::wstring& code, int unitsPerSecond) {
  long long minutes = 0;
  long long seconds = 0;
  long long frames = 0;
  if (time > 0 && unitsPerSecond >= 30) {
    const long long units = unitsPerSecond;
    minutes = time / (units * 60);
    seconds = time / units - minutes * 60;
    // 37500 at 600 again: 37500 / 20 = 1875 frames in all, less 62 * 30 = 1860, leaves 15.
    frames = time / (units / 30) - (time / units) * 30;
  }
  code = plat::Format(L"%02d-%02d-%02d", static_cast<int>(minutes), static_cast<int>(seconds),
                            static_cast<int>(frames));
}
