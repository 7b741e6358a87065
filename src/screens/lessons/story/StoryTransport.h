// What the story's player asks of its screen: the movie's range, start and stop, the stop of
// sounds and microphone, and the showing of highlights, pages and transport buttons.
#pragma once

#include <string>

class StoryTransport {
 public:
  virtual ~StoryTransport() = default;
  // Readies the movie to play from start to end (1/600 s).
  virtual void PlayRange(int start, int end, const std::wstring& label) = 0;
  // Starts the readied range; false when the movie did not start.
  virtual bool StartMovie() = 0;
  virtual void StopMovie() = 0;
  virtual void StopSoundsAndMicrophone() = 0;
  // The highlight moves from one segment to another (indexes, -1 for none).
  virtual void MoveHighlight(int from, int to) = 0;
  virtual void ShowPage(int page) = 0;
  virtual void EnablePlay(bool enable) = 0;
  virtual void RefreshPageButtons() = 0;
};
