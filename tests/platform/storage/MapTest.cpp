/*
 * Checks the order in which CMap is walked, which depends on the bucket of each key and on the
 * history of inserts and removals. Fixed cases pin the order for chosen keys, for a map refilled
 * from an earlier state and for 64-bit keys. A random run then applies the same operations to CMap
 * and to ChainModel, a simple model with one vector per bucket, and compares both walks after each
 * step. The model shares HashKey with the test's expectations, so what it checks independently is
 * the handling of the chains.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/storage/Map.h"

using namespace plat;

namespace {

// Returns the keys in walk order, unsorted, so that a comparison with a list checks the order as
// well as the content.
template <class K, class V>
std::vector<K> Keys(const CMap<K, V>& map) {
  std::vector<K> keys;
  for (const auto& [k, v] : map) keys.push_back(k);
  return keys;
}

TEST(Map, IteratesBucketsInOrderNewestFirstInABucket) {
  CMap<DWORD, int> map;
  // Buckets of (key / 16) mod 17: 16 -> 1, 0 -> 0, 272 -> 0, 33 -> 2, 289 -> 1.
  for (DWORD k : {16u, 0u, 272u, 33u, 289u}) map[k] = static_cast<int>(k);
  // Bucket 0 holds 272 before 0 and bucket 1 holds 289 before 16, since the later key goes to the
  // head; 33 is alone in bucket 2.
  EXPECT_EQ(Keys(map), (std::vector<DWORD>{272, 0, 289, 16, 33}));
  map[0] = 5;  // replacing a value keeps its place
  EXPECT_EQ(Keys(map), (std::vector<DWORD>{272, 0, 289, 16, 33}));
  EXPECT_TRUE(map.RemoveKey(272));
  EXPECT_FALSE(map.RemoveKey(272));
  EXPECT_EQ(Keys(map), (std::vector<DWORD>{0, 289, 16, 33}));
  int v = 0;
  EXPECT_TRUE(map.Lookup(0, v));
  EXPECT_EQ(v, 5);
  EXPECT_EQ(map.GetCount(), 4u);
}

TEST(Map, RefillWalksAsAMapFilledAnew) {
  // The keys in the order to enter; the map first holds them from another history (a
  // different order, a key removed and entered again), then a different set.
  const std::vector<DWORD> keys = {16, 0, 272, 33, 289, 5, 560, 1, 306};
  const auto valueOf = [&](std::size_t i) { return static_cast<int>(100 + i); };
  CMap<DWORD, int> fresh;
  for (std::size_t i = 0; i < keys.size(); ++i) fresh[keys[i]] = valueOf(i);
  const auto walk = [](const CMap<DWORD, int>& map) {
    std::vector<std::pair<DWORD, int>> out;
    for (const auto& [k, v] : map) out.emplace_back(k, v);
    return out;
  };
  CMap<DWORD, int> same;
  // The same keys enter in reverse, so each chain starts out the wrong way round. The negative
  // values would show up if Refill left one in place.
  for (DWORD k : {306u, 1u, 560u, 5u, 289u, 33u, 272u, 0u, 16u}) same[k] = -1;
  same.RemoveKey(272);
  same[272] = -2;
  same.Refill(keys, valueOf);
  EXPECT_EQ(walk(same), walk(fresh));
  // 560 is at index 6 of keys, so its value is 100 + 6.
  EXPECT_EQ(*same.Find(560), 106);
  // The three starting sets are a smaller one with a foreign key, one of equal size where 7 stands
  // in place of 306, and an empty one. The second shows that an equal count does not mean equal
  // keys.
  for (const std::vector<DWORD>& other : std::vector<std::vector<DWORD>>{{16, 0, 999}, {16, 0, 272, 33, 289, 5, 560, 1, 7}, {}}) {
    CMap<DWORD, int> map;
    for (DWORD k : other) map[k] = -1;
    map.Refill(keys, valueOf);
    EXPECT_EQ(walk(map), walk(fresh));
    EXPECT_FALSE(map.Find(999));
    EXPECT_EQ(map.GetCount(), keys.size());
  }
}

TEST(Map, SixtyFourBitKeysHashOnTheirLowWord) {
  CMap<ULONGLONG, int> map;
  map[(1ull << 32) | 16] = 1;
  map[0] = 2;
  map[16] = 3;
  // The first key has the low word 16 and shares bucket 1 with the plain 16, which entered later
  // and so comes first. Both remain, because keys are still compared in full.
  EXPECT_EQ(Keys(map), (std::vector<ULONGLONG>{0, 16, (1ull << 32) | 16}));
}

}  // namespace

namespace {

// A plain model of the platform's map: chains as vectors, head first, searched in full.
template <class K>
class ChainModel {
 public:
  // The size must be at least 1, as Chain divides by it.
  explicit ChainModel(UINT size) : m_chains(size) {}
  std::vector<std::pair<K, int>>& Chain(const K& key) { return m_chains[HashKey(key) % m_chains.size()]; }
  int* Find(const K& key) {
    for (auto& entry : Chain(key))
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  void Set(const K& key, int value) {
    if (int* found = Find(key)) {
      *found = value;
      return;
    }
    auto& chain = Chain(key);
    // A new key goes to the head of its chain, while a replaced value above keeps its place; the
    // walk order rests on this difference.
    chain.insert(chain.begin(), {key, value});
  }
  bool Remove(const K& key) {
    auto& chain = Chain(key);
    for (auto it = chain.begin(); it != chain.end(); ++it) {
      if (it->first == key) {
        chain.erase(it);
        return true;
      }
    }
    return false;
  }
  std::vector<std::pair<K, int>> Walk() const {
    std::vector<std::pair<K, int>> all;
    for (const auto& chain : m_chains) all.insert(all.end(), chain.begin(), chain.end());
    return all;
  }

 private:
  std::vector<std::vector<std::pair<K, int>>> m_chains;
};

template <class K>
std::vector<std::pair<K, int>> Walk(const CMap<K, int>& map) {
  std::vector<std::pair<K, int>> all;
  for (const auto& [k, v] : map) all.emplace_back(k, v);
  return all;
}

// Random inserts, replacements, removals, look-ups and clears on the map and on the model;
// after each step both walk in the same order with the same values.
template <class K, class MakeKey>
void RunAgainstModel(UINT tableSize, unsigned seed, int keyRange, MakeKey makeKey) {
  SCOPED_TRACE(testing::Message() << "table " << tableSize << " seed " << seed);
  CMap<K, int> map;
  // The default size is left untouched so that a map without a call to InitHashTable is tested
  // too.
  if (tableSize != CMap<K, int>::kDefaultHashSize) map.InitHashTable(tableSize);
  ChainModel<K> model(tableSize);
  std::uint32_t state = seed;
  auto next = [&state](std::uint32_t n) {
    // The arithmetic wraps modulo 2^32, so a seed gives the same run each time. The low eight bits
    // are dropped because they repeat with short periods in such a generator.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  for (int step = 0; step < 3000; ++step) {
    const K key = makeKey(static_cast<int>(next(static_cast<std::uint32_t>(keyRange))));
    const int value = static_cast<int>(next(1000));
    switch (next(10)) {
      case 0:
      case 1:
      case 2:
        map[key] = value;
        model.Set(key, value);
        break;
      case 3:
      case 4:
        map.SetAt(key, value);
        model.Set(key, value);
        break;
      case 5:
      case 6:
      case 7:
        ASSERT_EQ(map.RemoveKey(key), model.Remove(key));
        break;
      case 8: {
        const int* found = map.Find(key);
        const int* expected = model.Find(key);
        ASSERT_EQ(found != nullptr, expected != nullptr);
        if (found) {
          ASSERT_EQ(*found, *expected);
        }
        break;
      }
      default:
        // A clear happens in one of 40 of these steps, about one step in 400 overall, which leaves
        // the map time to fill between clears.
        if (next(40) == 0) {
          map.RemoveAll();
          // The model starts again with the same number of chains, so the map is expected to keep
          // its table size through RemoveAll.
          model = ChainModel<K>(tableSize);
        }
        break;
    }
    ASSERT_EQ(map.GetCount(), model.Walk().size());
    ASSERT_EQ(Walk(map), model.Walk()) << "after step " << step;
  }
  // A copy walks the same way and stands on its own.
  CMap<K, int> copy(map);
  ASSERT_EQ(Walk(copy), model.Walk());
  // Clearing the copy must leave the original whole, which would fail if the two shared entries.
  copy.RemoveAll();
  ASSERT_EQ(Walk(map), model.Walk());
}

TEST(Map, KeepsTheChainOrderOfAPlainModelUnderRandomChanges) {
  // A table of size 1 puts all keys in one chain, which tests removal from its head, middle and
  // end; 101 gives mostly short chains.
  for (UINT size : {17u, 1u, 7u, 101u})
    for (unsigned seed : {1u, 2u, 3u}) {
      RunAgainstModel<DWORD>(size, seed, 400, [](int k) { return static_cast<DWORD>(k * 7); });
      RunAgainstModel<std::wstring>(size, seed, 300, [](int k) { return L"key" + std::to_wstring(k); });
    }
}

}  // namespace
