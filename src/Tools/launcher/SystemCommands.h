// The commands on the session, the display and the installation: reboot,
// continueshutdown, interceptshutdown, setmutex, dde, video, delfileonreboot,
// delfilewithbat and delself.
//
// What the desktop session offers here: the session is never ended by a script (the
// request is refused and traced, and the script still ends as asked); DDE does not
// exist (a conversation never connects); the display mode never changes.
#pragma once

#include "Tools/launcher/ScriptCommandRow.h"

// The system's session-end request: refused on this platform, with a trace.
bool ExitWindowsEx(unsigned flags);

int CmdReboot(CScriptInterpreter& script, ScriptCall& call);
int CmdContinueshutdown(CScriptInterpreter& script, ScriptCall& call);
int CmdInterceptshutdown(CScriptInterpreter& script, ScriptCall& call);
int CmdSetmutex(CScriptInterpreter& script, ScriptCall& call);
int CmdDde(CScriptInterpreter& script, ScriptCall& call);
int CmdVideo(CScriptInterpreter& script, ScriptCall& call);
int CmdDelfileonreboot(CScriptInterpreter& script, ScriptCall& call);
int CmdDelfilewithbat(CScriptInterpreter& script, ScriptCall& call);
int CmdDelself(CScriptInterpreter& script, ScriptCall& call);
