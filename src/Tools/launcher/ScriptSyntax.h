// The pure rules of the script language: cutting a script into lines, a line into
// tokens, and expanding a token. Nothing here runs a command.
//
// Lines: bytes 1 to 31 before a line are skipped; a line runs up to the next byte of
// 0 to 31 (every control character ends a line, the tab included). The script ends at
// its first NUL byte or at the end of the text.
//
// Tokens: any byte of 1 to 32 or of 128 and above separates (outside quotes). A double
// or single quote opens a section that runs to the same quote or to the end of the
// line; separators inside it belong to the token. Quotes stay in the raw token.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The next line of the script from pos. False at the end of the script. On success
// `last` tells whether the line ended at the end of the script, and pos is past the
// single byte that ended it.
bool NextScriptLine(std::string_view script, std::size_t& pos, std::string& line, bool& last);

// A label line cut at its first byte of 32 or less, or of 128 and above.
std::string_view ScriptLabelName(std::string_view line);

// The position of the first character that is not a blank.
std::size_t SkipScriptBlanks(std::string_view line);

// The raw tokens of a line (quotes kept).
std::vector<std::string> SplitScriptTokens(std::string_view line);

// Expands a raw token: quotes are dropped and "^c" escapes applied inside them; outside
// quotes "{name}" is replaced by expandName(name). A quoted section that ends in "^"
// keeps the "^". Expansion stops as soon as the text passes `limit` characters, so a
// result longer than the limit tells the caller it was cut.
using ScriptNameExpander = std::function<std::string(std::string_view name)>;
std::string ExpandScriptToken(std::string_view raw, const ScriptNameExpander& expandName,
                              std::size_t limit = std::string::npos);
