#include "Tools/launcher/BuiltInNames.h"

#include "Tools/launcher/LauncherFiles.h"
#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"

namespace {

std::string WithBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace

std::optional<std::string> BuiltInNameValue(const CScriptInterpreter& script, std::string_view name) {
  const std::string key = LowerAscii(name);
  if (key == "%currentdir") return WithBackslash(CurrentFolder());
  if (key == "%kobdir") return WithBackslash(script.ProgramFolder());
  if (key == "%returnval") return script.ReturnValue();
  if (key == "%shutdownstarted") return std::string(script.ShutdownStarted() ? "1" : "0");
  if (key == "%win16" || key == "%kob16") return std::string("FALSE");
  if (key == "%win32" || key == "%kob32") return std::string("TRUE");
  return std::nullopt;
}
