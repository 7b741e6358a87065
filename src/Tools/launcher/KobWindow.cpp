/*
 * Lets end-of-session requests reach the running script through a window of its own. The
 * constructor publishes the script in a file-wide pointer, then creates the window and the signal
 * object bound to it. Pump hands on a pending signal and dispatches the window's messages, and the
 * window procedure turns them into calls on the script. As the pointer is shared, only one such
 * window may exist at a time.
 */
#include "Tools/launcher/KobWindow.h"

#include "Tools/launcher/ScriptInterpreter.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr const wchar_t* kClassName = L"kobClass";
// The script whose session the window answers for (one per run).
CScriptInterpreter* g_pScript = nullptr;

}  // namespace

CKobWindow::CKobWindow(CScriptInterpreter& script) {
  // Set before the window is created, because creation already sends messages to the window
  // procedure.
  g_pScript = &script;
  plat::WNDCLASSW wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = KobWndProc;
  wc.hCursor = plat::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  m_bRegistered = plat::RegisterClassW(wc);
  m_hwnd = plat::CreateWindowExW(0, kClassName, L"KOB", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
  if (m_hwnd != nullptr) m_pSignal = std::make_unique<plat::CSessionEndSignal>(m_hwnd);
}

CKobWindow::~CKobWindow() {
  // The signal object was built on the window's handle, so it goes before the window does.
  m_pSignal.reset();
  if (m_hwnd != nullptr) plat::DestroyWindow(m_hwnd);
  if (m_bRegistered) plat::UnregisterClassW(kClassName);
  g_pScript = nullptr;
}

void CKobWindow::Pump() {
  if (m_hwnd == nullptr) return;
  if (m_pSignal) m_pSignal->Deliver();
  plat::MSG msg;
  while (plat::PeekMessageW(&msg, m_hwnd, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit message is posted again for an outer loop to find. The loop must end here, or it
      // would keep fetching the message it has just posted.
      plat::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    plat::TranslateMessage(&msg);
    plat::DispatchMessageW(&msg);
  }
}

LRESULT CKobWindow::KobWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_pScript != nullptr && msg == WM_QUERYENDSESSION) {
    if (!g_pScript->InterceptShutdown()) return TRUE;
    g_pScript->SetShutdownStarted(true, static_cast<unsigned>(lParam) & 0xFu);
    return FALSE;
  }
  // A false wParam means the session is not ending after all; that case gets the default handling.
  if (g_pScript != nullptr && msg == WM_ENDSESSION && wParam != FALSE) {
    g_pScript->RequestEnd();
    return 0;
  }
  return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
}
