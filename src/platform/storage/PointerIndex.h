// The storing archive's map from a class or object written before to its index.
//
// An archive enters every object it writes, so the map is one open-addressed table of
// (address, index) pairs: an entry costs no allocation of its own.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"

namespace plat {

class CPointerIndex {
 public:
  // The index entered for the address; null when it has none.
  const DWORD* Find(const void* address) const;
  // Enters the address with its index (replacing the index it had).
  void Set(const void* address, DWORD index);
  std::size_t GetCount() const { return m_count; }
  // Makes room for the count of addresses without growing on the way.
  void Reserve(std::size_t count);

 private:
  struct Slot {
    const void* address = nullptr;  // null: a free slot
    DWORD index = 0;
  };
  // The slot that holds the address, or the free slot where it belongs.
  std::size_t SlotOf(const void* address) const;
  void Grow();
  void Rehash(std::size_t size);

  std::vector<Slot> m_slots;  // a power of two in size, at most half used
  std::size_t m_count = 0;
};

}  // namespace plat
