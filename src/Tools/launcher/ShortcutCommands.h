// The commands on shortcuts and the shell's file operations: shortcut, setshortcuticon,
// fixargs, fixquote, shellcopy and shelldelete.
#pragma once

#include "Tools/launcher/ScriptCommandRow.h"

int CmdShortcut(CScriptInterpreter& script, ScriptCall& call);
int CmdSetshortcuticon(CScriptInterpreter& script, ScriptCall& call);
int CmdFixargs(CScriptInterpreter& script, ScriptCall& call);
int CmdFixquote(CScriptInterpreter& script, ScriptCall& call);
int CmdShellcopy(CScriptInterpreter& script, ScriptCall& call);
int CmdShelldelete(CScriptInterpreter& script, ScriptCall& call);
