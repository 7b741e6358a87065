// A fixture for browser-control tests: the window-test fixture, a folder of pages written by the
// test, an owner window that records every BeforeNavigate2 it is offered and answers with a
// chosen cancel flag, and helpers to wait for network pages and click into the page.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/browser/BrowserLimits.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/core/PathMap.h"
#include "platform/draw/Surface.h"
#include "platform/window/WindowTestSupport.h"

namespace browsertest {

class BrowserTest : public wintest::WindowTest {
 protected:
  static constexpr UINT kId = 0xE900;

  void SetUp() override {
    WindowTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = std::filesystem::temp_directory_path() /
               ("orv-browser-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    m_owner = Top(0, 0, 400, 300);
    wintest::Handlers()[{m_owner, plat::WM_NOTIFY}] = [this](HWND, UINT, WPARAM, LPARAM lParam) -> LRESULT {
      auto* record = reinterpret_cast<plat::NMBEFORENAVIGATE2*>(lParam);
      m_offers.push_back(record->url);
      if (m_decide) record->cancel = m_decide(record->url) ? TRUE : FALSE;
      return 0;
    };
  }
  void TearDown() override {
    WindowTest::TearDown();
    plat::SetBrowserLimits(plat::BrowserLimits{});
    std::filesystem::remove_all(m_folder);
  }

  // Writes a file of the test's folder and answers its Windows path.
  std::wstring Write(const std::string& name, const std::string& bytes) {
    const auto path = m_folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return plat::ToWindowsPath(path.string());
  }
  std::wstring PathOf(const std::string& name) const { return plat::ToWindowsPath((m_folder / name).string()); }

  HWND MakeBrowser(HWND parent, int x, int y, int w, int h) {
    return plat::CreateWindowExW(0, plat::RegisterWebBrowserClass(), L"TWebBrowser", WS_CHILD | WS_VISIBLE, x, y, w, h,
                                 parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kId)), nullptr, nullptr);
  }

  // Runs messages until no network page is being read (at most `ms`).
  static bool WaitLoaded(HWND browser, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      plat::RunUntilIdle();
      if (!plat::IsWindow(browser) || !plat::BrowserIsLoading(browser)) {
        plat::RunUntilIdle();
        return true;
      }
      plat::WaitMessageTimeout(20);
    }
    return false;
  }

  // A click at a point of the browser's client area.
  static void ClickAt(HWND browser, int x, int y) {
    POINT pt{x, y};
    plat::ClientToScreen(browser, &pt);
    plat::InjectClick(pt.x, pt.y);
    plat::RunUntilIdle();
  }

  // The browser's area of the desktop.
  static plat::Surface Shot(HWND browser) {
    RECT rc{};
    plat::GetWindowRect(browser, &rc);
    plat::Surface& screen = plat::Desktop::Get().Screen();
    plat::Surface shot(rc.right - rc.left, rc.bottom - rc.top, 32, true);
    for (int y = 0; y < shot.Height(); ++y) {
      std::memcpy(shot.Row(y), screen.Row(rc.top + y) + static_cast<std::size_t>(rc.left) * 4,
                  static_cast<std::size_t>(shot.Width()) * 4);
    }
    return shot;
  }

  std::filesystem::path m_folder;
  HWND m_owner = nullptr;
  std::vector<std::wstring> m_offers;
  std::function<bool(const std::wstring&)> m_decide;
};

}  // namespace browsertest
