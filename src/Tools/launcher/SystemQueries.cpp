/*
 * Answers queries about the machine, giving fixed answers where the platform has no counterpart.
 * The answer goes into result, while the return value reports success as 0 or an error code.
 */
#include "Tools/launcher/SystemQueries.h"

#include <unistd.h>

#include "Tools/launcher/LauncherTrace.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/movie/MovieLayer.h"

namespace {

constexpr long kMovieLayerVersion = 7;

}  // namespace

int QueryQuicktime(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  if (!plat::StartMovieLayer()) return 0;
  plat::StopMovieLayer();
  // The layer is started only to see whether it works. A missing version token reads as 0 and
  // gives "7"; asking for 8 leaves result as it was.
  if (kMovieLayerVersion >= ReadScriptLong(tokens[1])) result = std::to_string(kMovieLayerVersion);
  return 0;
}

int QueryIsadmin(CScriptInterpreter&, const ScriptTokens&, std::string& result) {
  result = ::geteuid() == 0 ? "1" : "0";
  return 0;
}

int QueryMsiproductinstalled(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  if (tokens.Count() < 2) return 1;
  LauncherTrace("msiproductinstalled: there is no Windows Installer here");
  result = "0";
  return 0;
}

int QueryMsiproductinfo(CScriptInterpreter&, const ScriptTokens& tokens, std::string&) {
  LauncherTrace("msiproductinfo: there is no Windows Installer here");
  return tokens.Count() < 3 ? 1 : 1605;  // the installer's "unknown product"
}
