/*
 * Creates and destroys a single monitor window that turns a device arrival into a press of the
 * focused button. Operate keeps the window in one file-wide handle; MonitorProc answers the
 * arrival with a timer, and the timer with a WM_COMMAND to the focused control's parent.
 */
#include "Tools/launcher/AutoplayMonitor.h"

#include "platform/core/Volumes.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr const wchar_t* kClassName = L"InsertMediaClick";
constexpr UINT_PTR kArrivalTimer = 1;
constexpr UINT kArrivalDelayMs = 2000;

HWND g_hwndMonitor = nullptr;
bool g_registered = false;

}  // namespace

// A handle whose window has gone by other means reads as null, so Operate(0) can create a new one.
HWND CAutoplayMonitor::Window() { return plat::IsWindow(g_hwndMonitor) ? g_hwndMonitor : nullptr; }

void CAutoplayMonitor::Operate(int value) {
  if (value == 0 && Window() == nullptr) {
    if (!g_registered) {
      plat::WNDCLASSW wc;
      wc.lpfnWndProc = MonitorProc;
      wc.lpszClassName = kClassName;
      g_registered = plat::RegisterClassW(wc);
    }
    g_hwndMonitor = plat::CreateWindowExW(0, kClassName, L"Insert Media Monitor", WS_DLGFRAME, CW_USEDEFAULT,
                                          CW_USEDEFAULT, 100, 50, nullptr, nullptr, nullptr, nullptr);
    if (g_hwndMonitor != nullptr) plat::BringWindowToTop(g_hwndMonitor);
  } else if (value == 1 && Window() != nullptr) {
    plat::DestroyWindow(g_hwndMonitor);
    g_hwndMonitor = nullptr;
  }
}

LRESULT CAutoplayMonitor::MonitorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DEVICECHANGE && wParam == DBT_DEVICEARRIVAL) {
    plat::SetTimer(hwnd, kArrivalTimer, kArrivalDelayMs, nullptr);
  } else if (msg == WM_TIMER && wParam == kArrivalTimer) {
    // A timer repeats until it is killed; stopping it here gives one press per arrival.
    plat::KillTimer(hwnd, kArrivalTimer);
    if (const HWND focus = plat::GetFocus()) {
      // The mask leaves the high word zero, which is BN_CLICKED, so the parent sees an ordinary
      // button click.
      plat::PostMessageW(plat::GetParent(focus), WM_COMMAND, static_cast<WPARAM>(plat::GetDlgCtrlID(focus) & 0xFFFF),
                         reinterpret_cast<LPARAM>(focus));
    }
  }
  return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
}
