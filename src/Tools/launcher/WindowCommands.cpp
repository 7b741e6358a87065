/*
 * Carries out the commands that act on windows, show messages or wait. Window handles travel
 * through the script as text and are turned back by HandleFromText, and destroywindow and
 * postmessage check that the window still exists before using it. Most handlers answer 0 for
 * success and -1 for failure.
 */
#include "Tools/launcher/WindowCommands.h"

#include "Tools/launcher/AutoplayMonitor.h"
#include "Tools/launcher/LauncherTrace.h"
#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"
#include "Tools/launcher/WindowHandles.h"
#include "Tools/launcher/WindowQueries.h"
#include "platform/core/MessageBox.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr int kSleepStepMs = 100;

}  // namespace

int CmdAutoplay(CScriptInterpreter&, ScriptCall& call) {
  CAutoplayMonitor::Operate(static_cast<int>(ReadScriptLong(call[1])));
  return 0;
}

int CmdDeletemenu(CScriptInterpreter&, ScriptCall& call) {
  // A first token that reads as 0 counts as nothing to delete and succeeds.
  if (ReadScriptLong(call[1]) == 0) return 0;
  LauncherTrace("deletemenu: the launcher's windows have no menus");
  return -1;
}

int CmdDestroywindow(CScriptInterpreter&, ScriptCall& call) {
  const HWND window = HandleFromText(call[1]);
  if (window == nullptr || !plat::IsWindow(window)) return -1;
  return plat::DestroyWindow(window) ? 0 : -1;
}

int CmdMessage(CScriptInterpreter&, ScriptCall& call) {
  ShowScriptMessage(call.Tokens());
  return 0;
}

int CmdPostmessage(CScriptInterpreter&, ScriptCall& call) {
  // WM_CLOSE is the one message known by name; other texts are read as decimal numbers, and a text
  // without a number gives 0.
  const UINT message = EqualsIgnoringCase(call[2], "WM_CLOSE") ? WM_CLOSE : static_cast<UINT>(ReadScriptLong(call[2]));
  const HWND window = HandleFromText(call[1]);
  if (window == nullptr || !plat::IsWindow(window)) return -1;
  return plat::PostMessageW(window, message, static_cast<WPARAM>(ReadScriptLong(call[3])),
                            static_cast<LPARAM>(ReadScriptLong(call[4])))
             ? 0
             : -1;
}

int CmdSetfocus(CScriptInterpreter&, ScriptCall& call) {
  const HWND window = HandleFromText(call[1]);
  // No window is not a failure here, unlike in CmdDestroywindow and CmdPostmessage.
  if (window == nullptr) return 0;
  return plat::SetForegroundWindow(window) ? 0 : -1;
}

int CmdSleep(CScriptInterpreter& script, ScriptCall& call) {
  plat::SetCursor(plat::LoadCursorW(nullptr, IDC_WAIT));
  const long ms = ReadScriptLong(call[1]);
  // Waits in short steps so that messages are handled and a request to end is noticed between
  // them. The time is rounded up to whole steps: 250 runs with 250, 150 and 50 left, which makes
  // three steps of 100. Zero or a negative time does not wait at all.
  for (long left = ms; left > 0; left -= kSleepStepMs) {
    script.Pump();
    if (script.EndRequested()) break;
    script.Sleep(kSleepStepMs);
  }
  // Reached after a break too, so the wait cursor does not remain when the script is ended early.
  plat::SetCursor(plat::LoadCursorW(nullptr, IDC_ARROW));
  return 0;
}

int CmdRunonce(CScriptInterpreter&, ScriptCall&) {
  plat::MessageBox(nullptr, L"Not Implemented", L"", MB_OK);
  return 0;
}
