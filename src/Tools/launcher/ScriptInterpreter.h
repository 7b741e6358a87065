// The script interpreter: runs a script text line by line, expands tokens, finds
// commands, queries and operators in their tables, and keeps the state of the run
// (variables, debug mode, the current line, %returnval, the launcher's own path and
// its end-of-session flags).
//
// Messages for the person running the script are message boxes with no owner and an
// OK button. The pump installed with SetMessagePump runs before every line; a request
// to end (RequestEnd) stops the run before the next line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Tools/launcher/ScriptCommandRow.h"
#include "Tools/launcher/ScriptVariables.h"

class CScriptInterpreter {
 public:
  CScriptInterpreter();

  // Runs the script from its first line to its end, a stop or an end request.
  void RunScript(std::string_view script);
  // Runs one line (the buffer may be rewritten by its command); the command's result,
  // 0 for a blank line or an unknown command.
  int ExecuteLine(std::string& lineBuffer);
  // The expanded token; longer than `limit` when its expansion was cut there.
  std::string ExpandToken(std::string_view raw, std::size_t limit = std::string::npos);
  std::string ExpandName(std::string_view name);
  bool EvalCondition(const ScriptTokens& tokens);
  void SetVariable(std::string_view name, std::string_view value) { m_variables.Set(name, value); }
  const CScriptVariables& Variables() const { return m_variables; }

  // A message box with no owner and an OK button.
  void ShowBox(std::string_view title, std::string_view text);

  // The line last handed to ExecuteLine, for messages.
  const std::string& CurrentLine() const { return m_strCurrentLine; }
  bool DebugMode() const { return m_bDebug; }
  void ToggleDebugMode() { m_bDebug = !m_bDebug; }
  const std::string& ReturnValue() const { return m_strReturnValue; }
  void SetReturnValue(std::string_view value) { m_strReturnValue.assign(value); }

  // The launcher's own path (Windows form) and its folder with the trailing backslash.
  void SetOwnPath(std::string_view ownPath) { m_strOwnPath.assign(ownPath); }
  const std::string& OwnPath() const { return m_strOwnPath; }
  std::string ProgramFolder() const;
  // A path used as given when its second character is ':' or its first is '\';
  // otherwise the program folder is put in front.
  std::string ProgramRelativePath(std::string_view path) const;

  void SetMessagePump(std::function<void()> pump) { m_fnPump = std::move(pump); }
  // Runs the installed pump once (the hidden main window's messages).
  void Pump() const {
    if (m_fnPump) m_fnPump();
  }
  // The launcher's sleep of one wait step; the clock is replaceable for tests.
  void SetSleeper(std::function<void(int ms)> sleeper) { m_fnSleep = std::move(sleeper); }
  void Sleep(int ms) const;
  void RequestEnd() { m_bEndRequested = true; }
  bool EndRequested() const { return m_bEndRequested; }

  // End-of-session state: the intercept flag, the shutdown-started flag and the exit
  // flags of the refused request.
  bool InterceptShutdown() const { return m_bInterceptShutdown; }
  void SetInterceptShutdown(bool on) { m_bInterceptShutdown = on; }
  bool ShutdownStarted() const { return m_bShutdownStarted; }
  void SetShutdownStarted(bool started, unsigned exitFlags);
  unsigned ShutdownExitFlags() const { return m_nShutdownExitFlags; }

 private:
  void WriteDebugLine(const ScriptCommandRow<ScriptCommandHandler>& row, const ScriptTokens& tokens);

  CScriptVariables m_variables;
  bool m_bDebug = false;
  std::string m_strCurrentLine;
  std::string m_strReturnValue;
  std::string m_strOwnPath;
  std::function<void()> m_fnPump;
  std::function<void(int)> m_fnSleep;
  bool m_bEndRequested = false;
  bool m_bInterceptShutdown = false;
  bool m_bShutdownStarted = false;
  unsigned m_nShutdownExitFlags = 0;
};
