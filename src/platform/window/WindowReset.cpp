/*
 * Returns the shared window system to an empty state: it destroys the top-level windows first,
 * while their procedures can still run normally, then clears the remaining state.
 */
#include "platform/window/WindowReset.h"

#include "platform/window/CaretApi.h"
#include "platform/window/InputRouting.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace plat {

void ResetWindowSystem() {
  WindowSystem& sys = WindowSystem::Get();
  SetWindowProcHook({});
  while (!sys.m_topLevel.empty()) {
    const HWND h = sys.m_topLevel.front();
    // A refused window stays listed, so going on would loop forever.
    if (!DestroyWindow(h)) break;
  }
  ResetCaret();
  sys.m_timers.clear();
  sys.m_queue.Clear();
  sys.m_capture = nullptr;
  sys.m_focus = nullptr;
  sys.m_active = nullptr;
  sys.m_cursor = nullptr;
  sys.m_cursorPos = POINT{};
  ResetInputState();
  SetMessageClock({});
}

}  // namespace plat
