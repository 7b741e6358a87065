// A view of the expanded tokens a command, query or operator is called with.
// A token the line does not have reads as an empty text.
#pragma once

#include <span>
#include <string>

class ScriptTokens {
 public:
  ScriptTokens() = default;
  explicit ScriptTokens(std::span<const std::string> tokens) : m_spanTokens(tokens) {}

  int Count() const { return static_cast<int>(m_spanTokens.size()); }
  bool Has(int index) const { return index >= 0 && index < Count(); }
  const std::string& operator[](int index) const;
  // The tokens from index on (empty when index is past the end).
  ScriptTokens From(int index) const;

 private:
  std::span<const std::string> m_spanTokens;
};
