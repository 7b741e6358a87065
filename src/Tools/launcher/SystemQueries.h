// The queries about the system: quicktime, isadmin, msiproductinstalled and
// msiproductinfo.
//
// isadmin answers "1" for the effective user id 0 and "0" otherwise. The movie layer
// stands for QuickTime: version 7 when it starts. There is no Windows Installer: every
// product is unknown ("0"), and its properties cannot be read (an error).
#pragma once

#include <string>

#include "Tools/launcher/ScriptCommandRow.h"

int QueryQuicktime(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryIsadmin(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryMsiproductinstalled(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryMsiproductinfo(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
