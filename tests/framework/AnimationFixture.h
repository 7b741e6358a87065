// A fixture for the control tests: a clean headless window system, a multimedia-timer service
// whose clock the test moves, a main window that hands timer ticks back to the timers, and a
// parent window that records the framework messages its controls send and post.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "framework/base/TTimer.h"
#include "framework/base/TimerService.h"
#include "platform/draw/Gdi.h"
#include "platform/window/CWinThread.h"
#include "platform/window/CWnd.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"

namespace ctl {

// Timers on a hand-moved clock; Advance runs every callback that falls due, as the timer thread would.
class FakeTimers {
 public:
  struct Timer {
    UINT delay;
    LPTIMECALLBACK callback;
    DWORD_PTR user;
    bool periodic;
    DWORD due;
  };
  static std::map<UINT, Timer>& All() {
    static std::map<UINT, Timer> timers;
    return timers;
  }
  static DWORD& Now() {
    static DWORD now = 0;
    return now;
  }
  static MMRESULT Set(UINT delay, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    static UINT next = 100;
    delay = delay ? delay : 1;
    All()[++next] = Timer{delay, callback, user, (flags & TIME_PERIODIC) != 0, Now() + delay};
    return next;
  }
  static MMRESULT Kill(UINT id) { return All().erase(id) ? TIMERR_NOERROR : MMSYSERR_INVALPARAM; }
  // Moves the clock, handling the window messages after each millisecond.
  static void Advance(DWORD ms) {
    for (DWORD i = 0; i < ms; ++i) {
      ++Now();
      for (auto it = All().begin(); it != All().end();) {
        const UINT id = it->first;
        Timer t = it->second;
        ++it;
        if (t.due != Now()) continue;
        if (t.periodic) {
          All()[id].due = Now() + t.delay;
        } else {
          All().erase(id);
        }
        t.callback(id, 0, t.user, 0, 0);
      }
      plat::RunUntilIdle();
    }
  }
};

struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Records WM_APP messages and WM_COMMAND; hands timer ticks back to the timers.
class RecordingWnd : public plat::CWnd {
 public:
  std::vector<Received> m_received;
  int Count(UINT msg) const {
    int n = 0;
    for (const Received& r : m_received) n += r.msg == msg ? 1 : 0;
    return n;
  }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (msg == WM_TIMER_TICK) {
      TTimer::DispatchTimerMessage(static_cast<UINT>(wParam));
    } else if (msg >= WM_APP) {
      m_received.push_back(Received{msg, wParam, lParam});
    } else {
      return false;
    }
    *result = 0;
    return true;
  }
};

class ControlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    FakeTimers::All().clear();
    SetTimerService(TimerService{&FakeTimers::Set, &FakeTimers::Kill});
    ASSERT_TRUE(m_main.CreateEx(0, plat::AfxRegisterWndClass(0), L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    m_thread.m_pMainWnd = &m_main;
    ASSERT_TRUE(m_parent.CreateEx(0, plat::AfxRegisterWndClass(0, nullptr, plat::GetSysColorBrush(plat::COLOR_BTNFACE)),
                                  L"parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300, nullptr,
                                  nullptr));
    plat::RunUntilIdle();
  }
  void TearDown() override {
    m_parent.DestroyWindow();
    m_main.DestroyWindow();
    plat::ResetWindowSystem();
    SetTimerService(TimerService{});
  }
  static COLORREF Pixel(int x, int y) { return plat::Desktop::Get().Screen().ColorAt(x, y); }

  plat::CWinThread m_thread;
  RecordingWnd m_main;
  RecordingWnd m_parent;
};

}  // namespace ctl
