// The data of one request of the conversation queue.
#pragma once

#include <string>

struct SimsQueueRequest {
  static constexpr int kRecognition = 0;
  static constexpr int kMovie = 1;

  int kind = kRecognition;
  int reason = 0;  // written before the time-out handler runs: 0 cancelled, 1 timed out
  std::wstring name;  // the recognition context, or the movie
  int start = 0;
  int duration = 0;
  int x = 0;
  int y = 0;
  // A Basic recognition: the answer's wave file, and whether to recognise that file instead
  // of the live pass that records it.
  bool basic = false;
  std::wstring waveFile;
  int useWaveFile = 0;
};
