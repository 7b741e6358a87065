// Shared by the tool-bar and menu-bar tests: a clean headless window system on a hand-moved
// message clock, the bar art in a folder library, and a stand-in main frame that records the
// clicks (WM_APP + 64) and menu commands that reach it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/AnimationArt.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/text/TTextManager.h"
#include "platform/window/CWinThread.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"

namespace bartest {

struct Arrived {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class StandInFrame : public TFrameWindow {
 public:
  // The width limit is in place before CreateEx runs, so messages sent during creation already
  // find it set.
  explicit StandInFrame(int maxTrackWidth) { m_iMaxTrackWidth = maxTrackWidth; }
  std::vector<Arrived> arrived;
  // Returns copies in order of arrival, so a test can keep the result while further input adds to
  // the log.
  std::vector<Arrived> Of(UINT msg) const {
    std::vector<Arrived> out;
    for (const Arrived& a : arrived)
      if (a.msg == msg) out.push_back(a);
    return out;
  }

 protected:
  // The click message stops here: it is logged, answered with 0 and reported as handled, while
  // other messages go on to the base class.
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (msg != WM_APP + 64) return TFrameWindow::OnMessage(msg, wParam, lParam, result);
    arrived.push_back(Arrived{msg, wParam, lParam});
    *result = 0;
    return true;
  }
  // Logged under WM_COMMAND so that Of(WM_COMMAND) finds it. The base class does not see the
  // command.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    arrived.push_back(Arrived{WM_COMMAND, wParam, lParam});
    return TRUE;
  }
};

class BarFixture : public ::testing::Test {
 protected:
  static constexpr int kFrameWidth = 400;
  static constexpr int kMaxTrackWidth = 640;

  void SetUp() override {
    plat::ResetWindowSystem();
    // The clock reads m_now through this fixture, so time stands still until Wait moves it.
    plat::SetMessageClock([this] { return m_now; });
    m_text = std::make_unique<TTextManager>();
    m_frame = std::make_unique<StandInFrame>(kMaxTrackWidth);
    ASSERT_TRUE(m_frame->CreateEx(0, plat::AfxRegisterWndClass(0), L"frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                  0, kFrameWidth, 300, nullptr, nullptr));
    m_thread.m_pMainWnd = m_frame.get();
    plat::RunUntilIdle();
  }
  void TearDown() override {
    // The thread holds a plain pointer to the frame, so it is cleared before the frame is
    // destroyed. The text manager outlives the frame.
    m_thread.m_pMainWnd = nullptr;
    m_frame.reset();
    m_text.reset();
    plat::ResetWindowSystem();
  }
  // The clock jumps in one step before messages run, so handlers see the time at the end of the
  // wait.
  void Wait(DWORD ms) {
    m_now += ms;
    plat::RunUntilIdle();
  }

  DWORD m_now = 1000;
  art::ArtLibrary m_art;
  std::unique_ptr<TTextManager> m_text;
  plat::CWinThread m_thread;
  std::unique_ptr<StandInFrame> m_frame;
};

}  // namespace bartest
