/*
 * Tests the expanded tokens of a condition, with the operands from token 1 on.
 */
#include "Tools/launcher/Operators.h"

#include "Tools/launcher/LauncherFiles.h"
#include "Tools/launcher/ScriptText.h"

// A text such as "yes" is neither false nor true, so OpFalse and OpTrue both answer false for it.
bool OpFalse(CScriptInterpreter&, const ScriptTokens& tokens) {
  return EqualsIgnoringCase(tokens[1], "FALSE") || tokens[1] == "0";
}

bool OpTrue(CScriptInterpreter&, const ScriptTokens& tokens) {
  return EqualsIgnoringCase(tokens[1], "TRUE") || tokens[1] == "1";
}

bool OpEqual(CScriptInterpreter&, const ScriptTokens& tokens) { return EqualsIgnoringCase(tokens[1], tokens[2]); }

// Case counts here, unlike in OpEqual, and an empty second operand is found in any text.
bool OpContains(CScriptInterpreter&, const ScriptTokens& tokens) {
  return tokens[1].find(tokens[2]) != std::string::npos;
}

bool OpExists(CScriptInterpreter&, const ScriptTokens& tokens) { return CanOpenForReading(tokens[1]); }

bool OpGreater(CScriptInterpreter&, const ScriptTokens& tokens) {
  return ReadScriptDouble(tokens[1]) > ReadScriptDouble(tokens[2]);
}

bool OpLess(CScriptInterpreter&, const ScriptTokens& tokens) {
  return ReadScriptDouble(tokens[1]) < ReadScriptDouble(tokens[2]);
}
