/*
 * Turns a fixed-width segment time code into start and end movie units, handing out results only
 * when both times parse and the end lies after the start.
 */
#include "screens/home/gofish/GoFishSegments.h"

namespace gofish {
namespace {

bool ReadNumber(const std::wstring& text, std::size_t at, std::size_t length, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + length; ++i) {
    if (text[i] < L'0' || text[i] > L'9') return false;
    value = value * 10 + (text[i] - L'0');
  }
  return true;
}

bool ReadTime(const std::wstring& text, std::size_t at, long& units) {
  int minutes = 0;
  int seconds = 0;
  int frames = 0;
  if (!ReadNumber(text, at, 1, minutes) || !ReadNumber(text, at + 2, 2, seconds) ||
      !ReadNumber(text, at + 5, 2, frames))
    return false;
  units = MovieUnits(minutes, seconds, frames);
  return true;
}

}  // namespace

bool ParseSegmentTimes(const std::wstring& code, long& start, long& end) {
  start = 0;
  end = 0;
  constexpr std::size_t kLength = 15;  // M:SS:FF-M:SS:FF
  if (code.size() < kLength) return false;
  long first = 0;
  long last = 0;
  // "0:01:15-0:02:00" gives (30 + 15) * 20 = 900 and 60 * 20 = 1200. On failure both outputs stay
  // 0.
  if (!ReadTime(code, 0, first) || !ReadTime(code, 8, last) || last <= first) return false;
  start = first;
  end = last;
  return true;
}

}  // namespace gofish
