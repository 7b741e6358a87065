// The queries that read files, folders, the registry, INI files, shortcuts and named
// mutexes: alias, findfile, inifile, locate, readfile, registry, shortname, tempfile,
// shortcutpath and mutexexists. Every path reaches the host through the path mapping.
#pragma once

#include <string>

#include "Tools/launcher/ScriptCommandRow.h"

int QueryAlias(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryFindfile(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryInifile(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryLocate(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryReadfile(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryRegistry(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryShortname(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryTempfile(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryShortcutpath(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryMutexexists(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
