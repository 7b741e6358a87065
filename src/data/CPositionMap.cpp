/*
 * Keeps record positions in a hash table with linear probing. Register grows the table before it
 * looks for a slot, which keeps free slots available and lets each search end.
 */
#include "data/CPositionMap.h"

#include <algorithm>
#include <cstdint>

std::size_t CPositionMap::SlotOf(DWORD id) const {
  // Needs a table that is not empty, as the callers ensure; the mask works only for a power of
  // two.
  const std::size_t mask = m_slots.size() - 1;
  std::size_t at = (static_cast<std::uint32_t>(id) * 0x9E3779B1u) & mask;
  while (m_slots[at].used && m_slots[at].id != id) at = (at + 1) & mask;
  return at;
}

void CPositionMap::Grow() {
  std::vector<Slot> old = std::move(m_slots);
  m_slots.assign(std::max<std::size_t>(16, old.size() * 2), Slot{});
  // A slot depends on the table size, so each entry is placed anew.
  for (const Slot& slot : old)
    if (slot.used) m_slots[SlotOf(slot.id)] = slot;
}

void CPositionMap::Register(int id, int position) {
  // With 16 slots the ninth ID doubles the table, since 9 * 2 exceeds 16.
  if ((m_count + 1) * 2 > m_slots.size()) Grow();
  Slot& slot = m_slots[SlotOf(static_cast<DWORD>(id))];
  if (!slot.used) {
    slot.used = true;
    slot.id = static_cast<DWORD>(id);
    ++m_count;
  }
  slot.position = position;
}

void CPositionMap::Clear() {
  if (m_count == 0) return;
  // Empties the slots but keeps their number for the next sort.
  std::fill(m_slots.begin(), m_slots.end(), Slot{});
  m_count = 0;
}

std::optional<int> CPositionMap::Find(int id) const {
  if (m_count == 0) return std::nullopt;
  const Slot& slot = m_slots[SlotOf(static_cast<DWORD>(id))];
  if (!slot.used) return std::nullopt;
  return slot.position;
}
