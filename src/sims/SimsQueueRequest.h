// The data of one request of the conversation queue.
#pragma once

#include <string>

struct SimsQueueRequest {
  static constexpr int kRecognition = 0;
  static constexpr int kMovie = 1;
  static constexpr int kSound = 2;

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
  // A sound: its source (100 a file read as a stream, else a named resource), the number and
  // text handed back when it ends.
  int source = 0;
  int number = 0;
  std::wstring text;
};
