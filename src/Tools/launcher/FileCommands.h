// The commands that change files and folders: attrib, copy, copysp, delete, mkdir,
// rename, rmdir, setcurrentdir and writefile. None shows a message; copy and copysp
// give -1 when they fail, the others 0.
#pragma once

#include "Tools/launcher/ScriptCommandRow.h"

int CmdAttrib(CScriptInterpreter& script, ScriptCall& call);
int CmdCopy(CScriptInterpreter& script, ScriptCall& call);
int CmdCopysp(CScriptInterpreter& script, ScriptCall& call);
int CmdDelete(CScriptInterpreter& script, ScriptCall& call);
int CmdMkdir(CScriptInterpreter& script, ScriptCall& call);
int CmdRename(CScriptInterpreter& script, ScriptCall& call);
int CmdRmdir(CScriptInterpreter& script, ScriptCall& call);
int CmdSetcurrentdir(CScriptInterpreter& script, ScriptCall& call);
int CmdWritefile(CScriptInterpreter& script, ScriptCall& call);
