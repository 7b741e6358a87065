// The text a story line shows and the movie time of a story frame number.
#pragma once

#include <string>

// A text of two parts joined by "::" shows only what follows the first "::" and marks the line
// silent; any other text shows whole.
std::wstring StoryShownText(const std::wstring& text, bool* silent);

// Frames are counted 30 a second; movie times 600 a second.
int StoryFrameToMovieTime(int frame);
