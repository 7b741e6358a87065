/*
 * Carries out the commands that decide what a script does next and what its variables hold. Set
 * takes its value from a plain word, a condition or a query looked up in the query table. Goto,
 * stop and return steer by replacing the call's text: goto leaves a label there and stop and
 * return leave it empty. Goto and stop may carry a condition, which is tested before the text is
 * touched.
 */
#include "Tools/launcher/FlowCommands.h"

#include <vector>

#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptTables.h"
#include "Tools/launcher/ScriptText.h"

namespace {

// Stores a value; one longer than a variable may hold is refused and the variable kept.
int Assign(CScriptInterpreter& script, const ScriptCall& call, const std::string& name, std::string_view value) {
  if (value.size() > kMaxVariableLength) {
    script.ShowBox("Invalid Assignment", call.Text());
    return 0;
  }
  script.SetVariable(name, value);
  return 0;
}

}  // namespace

int SetCommand(CScriptInterpreter& script, ScriptCall& call) {
  const std::string& variable = call[1];
  // A call without a value, or whose variable is not '$' followed by a name, is ignored without a
  // box.
  if (call.Count() < 3 || variable.size() < 2 || variable[0] != '$') return 0;
  std::vector<std::string> tokens;
  for (int i = 0; i < call.Count(); ++i) {
    // "to" is dropped only when something follows it: "set $x to 5" stores "5", while "set $x to"
    // stores "to".
    if (!(i == 2 && call.Count() >= 4 && EqualsIgnoringCase(call[2], "to"))) tokens.push_back(call[i]);
  }
  const ScriptTokens args(tokens);
  const std::string name = variable.substr(1);
  // Three tokens are a plain value, decided before any query name is looked up.
  if (args.Count() == 3) return Assign(script, call, name, args[2]);
  if (EqualsIgnoringCase(args[2], "eval")) {
    script.SetVariable(name, script.EvalCondition(args.From(3)) ? "TRUE" : "FALSE");
    return 0;
  }
  const auto* row = FindScriptRow(QueryTable(), args[2]);
  std::string result;
  // An unknown query and one that returns non-zero are treated alike: a box appears and the
  // variable keeps its value.
  if (row == nullptr || row->handler(script, args.From(2), result) != 0) {
    script.ShowBox("Invalid Assignment", call.Text());
    return 0;
  }
  return Assign(script, call, name, std::string_view(result).substr(0, result.find('\0')));
}

int CmdGoto(CScriptInterpreter& script, ScriptCall& call) {
  if (call.Count() >= 4 && !script.EvalCondition(call.Tokens().From(3))) return 1;
  // The label is copied first, since call[1] may refer into the call that SetText changes. Both
  // outcomes return 1; only the text tells a jump from a refused condition.
  const std::string label = call[1];
  call.SetText(label);
  return 1;
}

int CmdStop(CScriptInterpreter& script, ScriptCall& call) {
  if (call.Count() >= 3 && !script.EvalCondition(call.Tokens().From(2))) return 0;
  call.SetText("");
  return 0;
}

int CmdReturn(CScriptInterpreter& script, ScriptCall& call) {
  // The last token is the value; a bare return gives an empty one.
  script.SetReturnValue(call.Count() > 1 ? call[call.Count() - 1] : std::string());
  call.SetText("");
  return 0;
}

int CmdDebug(CScriptInterpreter& script, ScriptCall&) {
  script.ToggleDebugMode();
  return 0;
}
