// The commands that write settings: registry, registryHKU, registryHKCU and inifile.
#pragma once

#include "Tools/launcher/ScriptCommandRow.h"

int CmdRegistry(CScriptInterpreter& script, ScriptCall& call);
int CmdRegistryHKU(CScriptInterpreter& script, ScriptCall& call);
int CmdRegistryHKCU(CScriptInterpreter& script, ScriptCall& call);
int CmdInifile(CScriptInterpreter& script, ScriptCall& call);
