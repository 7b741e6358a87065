/*
 * Maps addresses to indexes in a hash table with linear probing. Find and Set both rely on SlotOf,
 * whose loop ends because Set grows the table before it is more than half full. No entry is ever
 * removed singly, so a run of occupied slots is never broken.
 */
#include "platform/storage/PointerIndex.h"

#include <algorithm>
#include <cstdint>

namespace plat {

std::size_t CPointerIndex::SlotOf(const void* address) const {
  const std::size_t mask = m_slots.size() - 1;
  // Objects sit at least 8 bytes apart: the low bits carry nothing.
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address)) >> 3;
  // The mask keeps the start inside the table only because its size is a power of two.
  std::size_t at = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (m_slots[at].address && m_slots[at].address != address) at = (at + 1) & mask;
  return at;
}

void CPointerIndex::Grow() { Rehash(std::max<std::size_t>(64, m_slots.size() * 2)); }

void CPointerIndex::Reserve(std::size_t count) {
  // A count of 100 takes the size from 64 through 128 to 256, whose half holds them all.
  std::size_t size = std::max<std::size_t>(64, m_slots.size());
  while (size / 2 < count) size *= 2;
  if (size != m_slots.size()) Rehash(size);
}

void CPointerIndex::Rehash(std::size_t size) {
  std::vector<Slot> old = std::move(m_slots);
  m_slots.assign(size, Slot{});
  for (const Slot& slot : old)
    if (slot.address) m_slots[SlotOf(slot.address)] = slot;
}

const DWORD* CPointerIndex::Find(const void* address) const {
  // The count test also keeps SlotOf away from a table that has no slots yet.
  if (m_count == 0 || !address) return nullptr;
  const Slot& slot = m_slots[SlotOf(address)];
  return slot.address ? &slot.index : nullptr;
}

void CPointerIndex::Set(const void* address, DWORD index) {
  if (!address) return;
  // Growing comes before the slot is taken, since Rehash replaces the storage. With 64 slots and
  // 32 entries, 33 * 2 exceeds 64 and the table doubles.
  if ((m_count + 1) * 2 > m_slots.size()) Grow();
  Slot& slot = m_slots[SlotOf(address)];
  if (!slot.address) {
    slot.address = address;
    ++m_count;
  }
  slot.index = index;
}

}  // namespace plat
