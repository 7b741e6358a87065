// The records the conversation queue posts with WM_APP+112 to its screen; the receiver owns
// them (Take* below) and frees them with their inner copies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window/WinUser.h"
#include "resources/TMovieEvent.h"

inline constexpr UINT WM_SIMS_QUEUE = WM_APP + 112;
inline constexpr WPARAM kSimsRecognitionDone = 600;
inline constexpr WPARAM kSimsSoundDone = 601;
inline constexpr WPARAM kSimsMovieDone = 602;

// A sound's end: the two numbers and the text given with the request (all empty after a
// time-out).
struct SimsSoundDone {
  int number = 0;
  int second = 0;
  std::wstring text;
};

struct SimsSRResult {
  std::wstring Result;
  std::wstring Action;
  std::uint16_t score = 0;
};

// A recognition's end: source 0 the conversation client, 1 the command client; no result when
// the recogniser delivered no valid one or the request timed out.
struct SimsSROutput {
  int source = 0;
  std::unique_ptr<SimsSRResult> result;
};

// A movie segment's end: the movie window's completion record (none after a time-out) and the
// movie time when it stopped.
struct SimsMovieDone {
  std::unique_ptr<TMovieEvent> info;
  int value = 0;
};

inline std::unique_ptr<SimsSROutput> TakeSROutput(LPARAM lParam) {
  return std::unique_ptr<SimsSROutput>(reinterpret_cast<SimsSROutput*>(lParam));
}
inline std::unique_ptr<SimsSoundDone> TakeSoundDone(LPARAM lParam) {
  return std::unique_ptr<SimsSoundDone>(reinterpret_cast<SimsSoundDone*>(lParam));
}
inline std::unique_ptr<SimsMovieDone> TakeMovieDone(LPARAM lParam) {
  return std::unique_ptr<SimsMovieDone>(reinterpret_cast<SimsMovieDone*>(lParam));
}
