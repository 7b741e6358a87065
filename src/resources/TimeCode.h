// Time codes "mm-ss-ff" (minutes, seconds, frames at 30 per second) and movie time in units per
// second. Units per second below 30 have no frames: such a time scale gives 0 and "00-00-00".
#pragma once

#include <string>

// 0 for an empty text; a code shorter than eight characters reads as 0 where it has none.
int TimeCodeToMovieTime(const std::wstring& code, int unitsPerSecond);
// "00-00-00" for a time of 0 or less.
void FormatTimeCode(int time, std::wstring& code, int unitsPerSecond);
