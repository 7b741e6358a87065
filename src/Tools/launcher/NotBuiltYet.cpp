/*
 * Serves commands and queries alike by tracing the expanded word on the error channel and
 * returning -1; a query's result string is left untouched.
 */
#include "Tools/launcher/NotBuiltYet.h"

#include "Tools/launcher/ScriptText.h"
#include "platform/core/TraceSink.h"

namespace {

int TraceNotBuilt(const std::string& word) {
  plat::TraceWrite(plat::TraceChannel::Error, L"kob32: " + ToWideText(word) + L" is not built yet\n");
  return -1;
}

}  // namespace

int CmdNotBuiltYet(CScriptInterpreter&, ScriptCall& call) { return TraceNotBuilt(call[0]); }

int QueryNotBuiltYet(CScriptInterpreter&, const ScriptTokens& tokens, std::string&) {
  return TraceNotBuilt(tokens[0]);
}
