/*
 * Exercises an ID-to-position map through lookups of absent IDs, growth, repeated registration,
 * the extreme keys -1 and 0, and reuse after clearing.
 */
#include <gtest/gtest.h>

#include "data/CPositionMap.h"

TEST(PositionMap, KeepsTheLastPositionOfEachIdThroughGrowthAndClearing) {
  CPositionMap map;
  EXPECT_FALSE(map.Find(1).has_value());
  EXPECT_EQ(map.PositionOrZero(1), 0);
  // Enough IDs to grow the table several times, each registered twice.
  for (int id = 1; id <= 5000; ++id) map.Register(id * 7, id);
  for (int id = 1; id <= 5000; ++id) map.Register(id * 7, id + 100000);
  map.Register(-1, 3);  // an ID read as unsigned
  map.Register(0, 4);
  // 5000 distinct IDs plus -1 and 0; the second round replaced positions and added none.
  EXPECT_EQ(map.GetCount(), 5002u);
  EXPECT_EQ(map.Find(7), 100001);
  EXPECT_EQ(map.Find(35000), 105000);
  EXPECT_EQ(map.Find(-1), 3);
  EXPECT_EQ(map.Find(0), 4);
  EXPECT_FALSE(map.Find(8).has_value());
  EXPECT_EQ(map.PositionOrZero(8), 0);
  map.Clear();
  EXPECT_EQ(map.GetCount(), 0u);
  EXPECT_FALSE(map.Find(7).has_value());
  map.Register(7, 9);
  EXPECT_EQ(map.Find(7), 9);
  EXPECT_EQ(map.GetCount(), 1u);
}
