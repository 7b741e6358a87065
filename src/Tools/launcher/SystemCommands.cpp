/*
 * Carries out the commands that concern the session, the display and the launcher's own removal.
 * Shutdown state is kept in the interpreter: one command turns interception on, another turns it
 * off and takes up a shutdown that has already started. File removals are only recorded here and
 * happen when the run ends.
 */
#include "Tools/launcher/SystemCommands.h"

#include "Tools/launcher/DisplayModes.h"
#include "Tools/launcher/LauncherTrace.h"
#include "Tools/launcher/MutexHolder.h"
#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"
#include "Tools/launcher/SelfRemoval.h"
#include "platform/controls/StaticControl.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr unsigned EWX_SHUTDOWN = 0x00000001;

}  // namespace

bool ExitWindowsEx(unsigned flags) {
  LauncherTrace("the session is not ended here (exit flags " + std::to_string(flags) + ")");
  return false;
}

int CmdReboot(CScriptInterpreter&, ScriptCall& call) {
  ExitWindowsEx(EWX_SHUTDOWN);
  // The text is cleared and -1 returned whatever the exit request answers, so the refusal does not
  // change the outcome of the command.
  call.SetText("");
  return -1;
}

int CmdContinueshutdown(CScriptInterpreter& script, ScriptCall& call) {
  // Interception is switched off even when no shutdown is waiting; in that case the script simply
  // continues.
  script.SetInterceptShutdown(false);
  if (!script.ShutdownStarted()) return 0;
  ExitWindowsEx(script.ShutdownExitFlags());
  call.SetText("");
  return -1;
}

int CmdInterceptshutdown(CScriptInterpreter& script, ScriptCall&) {
  script.SetInterceptShutdown(true);
  return 0;
}

int CmdSetmutex(CScriptInterpreter&, ScriptCall& call) {
  if (call.Count() < 2) return 1;
  CMutexHolder::Hold(call[1]);
  return 0;
}

int CmdDde(CScriptInterpreter&, ScriptCall& call) {
  plat::RegisterStaticControlClass();
  const std::wstring service = ToWideText(call[1]);
  // A captioned window titled with the service name exists only for the length of this call. The
  // result is -2 whether or not it could be created.
  const HWND window = plat::CreateWindowExW(0, L"STATIC", service.c_str(), WS_CAPTION, 200, 100, 200, 100, nullptr,
                                            nullptr, nullptr, nullptr);
  LauncherTrace("dde: DDE is not available here, so the service " + call[1] + " does not answer");
  if (window != nullptr) plat::DestroyWindow(window);
  return -2;
}

int CmdVideo(CScriptInterpreter&, ScriptCall& call) {
  // The outcome of the mode change is not passed on, so an unknown mode name does not fail the
  // command.
  SetDisplayModeByName(PlatformDisplayModes(), call[1]);
  return 0;
}

int CmdDelfileonreboot(CScriptInterpreter&, ScriptCall& call) {
  if (call[1].empty()) return -1;
  RecordRemovalAtEnd(call[1], false);
  return 0;
}

int CmdDelfilewithbat(CScriptInterpreter& script, ScriptCall& call) {
  // Without a path the launcher's own file is recorded, which makes the command equal to delself.
  // The true also asks for the folder to go once it is empty.
  RecordRemovalAtEnd(call[1].empty() ? script.OwnPath() : call[1], true);
  return 0;
}

int CmdDelself(CScriptInterpreter& script, ScriptCall&) {
  RecordRemovalAtEnd(script.OwnPath(), true);
  return 0;
}
