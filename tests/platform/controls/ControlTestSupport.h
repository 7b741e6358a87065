// A fixture for control tests: the window-test fixture plus parent windows bound to CWnd objects,
// so controls can be created on them while the recording procedure still sees every message.
#pragma once

#include <memory>
#include <vector>

#include "platform/window/CWnd.h"
#include "platform/window/Desktop.h"
#include "platform/window/WindowTestSupport.h"

namespace ctltest {

class ControlTest : public wintest::WindowTest {
 protected:
  plat::CWnd* Parent(int x, int y, int w, int h) {
    m_parents.push_back(std::make_unique<plat::CWnd>());
    plat::CWnd* wnd = m_parents.back().get();
    EXPECT_TRUE(wnd->CreateEx(0, wintest::kClass, L"parent", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr));
    return wnd;
  }
  static COLORREF Pixel(int x, int y) { return plat::Desktop::Get().Screen().ColorAt(x, y); }
  // WM_COMMAND notifications the window received, as (id, code).
  static std::vector<std::pair<int, int>> Commands(HWND parent) {
    std::vector<std::pair<int, int>> out;
    for (const auto& s : wintest::Log()) {
      if (s.hwnd == parent && s.msg == WM_COMMAND) out.emplace_back(LOWORD(s.wParam), HIWORD(s.wParam));
    }
    return out;
  }

 private:
  std::vector<std::unique_ptr<plat::CWnd>> m_parents;
};

}  // namespace ctltest
