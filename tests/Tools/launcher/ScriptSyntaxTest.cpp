// Cutting scripts into lines and tokens, and expanding tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tools/launcher/ScriptSyntax.h"

namespace {

// Feeds short texts to the functions that cut a script into lines, a line into tokens and a token
// into its final value, and compares the results with tables. Lines calls the line reader until it
// reports no more and marks with "|last" a line that the text ends without a line break. Expand
// puts angle brackets around each name it is asked for, so a table shows which braces were
// expanded. No interpreter is involved.
std::vector<std::string> Lines(const std::string& script) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  std::string line;
  bool last = false;
  while (NextScriptLine(script, pos, line, last)) lines.push_back(line + (last ? "|last" : ""));
  return lines;
}

std::string Expand(const std::string& raw) {
  return ExpandScriptToken(raw, [](std::string_view name) { return "<" + std::string(name) + ">"; });
}

// Bytes below 0x20 end a line and empty lines are dropped, while 0x7F and higher bytes stay in it.
// A null ends the whole script, so the b after it is never read.
TEST(ScriptSyntax, LinesEndAtEveryControlCharacter) {
  struct Case {
    std::string script;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\r\n\r\n", {}},
      {"a b\r\nc", {"a b", "c|last"}},
      {"one\ttwo", {"one", "two|last"}},
      {"x\n", {"x"}},
      {"\x01\x1f" "a\x7f\x80\xff" "b", {"a\x7f\x80\xff" "b|last"}},
      {std::string("a\0b", 3), {"a|last"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.script), c.lines) << c.script;
}

// Each kind of quote hides the other, and an unclosed one runs to the end of the line. Tokens keep
// their quotes, which expansion needs later.
TEST(ScriptSyntax, TokensSplitAtBlanksAndHighBytesOutsideQuotes) {
  struct Case {
    std::string line;
    std::vector<std::string> tokens;
  } cases[] = {
      {"  a   b  ", {"a", "b"}},
      {"caf\xe9 x", {"caf", "x"}},
      {"'caf\xe9' x", {"'caf\xe9'", "x"}},
      {"x\"a b\"y z", {"x\"a b\"y", "z"}},
      {"\"open to the end", {"\"open to the end"}},
      {"'a\"b' \"c'd\"", {"'a\"b'", "\"c'd\""}},
      {"a\x80\x81" "b", {"a", "b"}},
      {"\x80\xff", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitScriptTokens(c.line), c.tokens) << c.line;
}

// Escapes work only inside double quotes, where a letter keeps its low five bits: M (0x4D) and m
// (0x6D) both give 0x0D, and ^ (0x5E) gives 0x1E. Braces work only outside quotes, and an unclosed
// brace takes the rest as the name.
TEST(ScriptSyntax, ExpansionDropsQuotesAppliesEscapesAndBraces) {
  struct Case {
    std::string raw, expanded;
  } cases[] = {
      {"\"a^Mb\"", "a\rb"},
      {"\"^J\"", "\n"},
      {"\"^\"\"", "\""},
      {"\"^^\"", "\x1e"},
      {"\"^ \"", "^"},
      {"\"^@\"", std::string(1, '\0')},
      {"\"^1\"", "1"},
      {"\"^m\"", "\r"},
      {"\"x^\"", "x\""},
      {"\"x^", "x^"},
      {"a^Mb", "a^Mb"},
      {"{setup}", "<setup>"},
      {"x{$v}y", "x<$v>y"},
      {"\"{x}\"", "{x}"},
      {"{open", "<open>"},
      {"'{a}'{b}", "{a}<b>"},
      {"it's", "its"},
  };
  for (const auto& c : cases) EXPECT_EQ(Expand(c.raw), c.expanded) << c.raw;
}

// The @ stays part of the name, and whatever follows the cut is ignored, so a label line can carry
// further words.
TEST(ScriptSyntax, LabelsAreCutAtTheirFirstBlankOrHighByte) {
  EXPECT_EQ(ScriptLabelName("@Start here"), "@Start");
  EXPECT_EQ(ScriptLabelName("@caf\xe9"), "@caf");
  EXPECT_EQ(ScriptLabelName("@x"), "@x");
}

}  // namespace
