// A fixture for window tests: a clean window system with a controllable clock, and a window
// class whose procedure records every message and lets a test answer chosen ones itself.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/window/Desktop.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace wintest {

using plat::MSG;

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

inline std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

// Handlers by (window, message); a window of 0 matches every window.
inline std::map<std::pair<HWND, UINT>, Handler>& Handlers() {
  static std::map<std::pair<HWND, UINT>, Handler> handlers;
  return handlers;
}

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Log().push_back(Seen{hwnd, msg, wParam, lParam});
  for (HWND key : {hwnd, static_cast<HWND>(nullptr)}) {
    auto it = Handlers().find({key, msg});
    if (it != Handlers().end()) return it->second(hwnd, msg, wParam, lParam);
  }
  return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
}

inline constexpr const wchar_t* kClass = L"TestWindow";
inline constexpr const wchar_t* kDblClass = L"TestWindowDbl";

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Headless even when the binary is run by hand on a desktop.
    plat::Desktop::Get().SetBackend(plat::CreateHeadlessBackend());
    plat::ResetWindowSystem();
    Log().clear();
    Handlers().clear();
    plat::SetMessageClock([this] { return m_now; });
    plat::WNDCLASSW wc;
    wc.lpfnWndProc = &RecordingProc;
    wc.lpszClassName = kClass;
    plat::RegisterClassW(wc);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = kDblClass;
    plat::RegisterClassW(wc);
  }
  void TearDown() override {
    plat::ResetWindowSystem();
    Handlers().clear();
  }

  HWND Top(int x, int y, int w, int h, DWORD style = WS_POPUP | WS_VISIBLE, const wchar_t* cls = kClass,
           const wchar_t* title = L"top") {
    return plat::CreateWindowExW(0, cls, title, style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
  }
  HWND Child(HWND parent, int x, int y, int w, int h, int id = 0, DWORD style = WS_CHILD | WS_VISIBLE) {
    return plat::CreateWindowExW(0, kClass, L"child", style, x, y, w, h, parent,
                                 reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  }

  // The messages of the given kinds, in order, as (window, message).
  static std::vector<std::pair<HWND, UINT>> Only(std::initializer_list<UINT> kinds) {
    std::vector<std::pair<HWND, UINT>> out;
    for (const auto& s : Log()) {
      for (UINT k : kinds) {
        if (s.msg == k) out.emplace_back(s.hwnd, s.msg);
      }
    }
    return out;
  }
  static int Count(HWND hwnd, UINT msg) {
    int n = 0;
    for (const auto& s : Log()) n += (s.hwnd == hwnd && s.msg == msg) ? 1 : 0;
    return n;
  }

  DWORD m_now = 1000;
};

}  // namespace wintest
