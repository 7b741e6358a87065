/*
 * Cuts and expands script text without keeping any state between calls. The line cutter feeds the
 * token splitter, whose raw tokens keep their quotes so that the expander can still tell quoted
 * text from braces to replace.
 */
#include "Tools/launcher/ScriptSyntax.h"

#include <algorithm>

namespace {

// Plain char may be signed, and bytes from 128 up would then compare as negative.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

bool EndsLine(char c) { return Byte(c) < 32; }

// NUL is no separator; the splitter tests for it separately as the end of the line.
bool IsSeparator(char c) {
  const unsigned char b = Byte(c);
  return (b >= 1 && b <= 32) || b >= 128;
}

// The character that "^" followed by c stands for.
char EscapedCharacter(char c) {
  // Keeps the low five bits of a letter: "^M" is 77 & 31 = 13, a carriage return. A caret itself
  // is written as "^" and a blank.
  const unsigned char b = Byte(c);
  if (c == ' ') return '^';
  if (b >= 64 && b <= 127) return static_cast<char>(b & 31);
  return c;
}

}  // namespace

bool NextScriptLine(std::string_view script, std::size_t& pos, std::string& line, bool& last) {
  while (pos < script.size() && script[pos] != '\0' && EndsLine(script[pos])) ++pos;
  if (pos >= script.size() || script[pos] == '\0') return false;
  std::size_t end = pos;
  while (end < script.size() && !EndsLine(script[end])) ++end;
  line.assign(script.substr(pos, end - pos));
  last = end >= script.size() || script[end] == '\0';
  // At the end, pos stays on the NUL or at the end of the text, so another call returns false.
  pos = last ? end : end + 1;
  return true;
}

std::string_view ScriptLabelName(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && Byte(line[end]) > 32 && Byte(line[end]) < 128) ++end;
  return line.substr(0, end);
}

std::size_t SkipScriptBlanks(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  return pos;
}

std::vector<std::string> SplitScriptTokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && IsSeparator(line[pos])) ++pos;
    if (pos >= line.size() || line[pos] == '\0') break;
    const std::size_t start = pos;
    char quote = 0;
    while (pos < line.size() && line[pos] != '\0') {
      const char c = line[pos];
      if (quote != 0) {
        // Only the same kind of quote closes a section, so "it's" in double quotes stays one
        // token.
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (IsSeparator(c)) {
        break;
      }
      ++pos;
    }
    tokens.emplace_back(line.substr(start, pos - start));
  }
  return tokens;
}

std::string ExpandScriptToken(std::string_view raw, const ScriptNameExpander& expandName, std::size_t limit) {
  std::string out;
  out.reserve(std::min(raw.size(), limit));
  char quote = 0;
  // A replacement is appended whole before the limit is tested again, so the result can pass the
  // limit by more than one character.
  for (std::size_t i = 0; i < raw.size() && out.size() <= limit; ++i) {
    const char c = raw[i];
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else if (c == '^' && i + 1 < raw.size()) {
        out.push_back(EscapedCharacter(raw[++i]));
      } else {
        out.push_back(c);
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '{') {
      const std::size_t close = raw.find('}', i + 1);
      // A brace without its partner takes the rest of the token as the name: "{$a" expands like
      // "{$a}".
      const std::size_t end = close == std::string_view::npos ? raw.size() : close;
      out += expandName(raw.substr(i + 1, end - i - 1));
      i = end;
    } else {
      out.push_back(c);
    }
  }
  return out;
}
