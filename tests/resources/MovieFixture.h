// The movie window tests' bench: a clean headless window system with a parent window, the null
// audio backend capturing the mix, and one hand-moved clock for the sound, the movie clock and
// the message clock. Run steps 10 ms at a time, letting each movie's worker settle first.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/base/TMemberCallback.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"
#include "platform/draw/Gdi.h"
#include "platform/movie/MovieClock.h"
#include "platform/movie/MoviePlayer.h"
#include "platform/sound/NullAudioBackend.h"
#include "platform/window/CWinThread.h"
#include "platform/window/CWnd.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"
#include "resources/MovieWindows.h"
#include "resources/TMovieWnd.h"

namespace movietest {

inline std::string Fixture(const std::string& name) { return std::string(ORV_MOVIE_FIXTURES) + "/" + name; }
inline std::wstring WinFixture(const std::string& name) { return plat::ToWindowsPath(Fixture(name)); }
inline const std::string kSample = "Data/Movie/SAMPLE.MOV";
inline const std::string kSampleMp3 = "Data/Audio/sample.mp3";

// The colour and pitch of each second of SAMPLE.MOV (course/movies/sample-colours.txt).
struct Second {
  COLORREF colour;
  int pitch;
};
inline const Second kSampleSeconds[] = {
    {RGB(0xFF, 0, 0), 300},       {RGB(0, 0xFF, 0), 400},       {RGB(0, 0, 0xFF), 500},
    {RGB(0xFF, 0xFF, 0), 600},    {RGB(0, 0xFF, 0xFF), 700},    {RGB(0xFF, 0, 0xFF), 800},
    {RGB(0xFF, 0xFF, 0xFF), 900}, {RGB(0x80, 0x80, 0x80), 1000}, {RGB(0xFF, 0x80, 0), 1100},
    {RGB(0x80, 0, 0xFF), 1200},   {RGB(0, 0x80, 0), 1300},      {RGB(0x80, 0, 0), 1400},
};

inline bool Near(COLORREF a, COLORREF b, int tolerance = 40) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Loudness and pitch of one stretch of the captured mix (interleaved stereo, left channel).
struct Heard {
  double rms = 0;
  double pitch = 0;
};
inline Heard Listen(const std::vector<std::int16_t>& mix, std::size_t fromFrame, std::size_t frames) {
  Heard heard;
  if (frames == 0 || fromFrame > mix.size() / 2 || frames > mix.size() / 2 - fromFrame) return heard;
  double sum = 0;
  int crossings = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double v = mix[(fromFrame + i) * 2];
    sum += v * v;
    if (i > 0 && (mix[(fromFrame + i - 1) * 2] < 0) != (v < 0)) ++crossings;
  }
  heard.rms = std::sqrt(sum / static_cast<double>(frames));
  heard.pitch = crossings / 2.0 / (static_cast<double>(frames) / 44100.0);
  return heard;
}

// Records what the movie callbacks receive.
class Listener {
 public:
  void OnDone(TMovieEvent* e) { m_done.push_back(*e); }
  void OnTime(TMovieEvent* e) { m_times.push_back(e->m_iValue); }
  void OnClick(TMovieEvent* e) { m_clicks.push_back(*e); }
  void OnMove(TMovieEvent* e) { m_moves.push_back(*e); }
  TMemberCallback<Listener, TMovieEvent> Done() { return {this, &Listener::OnDone}; }
  TMemberCallback<Listener, TMovieEvent> Time() { return {this, &Listener::OnTime}; }
  TMemberCallback<Listener, TMovieEvent> Click() { return {this, &Listener::OnClick}; }
  TMemberCallback<Listener, TMovieEvent> Move() { return {this, &Listener::OnMove}; }

  std::vector<TMovieEvent> m_done;
  std::vector<int> m_times;
  std::vector<TMovieEvent> m_clicks;
  std::vector<TMovieEvent> m_moves;
};

class MovieBench : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    plat::SetAudioBackend(m_backend);
    m_backend->SetCapture(true);
    plat::SetMessageClock([this] { return m_ms.load(); });
    plat::SetMovieClock([this] { return static_cast<std::int64_t>(m_ms.load()) * 1000; });
    // Workers trace too: lines are kept under a lock.
    plat::SetTraceResponder([this](plat::TraceChannel, std::wstring_view line) {
      std::lock_guard lock(m_traceMutex);
      m_trace.emplace_back(line);
    });
    ASSERT_TRUE(m_parent.CreateEx(0, plat::AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  0, 0, 700, 520, nullptr, nullptr));
    m_thread.m_pMainWnd = &m_parent;
    plat::RunUntilIdle();
  }
  void TearDown() override {
    m_windows.clear();
    TermQuickTime();
    m_parent.DestroyWindow();
    plat::ResetWindowSystem();
    plat::SetMovieClock({});
    plat::SetAudioBackend(nullptr);
    plat::SetTraceResponder(nullptr);
  }

  // A shown movie window at (x, y) of the movie's size, or null.
  TMovieWnd* Make(const std::string& fixture, int x = 20, int y = 20, bool show = true) {
    auto wnd = std::make_unique<TMovieWnd>();
    if (!wnd->Open(WinFixture(fixture))) return nullptr;
    RECT rc{x, y, 0, 0};
    if (!wnd->Create(L"MOVIE", rc, &m_parent, 100 + static_cast<int>(m_windows.size()), FALSE, FALSE, FALSE)) {
      return nullptr;
    }
    if (show) wnd->ShowWindow(SW_SHOW);
    m_windows.push_back(std::move(wnd));
    return m_windows.back().get();
  }

  void Settle() {
    for (auto& wnd : m_windows) {
      if (wnd && wnd->GetPlayer()) {
        ASSERT_TRUE(wnd->GetPlayer()->WaitSettled(8000));
      }
    }
  }
  // Moves every clock by ms, 10 ms at a time, letting the movies settle and the messages run.
  void Run(int ms) {
    for (int t = 0; t < ms; t += 10) {
      Settle();
      m_backend->Advance(10);
      m_ms += 10;
      plat::RunUntilIdle();
    }
  }
  std::size_t MixFrames() const { return m_backend->CapturedSamples().size() / 2; }
  // The loudness of what the mix played from the frame on, after its first 10 ms (0 for nothing).
  double LoudnessFrom(std::size_t frame) const {
    const std::size_t end = MixFrames();
    return end > frame + 441 ? Listen(m_backend->CapturedSamples(), frame + 441, end - frame - 441).rms : 0.0;
  }
  static COLORREF Pixel(int x, int y) { return plat::Desktop::Get().Screen().ColorAt(x, y); }

  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  // Read by the movies' workers too.
  std::atomic<DWORD> m_ms = 1000;
  std::mutex m_traceMutex;
  std::vector<std::wstring> m_trace;
  plat::CWinThread m_thread;
  plat::CWnd m_parent;
  std::vector<std::unique_ptr<TMovieWnd>> m_windows;
};

}  // namespace movietest
