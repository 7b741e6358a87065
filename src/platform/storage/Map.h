// The class library's hash map, with its iteration order.
//
// Saved bytes and some walks depend on the order in which the platform's map visits
// its entries: buckets in ascending order, each bucket's chain from its head, a new key
// going to the head of its chain. The table has 17 buckets unless InitHashTable chose
// another size. Integer keys hash to key >> 4 (a 64-bit key by its low 32 bits);
// strings by hash = hash * 33 + character.
//
// Beside the chains a side index from key to node makes Find, operator[], SetAt and
// RemoveKey take constant time however long a chain grows; the chains are doubly linked,
// so a node leaves its chain in constant time too. The index refers to the key held in
// the node, so a key is stored once.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/WinTypes.h"

namespace plat {

inline UINT HashKey(std::uint32_t key) { return key >> 4; }
inline UINT HashKey(std::int32_t key) { return static_cast<std::uint32_t>(key) >> 4; }
inline UINT HashKey(std::uint64_t key) { return static_cast<std::uint32_t>(key) >> 4; }
inline UINT HashKey(std::int64_t key) { return static_cast<std::uint32_t>(key) >> 4; }
inline UINT HashKey(const void* key) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(key)) >> 4;
}
inline UINT HashKey(const std::wstring& key) {
  UINT hash = 0;
  for (wchar_t c : key) hash = (hash << 5) + hash + static_cast<UINT>(c);
  return hash;
}

template <class KEY, class VALUE>
class CMap {
  using Chain = std::list<std::pair<const KEY, VALUE>>;
  using KeyRef = std::reference_wrapper<const KEY>;
  struct KeyHash {
    std::size_t operator()(const KeyRef& key) const { return std::hash<KEY>()(key.get()); }
  };
  struct KeyEqual {
    bool operator()(const KeyRef& a, const KeyRef& b) const { return a.get() == b.get(); }
  };
  using Index = std::unordered_map<KeyRef, typename Chain::iterator, KeyHash, KeyEqual>;

 public:
  static constexpr UINT kDefaultHashSize = 17;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::pair<const KEY, VALUE>;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    reference operator*() const { return *m_node; }
    pointer operator->() const { return &*m_node; }
    const_iterator& operator++() {
      ++m_node;
      SkipEmpty();
      return *this;
    }
    bool operator==(const const_iterator& o) const {
      return m_bucket == o.m_bucket && (m_bucket == m_end || m_node == o.m_node);
    }

   private:
    friend class CMap;
    using BucketIt = typename std::vector<Chain>::const_iterator;
    const_iterator(BucketIt bucket, BucketIt end) : m_bucket(bucket), m_end(end) {
      if (m_bucket != m_end) {
        m_node = m_bucket->begin();
        SkipEmpty();
      }
    }
    void SkipEmpty() {
      while (m_bucket != m_end && m_node == m_bucket->end()) {
        if (++m_bucket != m_end) m_node = m_bucket->begin();
      }
    }
    BucketIt m_bucket;
    BucketIt m_end;
    typename Chain::const_iterator m_node;
  };

  explicit CMap(UINT hashSize = kDefaultHashSize) : m_buckets(hashSize ? hashSize : 1) {}
  CMap(const CMap& other) : m_buckets(other.m_buckets) { RebuildIndex(); }
  CMap& operator=(const CMap& other) {
    if (this != &other) *this = CMap(other);
    return *this;
  }
  // Moving keeps the nodes where they are, so the index stays valid.
  CMap(CMap&&) noexcept = default;
  CMap& operator=(CMap&&) noexcept = default;

  // Sets the table size; only while the map is empty, as the platform requires.
  void InitHashTable(UINT hashSize) {
    if (IsEmpty()) m_buckets = std::vector<Chain>(hashSize ? hashSize : 1);
  }
  UINT GetHashTableSize() const { return static_cast<UINT>(m_buckets.size()); }
  // Room in the side index for that many keys; the walk order is not affected.
  void Reserve(std::size_t count) { m_index.reserve(count); }

  std::size_t GetCount() const { return m_index.size(); }
  bool IsEmpty() const { return m_index.empty(); }

  bool Lookup(const KEY& key, VALUE& value) const {
    const VALUE* found = Find(key);
    if (found) value = *found;
    return found != nullptr;
  }
  const VALUE* Find(const KEY& key) const {
    const auto it = m_index.find(KeyRef(key));
    return it == m_index.end() ? nullptr : &it->second->second;
  }
  VALUE* Find(const KEY& key) {
    const auto it = m_index.find(KeyRef(key));
    return it == m_index.end() ? nullptr : &it->second->second;
  }
  // The value under the key, inserted (at the head of its chain) when new.
  VALUE& operator[](const KEY& key) {
    if (VALUE* found = Find(key)) return *found;
    Chain& chain = Bucket(key);
    chain.emplace_front(key, VALUE());
    m_index.emplace(KeyRef(chain.front().first), chain.begin());
    return chain.front().second;
  }
  void SetAt(const KEY& key, VALUE value) { (*this)[key] = std::move(value); }

  bool RemoveKey(const KEY& key) {
    const auto it = m_index.find(KeyRef(key));
    if (it == m_index.end()) return false;
    const typename Chain::iterator node = it->second;
    m_index.erase(it);
    Bucket(node->first).erase(node);
    return true;
  }
  void RemoveAll() {
    m_index.clear();
    for (Chain& chain : m_buckets) chain.clear();
  }

  // Makes the map what entering the distinct keys in turn, each with valueOf(i), into an
  // empty map gives. When the map holds exactly those keys already, their nodes are moved
  // to the heads of their chains in turn instead of being made anew: the same walk.
  template <class ValueOf>
  void Refill(const std::vector<KEY>& keys, ValueOf valueOf) {
    std::vector<typename Chain::iterator> nodes;
    if (keys.size() == GetCount()) {
      nodes.reserve(keys.size());
      for (const KEY& key : keys) {
        const auto it = m_index.find(KeyRef(key));
        if (it == m_index.end()) break;
        nodes.push_back(it->second);
      }
    }
    if (nodes.size() != keys.size() || nodes.size() != GetCount()) {
      RemoveAll();
      m_index.reserve(keys.size());
      for (std::size_t i = 0; i < keys.size(); ++i) (*this)[keys[i]] = valueOf(i);
      return;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      Chain& chain = Bucket(keys[i]);
      chain.splice(chain.begin(), chain, nodes[i]);
      nodes[i]->second = valueOf(i);
    }
  }

  const_iterator begin() const { return const_iterator(m_buckets.begin(), m_buckets.end()); }
  const_iterator end() const { return const_iterator(m_buckets.end(), m_buckets.end()); }

 private:
  Chain& Bucket(const KEY& key) { return m_buckets[HashKey(key) % m_buckets.size()]; }

  void RebuildIndex() {
    m_index.clear();
    for (Chain& chain : m_buckets)
      for (auto it = chain.begin(); it != chain.end(); ++it) m_index.emplace(KeyRef(it->first), it);
  }

  std::vector<Chain> m_buckets;
  Index m_index;
};

}  // namespace plat
