// The script's variables in order of creation. Names are kept without their '$' and
// are unique ignoring case; values are texts as they were after expansion.
#pragma once

#include <cstddef>

#include <string>
#include <string_view>
#include <vector>

// The longest value `set` stores (1 MiB); a longer one is refused, so a script that doubles
// a variable in a loop stops there instead of exhausting memory.
inline constexpr std::size_t kMaxVariableLength = std::size_t{1} << 20;

class CScriptVariables {
 public:
  // Replaces the value of the variable of that name, or appends a new variable.
  void Set(std::string_view name, std::string_view value);
  // The value; empty when there is no such variable.
  std::string Get(std::string_view name) const;
  bool Contains(std::string_view name) const;
  std::size_t Count() const { return m_vecEntries.size(); }

 private:
  struct ScriptVariable {
    std::string name;
    std::string value;
  };
  const ScriptVariable* Find(std::string_view name) const;

  std::vector<ScriptVariable> m_vecEntries;
};
