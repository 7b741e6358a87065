// Small text helpers shared by the recogniser's readers of database, grammar and script files.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The text without the blanks, tabs and carriage returns around it.
inline std::string AsrTrimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace plat
