// Handlers for the commands and queries that the launcher lists but does not carry out
// yet: each traces "kob32: <word> is not built yet" and fails (a command gives -1, a
// query an error, which the script sees as "Invalid Assignment").
#pragma once

#include "Tools/launcher/ScriptCommandRow.h"

int CmdNotBuiltYet(CScriptInterpreter& script, ScriptCall& call);
int QueryNotBuiltYet(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
