// One row of a dispatch table: a name, the smallest and largest token counts (the
// command word included; only the command table's counts are used, by debug mode) and
// the handler.
//
// Handlers:
// - a command answers 0 when done and -1 when it failed (the runner ignores it);
// - a query fills its result and answers 0, anything else is an error; token 0 is the
//   query word;
// - an operator answers true or false; token 0 is the operator word.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tools/launcher/ScriptCall.h"
#include "Tools/launcher/ScriptText.h"
#include "Tools/launcher/ScriptTokens.h"

class CScriptInterpreter;

using ScriptCommandHandler = int (*)(CScriptInterpreter& script, ScriptCall& call);
using ScriptQueryHandler = int (*)(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
using ScriptOperatorHandler = bool (*)(CScriptInterpreter& script, const ScriptTokens& tokens);

template <class Handler>
struct ScriptCommandRow {
  const char* name;
  std::int32_t minTokens;
  std::int32_t maxTokens;
  Handler handler;
};

using ScriptCommandTable = std::span<const ScriptCommandRow<ScriptCommandHandler>>;
using ScriptQueryTable = std::span<const ScriptCommandRow<ScriptQueryHandler>>;
using ScriptOperatorTable = std::span<const ScriptCommandRow<ScriptOperatorHandler>>;

// The first row whose name equals the word ignoring case; null when there is none.
template <class Handler>
const ScriptCommandRow<Handler>* FindScriptRow(std::span<const ScriptCommandRow<Handler>> table,
                                               std::string_view word) {
  for (const auto& row : table) {
    if (EqualsIgnoringCase(row.name, word)) return &row;
  }
  return nullptr;
}
