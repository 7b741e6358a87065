// An index of records by a key compared without regard to case (each character as
// plat::ToLower gives it): the records entered under equal keys form one group, in the
// order they were added.
//
// A key is one text, or two texts that compare as one joined by a line break. The index
// looks at the texts in place and keeps no folded copies, so the texts of every key it
// holds must stay as they are while it lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/RecordCompare.h"

class FoldedKey {
 public:
  explicit FoldedKey(std::wstring_view text) : m_first(text) {}
  FoldedKey(std::wstring_view first, std::wstring_view second) : m_first(first), m_second(second), m_bPair(true) {}

  std::size_t Size() const { return m_bPair ? m_first.size() + 1 + m_second.size() : m_first.size(); }
  wchar_t At(std::size_t i) const {
    if (i < m_first.size()) return m_first[i];
    return i == m_first.size() ? L'\n' : m_second[i - m_first.size() - 1];
  }
  std::uint64_t Hash() const {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const std::size_t n = Size();
    for (std::size_t i = 0; i < n; ++i) hash = (hash ^ static_cast<std::uint32_t>(FoldCase(At(i)))) * 0x100000001B3ull;
    return hash;
  }
  bool Equals(const FoldedKey& other) const {
    const std::size_t n = Size();
    if (n != other.Size()) return false;
    for (std::size_t i = 0; i < n; ++i) {
      const wchar_t a = At(i);
      const wchar_t b = other.At(i);
      if (a != b && FoldCase(a) != FoldCase(b)) return false;
    }
    return true;
  }

 private:
  std::wstring_view m_first;
  std::wstring_view m_second;
  bool m_bPair = false;
};

template <class Record>
class TFoldedTextIndex {
 public:
  static constexpr std::size_t npos = SIZE_MAX;

  explicit TFoldedTextIndex(std::size_t expectedKeys) {
    std::size_t size = 64;
    while (size < expectedKeys * 2) size *= 2;
    m_slots.assign(size, 0);
    m_groups.reserve(expectedKeys);
    m_entries.reserve(expectedKeys);
  }

  // The key's group; npos when the key was never entered.
  std::size_t Find(const FoldedKey& key) const {
    const std::uint64_t slot = m_slots[SlotOf(key, key.Hash())];
    return slot ? GroupOf(slot) : npos;
  }

  // The key's group, entered empty when missing (the key's texts then stay in the index).
  std::size_t Enter(const FoldedKey& key) {
    const std::uint64_t hash = key.Hash();
    std::size_t slot = SlotOf(key, hash);
    if (m_slots[slot]) return GroupOf(m_slots[slot]);
    if ((m_groups.size() + 1) * 2 > m_slots.size()) {
      Grow();
      slot = SlotOf(key, hash);
    }
    m_groups.push_back({key, hash, npos, npos});
    m_slots[slot] = SlotValue(hash, m_groups.size() - 1);
    return m_groups.size() - 1;
  }

  // Adds the record to the group's end.
  void Append(std::size_t group, Record* record) {
    m_entries.push_back({record, npos});
    Group& g = m_groups[group];
    if (g.last == npos)
      g.first = m_entries.size() - 1;
    else
      m_entries[g.last].next = m_entries.size() - 1;
    g.last = m_entries.size() - 1;
  }

  // The group's first record; null for an empty group or npos.
  Record* First(std::size_t group) const {
    return group == npos || m_groups[group].first == npos ? nullptr : m_entries[m_groups[group].first].record;
  }

  // The group's first record, in the order added, for which the test holds; null when none.
  template <class Test>
  Record* FirstWhere(std::size_t group, Test test) const {
    if (group == npos) return nullptr;
    for (std::size_t e = m_groups[group].first; e != npos; e = m_entries[e].next)
      if (test(*m_entries[e].record)) return m_entries[e].record;
    return nullptr;
  }

 private:
  struct Group {
    FoldedKey key;
    std::uint64_t hash;
    std::size_t first;
    std::size_t last;
  };
  struct Entry {
    Record* record;
    std::size_t next;
  };

  // A slot holds the high half of its group's hash beside the group's number + 1, so a
  // probe compares keys only when the hashes agree.
  static std::uint64_t SlotValue(std::uint64_t hash, std::size_t group) {
    return (hash & 0xFFFFFFFF00000000ull) | (static_cast<std::uint64_t>(group) + 1);
  }
  static std::size_t GroupOf(std::uint64_t slot) { return static_cast<std::size_t>(slot & 0xFFFFFFFFull) - 1; }

  // The slot that holds the key's group, or the free slot where it belongs.
  std::size_t SlotOf(const FoldedKey& key, std::uint64_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = static_cast<std::size_t>(hash ^ (hash >> 29)) & mask;
    while (m_slots[at]) {
      if ((m_slots[at] >> 32) == (hash >> 32)) {
        const Group& g = m_groups[GroupOf(m_slots[at])];
        if (g.hash == hash && g.key.Equals(key)) break;
      }
      at = (at + 1) & mask;
    }
    return at;
  }

  void Grow() {
    std::vector<std::uint64_t> old = std::move(m_slots);
    m_slots.assign(old.size() * 2, 0);
    const std::size_t mask = m_slots.size() - 1;
    for (const std::uint64_t slot : old) {
      if (!slot) continue;
      const std::uint64_t hash = m_groups[GroupOf(slot)].hash;
      std::size_t at = static_cast<std::size_t>(hash ^ (hash >> 29)) & mask;
      while (m_slots[at]) at = (at + 1) & mask;
      m_slots[at] = slot;
    }
  }

  std::vector<std::uint64_t> m_slots;  // free (0) or as SlotValue; a power of two, at most half used
  std::vector<Group> m_groups;
  std::vector<Entry> m_entries;
};
