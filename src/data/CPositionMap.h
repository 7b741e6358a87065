// A class-wide map from record ID to the record's position in the last sorted list.
#pragma once

#include <optional>
#include <unordered_map>

#include "platform/core/WinTypes.h"

class CPositionMap {
 public:
  void Register(int id, int position) { m_positions[static_cast<DWORD>(id)] = position; }
  void Clear() { m_positions.clear(); }
  std::optional<int> Find(int id) const {
    const auto it = m_positions.find(static_cast<DWORD>(id));
    if (it == m_positions.end()) return std::nullopt;
    return it->second;
  }
  // The stored position, 0 when the ID has none.
  int PositionOrZero(int id) const { return Find(id).value_or(0); }
  std::size_t GetCount() const { return m_positions.size(); }

 private:
  std::unordered_map<DWORD, int> m_positions;
};
