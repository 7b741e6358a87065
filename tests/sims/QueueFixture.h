// The queue tests' bench: the speech tests' set-up (fresh window system, the scripted speech
// database, trace collected) with a screen window that services its queue first thing on
// every message and keeps the WM_APP+112 records it receives, a main window that keeps the
// WM_APP+64 commands, the recogniser's acquisition fed from a WAV fixture, and a message
// clock that runs with real time plus the jumps a test makes (so the queue's time-outs come
// only when a test jumps).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/sound/WavFileCaptureDevice.h"
#include "platform/speech/AsrApi.h"
#include "platform/window/CWinThread.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"
#include "resources/MovieWindows.h"
#include "resources/TMovieWnd.h"
#include "sims/SimsQueue.h"
#include "sims/SimsQueueRecords.h"
#include "speech/KVCaptureSource.h"
#include "speech/SpeechFixture.h"

inline std::wstring SimFixture(const std::string& name) {
  return plat::ToWindowsPath(std::string(ORV_SIM_FIXTURES) + "/" + name);
}

// A window that services a queue on every message and keeps what the queue posts to it.
class QueueScreen : public plat::CWnd {
 public:
  std::function<void()> service;
  std::vector<std::unique_ptr<SimsSROutput>> recognitions;
  std::vector<std::unique_ptr<SimsMovieDone>> movies;
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  std::function<void(WPARAM, LPARAM)> onQueueMessage;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (service) service();
    if (msg == WM_SIMS_QUEUE) {
      if (onQueueMessage) {
        onQueueMessage(wParam, lParam);
      } else if (wParam == kSimsRecognitionDone) {
        recognitions.push_back(TakeSROutput(lParam));
      } else if (wParam == kSimsMovieDone) {
        movies.push_back(TakeMovieDone(lParam));
      }
      return 0;
    }
    if (msg == WM_APP + 64) commands.emplace_back(wParam, lParam);
    return plat::CWnd::WindowProc(msg, wParam, lParam);
  }
};

class QueueBench : public SpeechTest {
 public:
  // The fixture movies "talk" and "other"; nothing else is found.
  static std::wstring LocateFixture(const std::wstring& name) {
    return name == L"talk" || name == L"other" ? SimFixture(plat::ToUtf8(name) + ".mov") : std::wstring();
  }
  void SetUp() override {
    SpeechTest::SetUp();
    m_start = std::chrono::steady_clock::now();
    plat::SetMessageClock([this] {
      const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
      return static_cast<DWORD>(1000 + real.count()) + m_jump;
    });
    KVCaptureSource::Install([this] { return m_device; });
    if (Scripted()) {
      // The course's scripted database with a script of outcomes, one per utterance heard.
      const auto folder = CopyDatabase("orvalis-scripted", "sims");
      WriteFile(folder / "database.ini",
                "[Database]\nEngine=Scripted\nLanguage=American English\nEnvironment=Quiet Room\n"
                "Syntax=Isolated Words\nWaveFormats=16000,11025\n[Scripted]\nScript=script.txt\n");
      WriteFile(folder / "script.txt", Script());
    } else {
      CopyDatabase("orvalis", "sims");
    }
    ReadyServer(L"sims");
    ASSERT_TRUE(m_main.CreateEx(0, plat::AfxRegisterWndClass(0), L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    m_thread.m_pMainWnd = &m_main;
    MakeScreen(m_screen);
  }
  void TearDown() override {
    m_screen.service = {};
    m_queues.clear();
    plat::RunUntilIdle();
    m_screen.DestroyWindow();
    m_main.DestroyWindow();
    TermQuickTime();
    plat::AsrSetCaptureFactory({});
    plat::SetMessageClock({});
    SpeechTest::TearDown();
  }

  // The scripted recogniser, or PocketSphinx on the course's model.
  virtual bool Scripted() const { return true; }
  // The scripted recogniser's outcomes, one line per utterance (the last repeats).
  virtual std::string Script() const { return "result 9000 hello\nreject\n"; }

  void MakeScreen(QueueScreen& screen) {
    ASSERT_TRUE(screen.CreateEx(0, plat::AfxRegisterWndClass(0), L"screen", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                0, 400, 300, nullptr, nullptr));
  }
  // A queue initialised on the screen, with movies found among the fixtures.
  SimsQueue& MakeQueue(QueueScreen& screen) {
    m_queues.push_back(std::make_unique<SimsQueue>());
    SimsQueue& queue = *m_queues.back();
    SimsQueueHooks hooks;
    hooks.onStartSR = [this] { ++m_startsSR; };
    hooks.onStartMovie = [this] { ++m_startsMovie; };
    hooks.onRecogniserState = [this](int kind) { m_indicators.push_back(kind); };
    hooks.locateMovie = LocateFixture;
    hooks.basicHost = m_pBasicHost;
    screen.service = [&queue] { queue.Service(); };
    queue.InitQueue(&screen, std::move(hooks));
    return queue;
  }
  SimsQueue& Queue() {
    if (m_queues.empty()) MakeQueue(m_screen);
    return *m_queues.front();
  }

  // The learner speaks (the fixture's sound, then the silence that ends it).
  void Say(const std::string& fixture) { SayFile(kSpeechData + "/" + fixture); }
  void SayFile(const std::string& path) {
    m_device = std::make_shared<plat::WavFileCaptureDevice>(path);
    ASSERT_TRUE(m_device->Loaded()) << path;
  }
  void Feed(unsigned ms) {
    if (m_device) m_device->Advance(ms);
  }
  // Handles what is waiting (the screen services its queue on each message).
  static void Pump() { plat::RunUntilIdle(); }
  // Moves the message clock on, then handles what fell due.
  void Jump(DWORD ms) {
    m_jump += ms;
    plat::RunUntilIdle();
  }
  // Pumps (real time, bounded) until done.
  static bool Until(const std::function<bool()>& done, int limitMs = 15000) { return PumpUntil(done, limitMs); }
  // Pokes the screen so that it services its queue.
  static void Poke(QueueScreen& screen) { screen.SendMessage(WM_NULL, 0, 0); }

  std::chrono::steady_clock::time_point m_start;
  DWORD m_jump = 0;
  std::shared_ptr<plat::WavFileCaptureDevice> m_device;
  plat::CWinThread m_thread;
  QueueScreen m_main;
  QueueScreen m_screen;
  std::vector<std::unique_ptr<SimsQueue>> m_queues;
  // The Basic screen the queues made from now on are given.
  IBasicSimsHost* m_pBasicHost = nullptr;
  int m_startsSR = 0;
  int m_startsMovie = 0;
  std::vector<int> m_indicators;
};
