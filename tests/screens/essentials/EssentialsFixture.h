// The language-essentials screens' tests: the course program on the sample course, every request
// the main frame received (WM_APP + 64: id and data) kept in order, and the screens reached as
// the lesson list asks for them (the request that opened a screen forgotten).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/base/AppVariable.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "platform/window/MessageApi.h"
#include "screens/AppScreenFixture.h"

namespace screens {

class EssentialsFixture : public AppScreenFixture {
 protected:
  using Request = std::pair<UINT, LPARAM>;

  void AfterStart() override {
    plat::SetWindowProcHook([this](const plat::MSG& msg) {
      if (msg.message == WM_NAVIGATE && Frame() && msg.hwnd == Frame()->m_hWnd)
        m_requests.emplace_back(static_cast<UINT>(msg.wParam), msg.lParam);
    });
    Settle();
  }
  void TearDown() override {
    plat::SetWindowProcHook(nullptr);
    AppScreenFixture::TearDown();
  }
  template <typename Screen>
  Screen* Open(UINT id) {
    Navigate(id);
    m_requests.clear();
    return dynamic_cast<Screen*>(Current());
  }
  // Changes a variable of the running program (a test's own course variant).
  static void SetVariable(const std::wstring& name, const std::wstring& text) {
    AppVariables* store = GetApp()->GetAppVariables();
    if (const AppVariable* entry = store->Find(name)) {
      auto* changed = const_cast<AppVariable*>(entry);
      changed->m_strText = text;
      changed->m_iKind = AppVariable::kindText;
      return;
    }
    store->ParseLine(name + L" = \"" + text + L"\"");
  }
  // A click in the middle of a window, the pointer moved there first as a hand moves it (a list
  // keeps the pointer until it leaves).
  void ClickMiddle(const plat::CWnd& wnd) const {
    RECT rc;
    wnd.GetClientRect(&rc);
    const POINT pt = OnScreen(wnd, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    plat::InjectMouseMove(pt.x, pt.y);
    Settle();
    plat::InjectMouseMove(pt.x, pt.y);
    Settle();
    plat::InjectClick(pt.x, pt.y);
    Settle();
  }

  std::vector<Request> m_requests;
};

}  // namespace screens
