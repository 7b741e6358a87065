/*
 * Cuts a story line down to its shown part and scales frame numbers to movie time.
 */
#include "screens/lessons/story/StoryText.h"

namespace {
constexpr int kMovieUnitsPerFrame = 600 / 30;
}

std::wstring StoryShownText(const std::wstring& text, bool* silent) {
  const std::size_t joint = text.find(L"::");
  if (silent) *silent = joint != std::wstring::npos;
  return joint == std::wstring::npos ? text : text.substr(joint + 2);
}

// Frame 45 gives 900; a negative frame gives 0.
int StoryFrameToMovieTime(int frame) { return frame > 0 ? frame * kMovieUnitsPerFrame : 0; }
