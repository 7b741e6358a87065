// A script of injected input for the SimsDebug panel while the simulation stands still: the
// script's steps run from messages a window of the test receives inside the panel's wait, each
// step when the window it expects is the active one.
#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "platform/controls/Dialog.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "sims/CBasicSimsManager.h"
#include "sims/CSimsDebugPanel.h"

namespace panelscript {

constexpr UINT kScriptMessage = WM_APP + 500;
// Enough reposts for the injected input to be handled; a script that stalls inside the panel's
// wait ends it.
constexpr int kRepostLimit = 2000;

// One scripted step: it runs when the active window is the dialog of that template (0: the panel
// itself, waiting, with no dialog open) and, if it has one, its condition holds.
struct Step {
  Step(UINT dialogId, std::function<void(HWND)> action, std::function<bool()> condition = {})
      : dialog(dialogId), run(std::move(action)), when(std::move(condition)) {}
  UINT dialog = 0;
  std::function<void(HWND)> run;
  std::function<bool()> when;
};

// The window that runs the script (the simulation's screen in the tests).
class PanelScreen : public plat::CWnd {
 public:
  CBasicSimsManager* manager = nullptr;
  std::deque<Step> script;
  int stops = 0;      // waits the script was asked in
  int unplanned = 0;  // waits the script had no step for (stepped on by the screen)

  // Starts the script's message chain unless one is going: two chains would both step one wait.
  void Arm() {
    if (m_chain) return;
    m_chain = true;
    PostMessage(kScriptMessage, 0, 0);
  }

  static void ClickItem(HWND dialog, int id) {
    RECT rc{};
    plat::GetWindowRect(plat::GetDlgItem(dialog, id), &rc);
    plat::InjectClick((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kScriptMessage) {
      RunScript(static_cast<int>(wParam));
      return 0;
    }
    return plat::CWnd::WindowProc(msg, wParam, lParam);
  }

 private:
  static UINT ActiveDialog() {
    auto* dialog = dynamic_cast<plat::CDialog*>(plat::CWnd::FromHandle(plat::GetActiveWindow()));
    return dialog ? dialog->GetTemplateId() : 0;
  }

  void RunScript(int reposts) {
    CSimsDebugPanel* panel = manager ? manager->GetDebugPanel() : nullptr;
    const bool waiting = panel && panel->IsWaiting();
    const UINT active = waiting ? ActiveDialog() : 0;
    const UINT expected = script.empty() ? 0 : script.front().dialog;
    const bool ready = waiting && (active == expected || (expected == 0 && active == CSimsDebugPanel::kTemplateId)) &&
                       (script.empty() || !script.front().when || script.front().when());
    if (ready && !script.empty()) {
      if (expected == 0) ++stops;
      Step step = std::move(script.front());
      script.pop_front();
      step.run(plat::GetActiveWindow());
      PostMessage(kScriptMessage, 0, 0);
      return;
    }
    if (ready && script.empty() && active == CSimsDebugPanel::kTemplateId) {
      ++unplanned;
      ++stops;
      ClickItem(panel->m_hWnd, CSimsDebugPanel::kStep);
      m_chain = false;
      return;
    }
    if (reposts < kRepostLimit) {
      PostMessage(kScriptMessage, static_cast<WPARAM>(reposts + 1), 0);
      return;
    }
    m_chain = false;
    // A wait the script cannot go on in ends on a quit, which the panel's wait leaves pending.
    if (waiting) plat::PostQuitMessage(1);
  }
  bool m_chain = false;
};

}  // namespace panelscript
