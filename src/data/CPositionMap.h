// A class-wide map from record ID to the record's position in the last sorted list.
//
// A sort registers every move of a record, so the map is one open-addressed table of
// (ID, position) pairs: a registration touches one slot, not a node of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/WinTypes.h"

class CPositionMap {
 public:
  void Register(int id, int position);
  void Clear();
  std::optional<int> Find(int id) const;
  // The stored position, 0 when the ID has none.
  int PositionOrZero(int id) const { return Find(id).value_or(0); }
  std::size_t GetCount() const { return m_count; }

 private:
  struct Slot {
    DWORD id = 0;
    int position = 0;
    bool used = false;
  };
  // The slot that holds the ID, or the free slot where it belongs.
  std::size_t SlotOf(DWORD id) const;
  void Grow();

  std::vector<Slot> m_slots;  // a power of two in size, at most half used
  std::size_t m_count = 0;
};
