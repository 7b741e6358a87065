// Starting programs and documents: child, childmax, run, shell, rawshell and uninstall,
// and the appreturn query.
//
// A command text is built as a Windows command line, then split by the platform's
// command-line rules into an argument vector; its first argument (a Windows path, or a
// bare name looked up in the current folder and then on PATH) is started directly. No
// text passes through a command interpreter, so ';', '|' or "$(...)" in a value are
// plain characters of an argument. Show commands have no meaning here: they are traced.
#pragma once

#include <string>
#include <string_view>

#include "Tools/launcher/ScriptCommandRow.h"
#include "platform/shell/ChildProcess.h"

// The program path of child, childmax, run and shell: used as given when its second
// character is ':'; a leading '\' gets the launcher's drive; anything else is in the
// launcher's folder.
std::string LaunchProgramPath(const CScriptInterpreter& script, std::string_view token);
// The program path, in double quotes when it holds a blank, then a blank and the
// parameters when there are any.
std::string BuildCommandText(std::string_view programPath, std::string_view parameters);
// Starts a command text in a Windows folder (the current folder when it is empty or no
// folder); false when nothing started.
bool StartCommandText(std::string_view commandText, std::string_view folder, plat::CChildProcess& child);
// Waits for the program's end, checking every 100 ms and handling the messages of every
// launcher window meanwhile. A request to end the launcher stops the wait (the program
// keeps running). True when the program ended.
bool WaitForProgram(const CScriptInterpreter& script, plat::CChildProcess& child);

int CmdChild(CScriptInterpreter& script, ScriptCall& call);
int CmdChildmax(CScriptInterpreter& script, ScriptCall& call);
int CmdRun(CScriptInterpreter& script, ScriptCall& call);
int CmdShell(CScriptInterpreter& script, ScriptCall& call);
int CmdRawshell(CScriptInterpreter& script, ScriptCall& call);
int CmdUninstall(CScriptInterpreter& script, ScriptCall& call);

int QueryAppreturn(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
