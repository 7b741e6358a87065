/*
 * Creates and repairs shortcut files and passes copying and deleting on to the shell. The
 * repairing commands load the link, change it in memory and save it under the same name, so
 * nothing reaches the disk without the Save. The shortcut commands return 0 even when they did
 * nothing, while shellcopy and shelldelete report a failure as -1.
 */
#include "Tools/launcher/ShortcutCommands.h"

#include <vector>

#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/shell/ShellFileOperation.h"
#include "platform/shell/ShellLink.h"

namespace {

// Loads the shortcut the token names; false for an empty name or a file that cannot be
// loaded, and the command then does nothing.
bool LoadShortcut(const std::string& name, plat::CShellLink& link) {
  return !name.empty() && link.Load(ToWideText(name));
}

// The text between a pair of double quotes around it, when it is longer than 4 characters.
bool Unquote(std::wstring& text) {
  // The length test comes first and also keeps front and back away from an empty text. A quoted
  // "C:" has 4 characters and stays as it is, while a quoted "C:\a" has 6 and loses its quotes.
  if (text.size() <= 4 || text.front() != L'"' || text.back() != L'"') return false;
  text = text.substr(1, text.size() - 2);
  return true;
}

}  // namespace

int CmdShortcut(CScriptInterpreter&, ScriptCall& call) {
  const std::string& target = call[2];
  if (target.empty()) return 0;
  plat::CShellLink link;
  link.SetPath(ToWideText(target));
  const auto slash = target.rfind('\\');
  if (slash != std::string::npos) link.SetWorkingDirectory(ToWideText(target.substr(0, slash + 1)));
  if (!call[3].empty()) link.SetIconLocation(ToWideText(call[3]), 0);
  if (!call[4].empty()) link.SetDescription(ToWideText(call[4]));
  if (!call[5].empty()) link.SetArguments(ToWideText(call[5]));
  link.Save(ToWideText(call[1]));
  return 0;
}

int CmdSetshortcuticon(CScriptInterpreter&, ScriptCall& call) {
  plat::CShellLink link;
  if (!LoadShortcut(call[1], link)) return 0;
  if (!call[2].empty()) link.SetIconLocation(ToWideText(call[2]), 0);
  link.Save(ToWideText(call[1]));
  return 0;
}

int CmdFixargs(CScriptInterpreter&, ScriptCall& call) {
  plat::CShellLink link;
  if (!LoadShortcut(call[1], link)) return 0;
  const std::wstring arguments = link.GetArguments();
  const auto colon = arguments.find(L':');
  // Nothing is moved when the arguments already begin with a drive letter or contain no colon. A
  // colon in first place has no letter before it, and colon - 1 would wrap around below.
  if (arguments.empty() || (arguments.size() > 1 && arguments[1] == L':') || colon == std::wstring::npos ||
      colon == 0) {
    return 0;
  }
  // Moves the part of the path that ended up in the arguments back to the path. With path
  // C:\Program and arguments Files\a.exe D:\x, the colon is at 13 and start is 12, so the first 12
  // characters join the path after a blank and D:\x remains as the arguments.
  const std::size_t start = colon - 1;
  link.SetPath(link.GetPath() + L" " + arguments.substr(0, start));
  link.SetArguments(arguments.substr(start));
  link.Save(ToWideText(call[1]));
  return 0;
}

int CmdFixquote(CScriptInterpreter&, ScriptCall& call) {
  plat::CShellLink link;
  if (!LoadShortcut(call[1], link)) return 0;
  std::wstring path = link.GetPath();
  // Path and folder are repaired independently, and the file is rewritten only after a change.
  if (Unquote(path)) {
    link.SetPath(path);
    link.Save(ToWideText(call[1]));
  }
  std::wstring folder = link.GetWorkingDirectory();
  if (Unquote(folder)) {
    link.SetWorkingDirectory(folder);
    link.Save(ToWideText(call[1]));
  }
  return 0;
}

int CmdShellcopy(CScriptInterpreter&, ScriptCall& call) {
  if (call.Count() != 3) return -1;
  return plat::ShellCopy(ToWideText(call[1]), ToWideText(call[2])) ? 0 : -1;
}

int CmdShelldelete(CScriptInterpreter&, ScriptCall& call) {
  std::vector<std::wstring> paths;
  // Token 0 is the command word, so the paths start at 1. They go to the shell together in one
  // call, which gives one result for all of them.
  for (int i = 1; i < call.Count(); ++i) paths.push_back(ToWideText(call[i]));
  if (paths.empty()) return -1;
  return plat::ShellDelete(paths) ? 0 : -1;
}
