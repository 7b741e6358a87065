// The operators of conditions: false, true, equal, contains, exists, greater, less.
#pragma once

#include "Tools/launcher/ScriptCommandRow.h"

// Each handler answers one condition from expanded tokens, with the operator word as token 0; the
// interpreter strips a leading "not" before the call and applies it to the answer afterwards.
bool OpFalse(CScriptInterpreter& script, const ScriptTokens& tokens);
bool OpTrue(CScriptInterpreter& script, const ScriptTokens& tokens);
bool OpEqual(CScriptInterpreter& script, const ScriptTokens& tokens);
bool OpContains(CScriptInterpreter& script, const ScriptTokens& tokens);
bool OpExists(CScriptInterpreter& script, const ScriptTokens& tokens);
bool OpGreater(CScriptInterpreter& script, const ScriptTokens& tokens);
bool OpLess(CScriptInterpreter& script, const ScriptTokens& tokens);
