// What a command handler is called with: the line buffer, where the command's text
// starts in it (its first non-blank character), and the expanded tokens.
//
// A handler may rewrite its text. An empty text ends the script; a text beginning with
// '@' makes the runner jump to that label. The runner looks at the first character of
// the whole buffer, so both take effect only when the command stands at the start of
// its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Tools/launcher/ScriptTokens.h"

class ScriptCall {
 public:
  ScriptCall(std::string& lineBuffer, std::size_t start, ScriptTokens tokens)
      : m_strLine(lineBuffer), m_nStart(start), m_tokens(tokens) {}

  std::string_view Text() const { return std::string_view(m_strLine).substr(m_nStart); }
  void SetText(std::string_view text) { m_strLine.replace(m_nStart, std::string::npos, text); }

  int Count() const { return m_tokens.Count(); }
  bool Has(int index) const { return m_tokens.Has(index); }
  const std::string& operator[](int index) const { return m_tokens[index]; }
  const ScriptTokens& Tokens() const { return m_tokens; }

 private:
  std::string& m_strLine;
  std::size_t m_nStart;
  ScriptTokens m_tokens;
};
