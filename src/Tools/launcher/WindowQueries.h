// The queries about windows: createwindow, findwindow, findwindowwhile, getcaps,
// getfocus, getmenu, getsubmenu, getwindow, findwindowbytitle and message.
//
// The window table is the launcher's own: only its windows can be found. Its windows
// have no menu bars, so getmenu and getsubmenu give "0".
#pragma once

#include <string>

#include "Tools/launcher/ScriptCommandRow.h"

// The launcher's dialog resources (the "Please wait..." box, 105); registered once.
void RegisterLauncherResources();

int QueryCreatewindow(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryFindwindow(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryFindwindowwhile(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryGetcaps(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryGetfocus(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryGetmenu(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryGetsubmenu(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryGetwindow(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryFindwindowbytitle(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryMessage(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);

// The message box of the message command and query: no owner, the style read as a
// decimal number (0 when missing), MB_SETFOREGROUND added; the button pressed.
int ShowScriptMessage(const ScriptTokens& tokens);
