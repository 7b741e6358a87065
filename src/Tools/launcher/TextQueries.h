// The queries that work on their texts alone: choose, crypt, drive, eval, filebase,
// filename, left, pathname, right, setmask and checkmask.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Tools/launcher/ScriptCommandRow.h"

// The crypt query's scrambler: every byte is combined by exclusive-or with bits 16 to 20
// of the embedded-script generator, started from the seed and advanced before each byte.
// Its own inverse.
std::string CryptText(std::string_view text, std::uint32_t seed);

int QueryChoose(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryCrypt(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryDrive(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryEval(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryFilebase(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryFilename(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryLeft(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryPathname(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryRight(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QuerySetmask(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
int QueryCheckmask(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result);
