// The commands that steer the run: set, goto, stop, return and debug.
#pragma once

#include "Tools/launcher/ScriptCommandRow.h"

int SetCommand(CScriptInterpreter& script, ScriptCall& call);
int CmdGoto(CScriptInterpreter& script, ScriptCall& call);
int CmdStop(CScriptInterpreter& script, ScriptCall& call);
int CmdReturn(CScriptInterpreter& script, ScriptCall& call);
int CmdDebug(CScriptInterpreter& script, ScriptCall& call);
