// The commands that write settings: registry, registryHKU, registryHKCU and inifile.
#pragma once

#include "Tools/launcher/ScriptCommandRow.h"
#include "platform/core/Registry.h"

// The root a registry number names (the registry command's sixth token, the registry
// query's fourth): 0 classes, 1 current user, 3 users, 4 performance data, 5 current
// configuration, 6 dynamic data; any other number the local machine.
HKEY RegistryRootByNumber(long number);

int CmdRegistry(CScriptInterpreter& script, ScriptCall& call);
int CmdRegistryHKU(CScriptInterpreter& script, ScriptCall& call);
int CmdRegistryHKCU(CScriptInterpreter& script, ScriptCall& call);
int CmdInifile(CScriptInterpreter& script, ScriptCall& call);
