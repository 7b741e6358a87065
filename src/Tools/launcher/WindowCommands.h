// The commands on windows and the user: autoplay, deletemenu, destroywindow, message,
// postmessage, setfocus, sleep and runonce. Only the launcher's own windows can be
// reached; a handle of no window does nothing.
#pragma once

#include "Tools/launcher/ScriptCommandRow.h"

int CmdAutoplay(CScriptInterpreter& script, ScriptCall& call);
int CmdDeletemenu(CScriptInterpreter& script, ScriptCall& call);
int CmdDestroywindow(CScriptInterpreter& script, ScriptCall& call);
int CmdMessage(CScriptInterpreter& script, ScriptCall& call);
int CmdPostmessage(CScriptInterpreter& script, ScriptCall& call);
int CmdSetfocus(CScriptInterpreter& script, ScriptCall& call);
int CmdSleep(CScriptInterpreter& script, ScriptCall& call);
int CmdRunonce(CScriptInterpreter& script, ScriptCall& call);
