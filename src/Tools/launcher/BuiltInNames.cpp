/*
 * Resolves a built-in name by comparing a lower-cased copy with a fixed list. Values come from the
 * interpreter, the platform's folders, the environment or constants, and are worked out on each
 * call, so a changed return value shows at the next expansion.
 */
#include "Tools/launcher/BuiltInNames.h"

#include <cstdlib>

#include "Tools/launcher/LauncherFiles.h"
#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/core/SpecialFolders.h"

namespace {

// Adds the backslash only where it is missing: "C:\TEMP" becomes "C:\TEMP\", and an empty folder
// becomes a lone backslash.
std::string WithBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

// The system reports the NT family 10.0, which has no code of its own.
constexpr const char* kWinverCode = "0";

std::string FolderOf(int csidl) { return WithBackslash(ToScriptText(plat::GetSpecialFolderPath(csidl))); }

}  // namespace

std::optional<std::string> BuiltInNameValue(const CScriptInterpreter& script, std::string_view name) {
  // The names compared below must be written in lower case, or they can never match.
  const std::string key = LowerAscii(name);
  if (key == "%currentdir") return WithBackslash(CurrentFolder());
  if (key == "%kobdir") return WithBackslash(script.ProgramFolder());
  if (key == "%returnval") return script.ReturnValue();
  if (key == "%shutdownstarted") return std::string(script.ShutdownStarted() ? "1" : "0");
  if (key == "%windir") return std::string("C:\\WINDOWS\\");
  if (key == "%sysdir") return std::string("C:\\WINDOWS\\SYSTEM32\\");
  if (key == "%tempdir") return WithBackslash(ToScriptText(plat::GetSpecialFolderPath(plat::SpecialFolder::Temp)));
  if (key == "%comspec") {
    const char* comspec = std::getenv("COMSPEC");
    // An unset COMSPEC gives an empty value, not nullopt: the name is still built in.
    return std::string(comspec != nullptr ? comspec : "");
  }
  if (key == "%winver") return std::string(kWinverCode);
  if (key == "%desktop") return FolderOf(CSIDL_COMMON_DESKTOPDIRECTORY);
  if (key == "%startmenu") return FolderOf(CSIDL_COMMON_STARTMENU);
  if (key == "%win16" || key == "%kob16") return std::string("FALSE");
  if (key == "%win32" || key == "%kob32") return std::string("TRUE");
  return std::nullopt;
}
