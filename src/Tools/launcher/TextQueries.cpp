/*
 * Answers the queries that cut, choose, scramble or combine texts. Token 0 is the query word, so
 * arguments start at tokens[1], and a missing one reads as empty. The answer goes into result,
 * which some queries leave as it was when nothing is found, and the return value is 0 except when
 * a mask query lacks a token.
 */
#include "Tools/launcher/TextQueries.h"

#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"

namespace {

// The separator character of left and right: the first of the third token, '|' when the
// query has fewer than three tokens.
char SeparatorOf(const ScriptTokens& tokens) {
  if (tokens.Count() < 3) return '|';
  // A zero character stands for "no separator", which both callers treat like one that was not
  // found.
  return tokens[2].empty() ? '\0' : tokens[2][0];
}

}  // namespace

std::string CryptText(std::string_view text, std::uint32_t seed) {
  std::string out(text);
  std::uint32_t x = seed;
  for (char& c : out) {
    x = x * 214013u + 2531011u;
    // Only the low five bits change, so a byte stays within its block of 32 and a printable
    // character never turns into a control code below 32. With seed 0 the first state is 2531011,
    // whose bits 16 to 20 are 6, so 'A' (65) becomes 'G' (71).
    c = static_cast<char>(static_cast<unsigned char>(c) ^ ((x >> 16) & 31u));
  }
  return out;
}

int QueryChoose(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  const bool yes = EqualsIgnoringCase(tokens[1], "TRUE") || tokens[1] == "1";
  result = yes ? tokens[2] : tokens[3];
  return 0;
}

int QueryCrypt(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  const std::string& text = tokens[2];
  if (!tokens[1].empty()) {
    result = CryptText(text, static_cast<std::uint32_t>(ReadScriptLong(tokens[1])));
    return 0;
  }
  const auto comma = text.find(',');
  if (comma == std::string::npos) {
    result = text;
    return 0;
  }
  // Reading stops at the comma, so "5,abc" gives the seed 5. The prefix "5," is kept unscrambled,
  // which lets the same query run on the result restore the text.
  const auto seed = static_cast<std::uint32_t>(ReadScriptLong(text));
  result = text.substr(0, comma + 1) + CryptText(std::string_view(text).substr(comma + 1), seed);
  return 0;
}

int QueryDrive(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  result = tokens[1].size() > 1 && tokens[1][1] == ':' ? tokens[1].substr(0, 2) : std::string();
  return 0;
}

int QueryEval(CScriptInterpreter& script, const ScriptTokens& tokens, std::string& result) {
  // From(1) drops the query word, so the condition starts at its own first token.
  result = script.EvalCondition(tokens.From(1)) ? "TRUE" : "FALSE";
  return 0;
}

int QueryFilebase(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  const auto slash = tokens[1].rfind('\\');
  if (slash == std::string::npos) return 0;
  const std::string name = tokens[1].substr(slash + 1);
  // Cuts at the first dot, not the last: C:\a\setup.1.exe gives setup. A name without a dot is
  // kept whole.
  result = name.substr(0, name.find('.'));
  return 0;
}

int QueryFilename(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  const auto slash = tokens[1].rfind('\\');
  if (slash != std::string::npos) result = tokens[1].substr(slash + 1);
  return 0;
}

int QueryLeft(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  const char separator = SeparatorOf(tokens);
  const auto at = separator == '\0' ? std::string::npos : tokens[1].find(separator);
  // Without a separator in the text, at is npos and the whole text is the answer. For "a|b|c" left
  // gives "a" and right gives "b|c".
  result = tokens[1].substr(0, at);
  return 0;
}

int QueryPathname(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  const auto slash = tokens[1].rfind('\\');
  result = slash == std::string::npos ? tokens[1] + "\\" : tokens[1].substr(0, slash + 1);
  return 0;
}

int QueryRight(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  const char separator = SeparatorOf(tokens);
  const auto at = separator == '\0' ? std::string::npos : tokens[1].find(separator);
  if (at != std::string::npos) result = tokens[1].substr(at + 1);
  return 0;
}

int QuerySetmask(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  if (tokens.Count() < 3) return 1;
  // The masks are decimal: "5" and "2" give "7", while "0x10" reads as 0.
  result = std::to_string(static_cast<int>(ReadScriptLong(tokens[1]) | ReadScriptLong(tokens[2])));
  return 0;
}

int QueryCheckmask(CScriptInterpreter&, const ScriptTokens& tokens, std::string& result) {
  if (tokens.Count() < 3) return 1;
  result = (ReadScriptLong(tokens[1]) & ReadScriptLong(tokens[2])) != 0 ? "1" : "0";
  return 0;
}
