/*
 * Builds a black cover window and keeps it just under the foreground window. Create makes the
 * owner popup and then the cover; from there CoverProc does the work, with a timer started in
 * WM_CREATE that has KeepBeneathForeground correct the z-order every 250 ms. The cover's handle is
 * not stored here: the owner is found again through the window itself when it is destroyed.
 */
#include "Tools/launcher/DesktopCover.h"

#include "platform/controls/StaticControl.h"
#include "platform/draw/Gdi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr const wchar_t* kClassName = L"DESKTOPCOVER";
constexpr UINT_PTR kPlaceTimer = 100;
constexpr UINT kPlaceIntervalMs = 250;

}  // namespace

HWND CDesktopCover::Create() {
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = CoverProc;
  wc.hbrBackground = plat::CreateSolidBrush(RGB(0, 0, 0));
  wc.lpszClassName = kClassName;
  plat::RegisterClassW(wc);
  plat::RegisterStaticControlClass();
  const HWND owner = plat::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 100, 100, 100, nullptr, nullptr,
                                           nullptr, nullptr);
  return plat::CreateWindowExW(WS_EX_TOPMOST, kClassName, L"Desktop Coverup", WS_POPUP | WS_VISIBLE, 0, 0,
                               plat::GetSystemMetrics(SM_CXSCREEN), plat::GetSystemMetrics(SM_CYSCREEN), owner,
                               nullptr, nullptr, nullptr);
}

void CDesktopCover::KeepBeneathForeground(HWND cover) {
  const HWND front = plat::GetForegroundWindow();
  // Nothing to do without a foreground window, when the cover itself is in front (it cannot be
  // placed beneath itself), or when it is already the next window down.
  if (front == nullptr || front == cover || plat::GetWindow(front, GW_HWNDNEXT) == cover) return;
  constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  // Beneath a window that is not topmost the cover leaves the topmost band, as the
  // platform's z-order rule has it.
  if ((plat::GetWindowLongPtrW(front, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) {
    plat::SetWindowPos(cover, HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
  }
  plat::SetWindowPos(cover, front, 0, 0, 0, 0, kFlags);
}

LRESULT CDesktopCover::CoverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      plat::SetCursor(plat::LoadCursorW(nullptr, IDC_ARROW));
      plat::SetTimer(hwnd, kPlaceTimer, kPlaceIntervalMs, nullptr);
      return 0;
    case WM_DESTROY:
      // Posted, not sent, so the owner closes after the cover's own destruction has run its
      // course.
      if (const HWND owner = plat::GetWindow(hwnd, GW_OWNER)) plat::PostMessageW(owner, WM_CLOSE, 0, 0);
      plat::KillTimer(hwnd, kPlaceTimer);
      return 0;
    case WM_ACTIVATE:
      // Takes the timer's path at once, so an activated cover does not stay in front until the
      // next tick.
      plat::PostMessageW(hwnd, WM_TIMER, kPlaceTimer, 0);
      break;
    case WM_DISPLAYCHANGE:
      // The message carries the new width in the low word and the height in the high word.
      plat::SetWindowPos(hwnd, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case WM_TIMER:
      KeepBeneathForeground(hwnd);
      return 0;
    default:
      break;
  }
  return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
}
