// The conversation's score from the engine's totals: 0 without answers, else the whole hundreds
// of the average answer score (integer division) times 2.6, truncated. The score store keeps
// the result within 0 to 100.
#pragma once

#include <cstdint>

inline int ConversationScore(std::int32_t answers, std::uint32_t total) {
  if (answers <= 0) return 0;
  const std::uint32_t average = total / (static_cast<std::uint32_t>(answers) * 100u);
  return static_cast<int>(average * 2.6);
}
