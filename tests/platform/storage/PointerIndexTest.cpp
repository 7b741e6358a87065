#include <gtest/gtest.h>

#include <vector>

#include "platform/storage/PointerIndex.h"

using namespace plat;

// Room made ahead keeps what was entered before it, and a table filled past the room made
// still finds every address.
TEST(PointerIndex, ReserveKeepsEntriesAndGrowsPastItsRoom) {
  std::vector<int> objects(5000);
  CPointerIndex index;
  for (int i = 0; i < 10; ++i) index.Set(&objects[i], static_cast<DWORD>(100 + i));
  index.Reserve(1000);
  EXPECT_EQ(index.GetCount(), 10u);
  for (int i = 10; i < 5000; ++i) index.Set(&objects[i], static_cast<DWORD>(100 + i));
  index.Reserve(10);  // less than held: changes nothing
  ASSERT_EQ(index.GetCount(), 5000u);
  for (int i = 0; i < 5000; ++i) {
    const DWORD* found = index.Find(&objects[i]);
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(*found, static_cast<DWORD>(100 + i)) << i;
  }
  const int outside = 0;
  EXPECT_EQ(index.Find(&outside), nullptr);
  EXPECT_EQ(index.Find(nullptr), nullptr);
}
