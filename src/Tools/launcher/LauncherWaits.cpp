/*
 * Runs the script's own pump first, then drains the remaining messages without waiting.
 */
#include "Tools/launcher/LauncherWaits.h"

#include "Tools/launcher/ScriptInterpreter.h"
#include "platform/window/MessageApi.h"

void PumpAllWindows(const CScriptInterpreter& script) {
  script.Pump();
  plat::MSG msg;
  while (plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessageW has already removed WM_QUIT, so it is posted again for an outer loop.
    if (msg.message == WM_QUIT) {
      plat::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    plat::TranslateMessage(&msg);
    plat::DispatchMessageW(&msg);
  }
}
