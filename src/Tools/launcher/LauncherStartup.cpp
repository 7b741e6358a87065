/*
 * Takes one launcher run from its command line to the final clean-up. A box request is answered at
 * once; otherwise the script text is loaded and either dumped to a file or run. While it runs, the
 * interpreter calls back into the window's pump. Mutexes are released and removals carried out
 * only after a script has run, and every path returns 0.
 */
#include "Tools/launcher/LauncherStartup.h"

#include "Tools/launcher/EmbeddedScript.h"
#include "Tools/launcher/KobWindow.h"
#include "Tools/launcher/LauncherCommandLine.h"
#include "Tools/launcher/LauncherFiles.h"
#include "Tools/launcher/MutexHolder.h"
#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/SelfRemoval.h"

namespace {

constexpr std::size_t kMaxScript = 65534;
constexpr const char* kDumpFile = "kob32$$$.cfg";

}  // namespace

std::string LoadEmbeddedScript(std::string_view ownPath) {
  std::string tail;
  // A program file shorter than the block counts as having no embedded script.
  if (!ReadFileEnd(ownPath, kEmbeddedScriptBlock, tail)) return {};
  return ExtractEmbeddedScript(tail);
}

int RunLauncher(std::string_view commandLine, std::string_view ownPath) {
  CScriptInterpreter script;
  script.SetOwnPath(ownPath);
  const LauncherCommandLine request = ParseLauncherCommandLine(commandLine);
  if (request.action == LauncherCommandLine::Action::Box) {
    script.ShowBox("Version Info", VersionOrHelpText(request.boxSwitch));
    return 0;
  }
  // An embedded script comes first; a script named on the command line is read only when there is
  // none.
  std::string text = LoadEmbeddedScript(ownPath);
  if (text.empty()) {
    const std::string path = ScriptPathFor(ownPath, request.scriptName);
    // The result can be ignored because a failed read leaves the text empty, which is tested
    // below.
    ReadFileStart(path, kMaxScript, text);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    if (text.empty()) {
      script.ShowBox("Error", "Unable to read script: " + path);
      return 0;
    }
  }
  if (request.action == LauncherCommandLine::Action::Dump) {
    WriteFileBytes(kDumpFile, text);
    return 0;
  }
  {
    // The block ends the window's life before the clean-up that follows.
    CKobWindow window(script);
    script.SetMessagePump([&window] { window.Pump(); });
    script.RunScript(text);
    // The pump holds a reference to the window, so it is taken away while the window still exists;
    // the interpreter outlives it.
    script.SetMessagePump({});
  }
  CMutexHolder::Release();
  CarryOutRemovals();
  return 0;
}
