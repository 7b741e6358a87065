/*
 * Turns script tokens into a Windows command text, splits that into an argument vector and starts
 * the program in host form. The start paths meet in StartCommandText, except for documents, which
 * ShellOpen hands to ShellExecute. The child commands and appreturn then stay in WaitForProgram,
 * which keeps the launcher's windows alive, while run, shell, rawshell and uninstall return once
 * the start is made.
 */
#include "Tools/launcher/ProcessCommands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "Tools/launcher/LauncherTrace.h"
#include "Tools/launcher/LauncherWaits.h"
#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/core/PathMap.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/shell/ShellExecute.h"
#include "platform/window/WinUser.h"

namespace {

constexpr DWORD kWaitStepMs = 100;
constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Keeps the trailing backslash: "C:\KOB\a.exe" gives "C:\KOB\". A path without a backslash gives
// an empty text, which StartCommandText takes as the current folder.
std::string FolderOf(std::string_view path) {
  const auto slash = path.rfind('\\');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool IsHostFolder(const std::string& host) {
  struct stat st {};
  return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The program of a command line in host form: a path through the path mapping; a bare
// name from the current folder when it is there, else searched on PATH.
std::string HostProgram(const std::wstring& program) {
  if (program.find_first_of(L"\\:/") != std::wstring::npos) return plat::ToHostPath(program);
  const std::string name = plat::ToUtf8(program);
  // The "./" turns the name into a path, since a name without a slash would be searched on PATH
  // instead of being taken from the current folder.
  if (::access(name.c_str(), X_OK) == 0) return "./" + name;
  return name;
}

void TraceShow(std::string_view command, int show) {
  if (show != SW_SHOWNORMAL) {
    LauncherTrace(std::string(command) + ": the show command " + std::to_string(show) + " has no effect here");
  }
}

int RunChildProcess(CScriptInterpreter& script, ScriptCall& call, int show) {
  const std::string text = BuildCommandText(LaunchProgramPath(script, call[1]), call[2]);
  TraceShow(call[0], show);
  plat::CChildProcess child;
  if (!StartCommandText(text, FolderOf(text), child)) return -1;
  // The outcome of the wait is ignored: the command succeeds once the program has started,
  // whatever its exit code and even when an end request cuts the wait short.
  WaitForProgram(script, child);
  return 0;
}

// An empty verb counts as "open". Executables are started directly with their parameters, and
// other files go to the platform's shell to find their program.
int ShellOpen(std::string_view verb, const std::string& file, const std::string& parameters, std::string folder) {
  if (!verb.empty() && !EqualsIgnoringCase(verb, "open")) {
    LauncherTrace("shell: the verb \"" + std::string(verb) + "\" is not available here");
    return -1;
  }
  if (folder.empty()) folder = FolderOf(file);
  if (plat::IsExecutableFile(ToWideText(file))) {
    plat::CChildProcess child;
    return StartCommandText(BuildCommandText(file, parameters), folder, child) ? 0 : -1;
  }
  const INT_PTR done = plat::ShellExecute(nullptr, L"open", ToWideText(file), ToWideText(parameters),
                                          ToWideText(folder), SW_SHOWNORMAL);
  // ShellExecute reports success by a value above 32; 32 and below are error codes.
  return done > 32 ? 0 : -1;
}

}  // namespace

// With the own path "C:\KOB\kob32.exe", "D:\a.exe" stays as it is, "\bin\a.exe" becomes
// "C:\bin\a.exe" and "a.exe" becomes "C:\KOB\a.exe". The second case takes the first two
// characters of the own path, so that path must begin with a drive.
std::string LaunchProgramPath(const CScriptInterpreter& script, std::string_view token) {
  if (token.size() > 1 && token[1] == ':') return std::string(token);
  if (!token.empty() && token[0] == '\\') return script.OwnPath().substr(0, 2) + std::string(token);
  return script.ProgramFolder() + std::string(token);
}

std::string BuildCommandText(std::string_view programPath, std::string_view parameters) {
  // The quotes keep a path with blanks in one piece when the text is split again. The parameters
  // are added as they are, so blanks in them separate arguments unless the script supplies its own
  // quotes.
  std::string text = programPath.find(' ') != std::string_view::npos
                         ? "\"" + std::string(programPath) + "\""
                         : std::string(programPath);
  if (!parameters.empty()) text += " " + std::string(parameters);
  return text;
}

bool StartCommandText(std::string_view commandText, std::string_view folder, plat::CChildProcess& child) {
  const std::vector<std::wstring> words = plat::SplitCommandLine(ToWideText(commandText));
  if (words.empty()) return false;
  std::vector<std::string> arguments;
  // Only the first word is turned into a host program; the later words are passed on as UTF-8
  // without path mapping, so a Windows path among them reaches the program unchanged.
  arguments.push_back(HostProgram(words[0]));
  if (arguments[0].empty()) return false;
  for (std::size_t i = 1; i < words.size(); ++i) arguments.push_back(plat::ToUtf8(words[i]));
  std::string hostFolder = folder.empty() ? std::string() : plat::ToHostPath(ToWideText(folder));
  // A folder that does not exist on the host is dropped rather than failing the start.
  if (!IsHostFolder(hostFolder)) hostFolder.clear();
  if (!child.Start(arguments, hostFolder)) {
    LauncherTrace("could not start " + std::string(commandText));
    return false;
  }
  return true;
}

bool WaitForProgram(const CScriptInterpreter& script, plat::CChildProcess& child) {
  for (;;) {
    // The messages come first because handling one may request the end; the check that follows
    // sees the request before another wait step of up to 100 ms begins.
    PumpAllWindows(script);
    if (script.EndRequested()) return false;
    if (child.WaitFor(kWaitStepMs)) return true;
  }
}

int CmdChild(CScriptInterpreter& script, ScriptCall& call) { return RunChildProcess(script, call, SW_SHOWNORMAL); }

int CmdChildmax(CScriptInterpreter& script, ScriptCall& call) {
  return RunChildProcess(script, call, SW_SHOWMAXIMIZED);
}

int CmdRun(CScriptInterpreter& script, ScriptCall& call) {
  // The show value serves the trace alone and does not reach the started program.
  int show = SW_SHOWNORMAL;
  if (EqualsIgnoringCase(call[3], "SHOWMINIMIZED")) show = SW_SHOWMINIMIZED;
  if (EqualsIgnoringCase(call[3], "SHOWMAXIMIZED")) show = SW_SHOWMAXIMIZED;
  TraceShow(call[0], show);
  const std::string program = LaunchProgramPath(script, call[1]);
  plat::CChildProcess child;
  return StartCommandText(BuildCommandText(program, call[2]), FolderOf(program), child) ? 0 : -1;
}

int CmdShell(CScriptInterpreter& script, ScriptCall& call) {
  // The empty folder makes ShellOpen use the folder of the file itself.
  return ShellOpen("open", LaunchProgramPath(script, call[1]), call[2], {});
}

int CmdRawshell(CScriptInterpreter&, ScriptCall& call) { return ShellOpen(call[1], call[2], call[3], call[4]); }

int CmdUninstall(CScriptInterpreter&, ScriptCall& call) {
  HKEY key = nullptr;
  std::wstring command;
  // The registry value is already a full command line, so it is neither placed in the launcher's
  // folder nor quoted again. A missing key and an unreadable value both leave the command empty,
  // which fails below.
  if (plat::RegOpenKeyEx(HKEY_LOCAL_MACHINE, ToWideText(kUninstallKey + call[1]), &key) == ERROR_SUCCESS) {
    if (plat::RegGetString(key, L"UninstallString", command) != ERROR_SUCCESS) command.clear();
    plat::RegCloseKey(key);
  }
  if (command.empty()) return -1;
  plat::CChildProcess child;
  return StartCommandText(ToScriptText(command), {}, child) ? 0 : -1;
}

// Token 1 is a whole command text, parameters included, and a bare name is not placed in the
// launcher's folder. The query itself never fails: the result is "0" without a program, "-1" when
// the start fails or the wait is cut short, else the exit code.
int QueryAppreturn(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result) {
  if (!tokens.Has(1)) {
    result = "0";
    return 0;
  }
  plat::CChildProcess child;
  if (!StartCommandText(tokens[1], {}, child) || !WaitForProgram(script, child)) {
    result = "-1";
    return 0;
  }
  result = std::to_string(child.ExitCode());
  return 0;
}
