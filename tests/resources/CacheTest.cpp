#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/MemoryStatus.h"
#include "resources/ResourceError.h"
#include "resources/TCacheManager.h"
#include "resources/TResource.h"

namespace {

// A resource that reports its deletion.
class Probe : public TResource {
 public:
  Probe(DWORD cost, std::vector<DWORD>* deleted, DWORD tag) : m_pDeleted(deleted), m_tag(tag) { m_dwCost = cost; }
  ~Probe() override {
    if (m_pDeleted) m_pDeleted->push_back(m_tag);
  }
  std::vector<DWORD>* m_pDeleted;
  DWORD m_tag;
};

TEST(Cache, SharedAndPrivateCopies) {
  TCacheManager cache(8192, 100);
  auto* r = new Probe(100, nullptr, 1);
  ASSERT_TRUE(cache.Insert(r, 7, 5, 1, 2));
  EXPECT_EQ(cache.Find(7, 5, 1, FALSE), r);
  EXPECT_EQ(r->m_nUseCount, 2);
  // A private copy is refused while the first is in use.
  EXPECT_EQ(cache.Find(7, 5, 1, TRUE), nullptr);
  auto* copy = new Probe(100, nullptr, 2);
  ASSERT_TRUE(cache.Insert(copy, 7, 5, 1, 2));
  EXPECT_EQ(copy->m_nCacheKey, MakeCacheKey(7, 5, 1, 1));
  cache.Release(r);
  cache.Release(r);
  EXPECT_EQ(cache.Find(7, 5, 1, TRUE), r);  // unused again: instance 0
}

TEST(Cache, InsertWithIdZeroIsRefusedAndReleaseDeletesTheUncachedResource) {
  std::vector<DWORD> deleted;
  TCacheManager cache(8192, 100);
  auto* r = new Probe(10, &deleted, 9);
  EXPECT_FALSE(cache.Insert(r, 0, 5, 1, 3));
  EXPECT_EQ(cache.GetCount(), 0u);
  r->CountUse(TRUE);
  cache.Release(r);
  EXPECT_EQ(deleted, std::vector<DWORD>{9});
}

TEST(Cache, ClassThreeStaysUntilItsLastRelease) {
  std::vector<DWORD> deleted;
  TCacheManager cache(8192, 100);
  auto* r = new Probe(10, &deleted, 1);
  cache.Insert(r, 3, 5, 1, 3);
  cache.Find(3, 5, 1, FALSE);
  cache.Release(r);
  EXPECT_TRUE(deleted.empty());
  cache.Release(r);
  EXPECT_EQ(deleted, std::vector<DWORD>{1});
  EXPECT_EQ(cache.GetCount(), 0u);
}

TEST(Cache, EvictionFreesOldestClassTwoThenAllThenClassOne) {
  // Budget 8192 KB. Costs in KB with their last use (older = smaller).
  struct Item {
    DWORD tag;
    int cacheClass;
    DWORD kilobytes;
    DWORD age;   // milliseconds before now
    bool inUse;
  };
  const std::vector<Item> items = {
      {1, 2, 1000, 500, false}, {2, 2, 1000, 900, false}, {3, 1, 3000, 950, false},
      {4, 2, 1000, 0, false},   // used in this very millisecond: passed over by oldest-first
      {5, 1, 2000, 990, true},  // in use: never freed
      {6, 3, 1000, 999, false}, // class 3 (kept here only while used)
  };
  std::vector<DWORD> deleted;
  TCacheManager cache(8192, 100);
  std::vector<Probe*> probes;
  for (const Item& it : items) {
    auto* p = new Probe(it.kilobytes * 1024, &deleted, it.tag);
    ASSERT_TRUE(cache.Insert(p, it.tag, 1, 1, it.cacheClass));
    probes.push_back(p);
  }
  // Set the times and counts by hand, then push the cache over budget with one release.
  const DWORD now = plat::timeGetTime();
  for (std::size_t i = 0; i < items.size(); ++i) {
    probes[i]->m_dwLastUse = items[i].age == 0 ? now + 100000 : now - items[i].age;
    probes[i]->m_nUseCount = items[i].inUse || items[i].cacheClass == 3 ? 1 : 0;
  }
  deleted.clear();
  cache.UpdateUsed();
  ASSERT_EQ(cache.GetUsed(), 9000u * 1024);
  probes[4]->m_nUseCount = 2;
  cache.Release(probes[4]);  // 9000 KB > 8192 KB: trim
  // need = 9000 - 8192 + 1 = 809 KB: the oldest class-2 (tag 2, 900 ms) goes, then used = 8000 KB <= budget.
  EXPECT_EQ(deleted, std::vector<DWORD>{2});
  EXPECT_EQ(cache.GetUsed(), 8000u * 1024);

  // Over budget again by much: all class 2 (oldest first, then the rest), then class 1.
  auto* big = new Probe(4000 * 1024, &deleted, 7);
  ASSERT_TRUE(cache.Insert(big, 7, 1, 1, 2));  // in use once inserted
  // 12000 KB used: oldest-first class 2 frees tag 1 (1000 KB; need 12000-8192+1 = 3809 KB)
  // then finds only tag 4 (used "now"), so the all-class-2 step frees 4; then class 1: tag 3.
  EXPECT_EQ(deleted, (std::vector<DWORD>{2, 1, 4, 3}));
  EXPECT_LE(cache.GetUsed(), 8192u * 1024);
  EXPECT_TRUE(cache.Contains(probes[4]));
  EXPECT_TRUE(cache.Contains(probes[5]));
  EXPECT_TRUE(cache.Contains(big));
}

TEST(Cache, TheMemoryStateAtCreationSetsTheStatus) {
  struct Case {
    DWORD load;
    ULONGLONG available;
    UINT budgetKilobytes, limit;
    int status;
  };
  const Case cases[] = {
      {50, 1ull << 30, 8192, 90, 0},
      {90, 1ull << 30, 8192, 90, 0},              // at the limit is not above it
      {91, 1ull << 30, 8192, 90, LowResources},
      {10, 8192ull * 1024 - 1, 8192, 90, LowResources},  // less available than the budget
      {10, 8192ull * 1024, 8192, 90, 0},
  };
  for (const Case& c : cases) {
    plat::SetMemoryStatusResponder([&] {
      plat::MEMORYSTATUS state;
      state.dwMemoryLoad = c.load;
      state.dwTotalPhys = 4ull << 30;
      state.dwAvailPhys = c.available;
      return state;
    });
    TCacheManager cache(c.budgetKilobytes, c.limit);
    EXPECT_EQ(cache.GetStatus(), c.status) << c.load << " " << c.available;
  }
  plat::SetMemoryStatusResponder({});
}

}  // namespace
