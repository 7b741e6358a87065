#include <gtest/gtest.h>

#include <vector>

#include "platform/storage/Map.h"

using namespace plat;

namespace {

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

TEST(Map, SixtyFourBitKeysHashOnTheirLowWord) {
  CMap<ULONGLONG, int> map;
  map[(1ull << 32) | 16] = 1;
  map[0] = 2;
  map[16] = 3;
  EXPECT_EQ(Keys(map), (std::vector<ULONGLONG>{0, 16, (1ull << 32) | 16}));
}

}  // namespace
