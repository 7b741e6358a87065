// Sorting of data lists, the position maps of the indexed classes and the comparisons
// that use another class's positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <tuple>

#include "data/CDATACActivitiesManager.h"
#include "data/CDATACHeadings.h"
#include "data/CDATACQuestions.h"
#include "data/CDATACStoryAndAction.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGCourse.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryManager.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/CDATAGLessonType.h"
#include "data/CDATATuvora.h"
#include "data/DataMap.h"
#include "data/SortDataList.h"
#include "platform/core/Random.h"
#include "platform/core/StringOps.h"

namespace {

std::unique_ptr<CDATACHeadings> Heading(int id, int order) {
  auto h = std::make_unique<CDATACHeadings>();
  h->m_iID = id;
  h->m_iOrder = order;
  return h;
}

std::vector<int> Ids(const OwningRecordList& list) {
  std::vector<int> ids;
  for (const auto& r : list.Records()) ids.push_back(r ? r->GetRecordID() : -99);
  return ids;
}

std::vector<DWORD> SortedWalk(const DataMap& map) {
  std::vector<DWORD> ids;
  for (auto pos = map.GetStartPosition(); pos;) {
    DWORD id = 0;
    CDATABase* rec = nullptr;
    map.GetNextSorted(pos, id, rec);
    ids.push_back(id);
    if (rec) {
      EXPECT_EQ(static_cast<DWORD>(rec->GetRecordID()), id);
    }
  }
  return ids;
}

TEST(SortDataList, OrdersByTheSortKeysAndRegistersPositions) {
  OwningRecordList list;
  const std::vector<std::pair<int, int>> rows = {{1, 30}, {2, 10}, {3, 0}, {4, 20}, {5, 5}, {6, 0}};
  for (auto [id, order] : rows) list.AddTail(Heading(id, order));
  CDATACHeadings::Positions().Register(99, 4);  // cleared by the sort
  SortDataList(list);
  // Keys: order, or the ID when the order is 0: 30, 10, 3, 20, 5, 6.
  EXPECT_EQ(Ids(list), (std::vector<int>{3, 5, 6, 2, 4, 1}));
  EXPECT_FALSE(CDATACHeadings::Positions().Find(99));
  EXPECT_EQ(CDATACHeadings::GetPosition(2), 3);
  EXPECT_EQ(CDATACHeadings::GetPosition(1), 5);
}

TEST(SortDataList, EdgeCases) {
  OwningRecordList empty;
  SortDataList(empty);
  EXPECT_TRUE(empty.IsEmpty());

  CDATACHeadings::Positions().Clear();
  OwningRecordList single;
  single.AddTail(Heading(8, 0));
  SortDataList(single);
  EXPECT_EQ(Ids(single), std::vector<int>{8});
  EXPECT_EQ(CDATACHeadings::Positions().GetCount(), 0u);  // nothing registered

  // A class without sort keys keeps its order.
  OwningRecordList plain;
  for (int i = 0; i < 7; ++i) {
    auto c = std::make_unique<CDATAGCourse>();
    c->m_iRecordID = 10 - i;
    plain.AddTail(std::move(c));
  }
  SortDataList(plain);
  EXPECT_EQ(Ids(plain), (std::vector<int>{10, 9, 8, 7, 6, 5, 4}));

  // All keys equal: the order stays.
  OwningRecordList equal;
  for (int id : {4, 2, 9, 1}) equal.AddTail(Heading(id, 7));
  SortDataList(equal);
  EXPECT_EQ(Ids(equal), (std::vector<int>{4, 2, 9, 1}));

  // Mixed classes and null entries: records of other key families compare equal.
  OwningRecordList mixed;
  mixed.AddTail(Heading(5, 0));
  mixed.AddTail(std::make_unique<CDATAGCourse>());
  mixed.AddTail(nullptr);
  mixed.AddTail(Heading(2, 0));
  auto level = std::make_unique<CDATAGLessonType>();
  level->m_iID = 1;
  mixed.AddTail(std::move(level));
  SortDataList(mixed);
  EXPECT_EQ(mixed.GetCount(), 5u);
  std::vector<int> ids = Ids(mixed);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{-99, 0, 1, 2, 5}));
}

TEST(DataMapSort, BuildSortedOrderGivesASortedWalk) {
  DataMap map;
  for (auto [id, order] : std::vector<std::pair<int, int>>{{40, 1}, {3, 9}, {17, 4}, {300, 2}, {5, 0}})
    map.Add(id, Heading(id, order));
  map.BuildSortedOrder();
  EXPECT_TRUE(map.IsOrderComplete());
  EXPECT_EQ(SortedWalk(map), (std::vector<DWORD>{40, 300, 17, 5, 3}));
  EXPECT_EQ(CDATACHeadings::GetPosition(3), 4);
  // An entry removed afterwards leaves an incomplete order map: the walk is plain.
  map.RemoveId(17, true);
  EXPECT_EQ(map.GetCount(), 4u);
  EXPECT_EQ(map.Order().GetCount(), 4u);
}

// A dictionary entry that compares as any entry does but offers no folded text, so that a
// sort of such entries takes the general path through CompareSortKeys.
class CPlainDictionaryEntry : public CDATAGDictionary {
 public:
  bool AppendFoldedSortText(std::wstring&) const override { return false; }
};

TEST(DataMapSort, DictionaryEntriesSortByFoldedTextsAsByTheirComparisons) {
  // Words that tie without regard to case, prefixes of each other, the empty word and
  // letters folded above U+00BF: the order of ties depends on every move of the sort.
  std::vector<std::wstring> words;
  const std::wstring letters = L"aAb\u00C4\u00E4\u0178\u00FF";
  for (wchar_t x : letters) {
    words.push_back(std::wstring(1, x));
    for (wchar_t y : letters) words.push_back(std::wstring{x, y});
  }
  words.push_back(L"");
  words.push_back(L"B");
  const auto sort = [&](bool plain, std::vector<int>& positions) {
    DataMap map;
    for (std::size_t i = 0; i < words.size(); ++i) {
      std::unique_ptr<CDATAGDictionary> entry =
          plain ? std::make_unique<CPlainDictionaryEntry>() : std::make_unique<CDATAGDictionary>();
      const int id = static_cast<int>((i * 37) % 211 + 1);
      entry->m_iID = id;
      entry->m_strText2 = words[i];
      map.Add(static_cast<DWORD>(id), std::move(entry));
    }
    map.BuildSortedOrder();
    positions.clear();
    for (std::size_t i = 0; i < words.size(); ++i)
      positions.push_back(CDATAGDictionary::GetPosition(static_cast<int>((i * 37) % 211 + 1)));
    std::vector<std::wstring> walked;
    for (DWORD id : SortedWalk(map)) walked.push_back(static_cast<const CDATAGDictionary*>(map.Lookup(id))->m_strText2);
    return walked;
  };
  std::vector<int> folded, general;
  const std::vector<std::wstring> byFolded = sort(false, folded);
  const std::vector<std::wstring> byGeneral = sort(true, general);
  EXPECT_EQ(byFolded, byGeneral);
  EXPECT_EQ(folded, general);
  ASSERT_EQ(byFolded.size(), words.size());
  for (std::size_t i = 1; i < byFolded.size(); ++i) EXPECT_LE(plat::CompareNoCase(byFolded[i - 1], byFolded[i]), 0) << i;

  // Entries that share a record ID under different keys: the last move of either decides.
  const auto sortShared = [&](bool plain) {
    DataMap map;
    for (std::size_t i = 0; i < words.size(); ++i) {
      std::unique_ptr<CDATAGDictionary> entry =
          plain ? std::make_unique<CPlainDictionaryEntry>() : std::make_unique<CDATAGDictionary>();
      entry->m_iID = i % 5 == 2 ? 1000 : static_cast<int>(i + 1);
      entry->m_strText2 = words[i];
      map.Add(static_cast<DWORD>(i + 1), std::move(entry));
    }
    map.BuildSortedOrder();
    std::vector<std::pair<DWORD, DWORD>> order;
    for (const auto& [key, value] : map.Order()) order.emplace_back(key, value);
    std::vector<int> positions;
    for (std::size_t i = 0; i <= words.size(); ++i) positions.push_back(CDATAGDictionary::GetPosition(static_cast<int>(i + 1)));
    positions.push_back(CDATAGDictionary::GetPosition(1000));
    return std::make_pair(order, positions);
  };
  EXPECT_EQ(sortShared(false), sortShared(true));

  // A list whose first entry is the least: its slot never takes a move, and its entry is
  // never registered.
  const auto sortList = [&](bool plain) {
    OwningRecordList list;
    for (std::size_t i = 0; i < words.size(); ++i) {
      std::unique_ptr<CDATAGDictionary> entry =
          plain ? std::make_unique<CPlainDictionaryEntry>() : std::make_unique<CDATAGDictionary>();
      entry->m_iID = static_cast<int>(i + 1);
      entry->m_strText2 = i == 0 ? std::wstring() : words[i];
      list.AddTail(std::move(entry));
    }
    SortDataList(list);
    std::vector<int> positions;
    for (std::size_t i = 0; i < words.size(); ++i) positions.push_back(CDATAGDictionary::GetPosition(static_cast<int>(i + 1)));
    return std::make_tuple(Ids(list), positions, CDATAGDictionary::Positions().GetCount());
  };
  const auto listed = sortList(false);
  EXPECT_EQ(listed, sortList(true));
  EXPECT_EQ(std::get<2>(listed), words.size() - 1);
}

TEST(DataMapSort, DistinctDictionaryEntriesSortByFoldedTextsAsByTheirComparisons) {
  // No two words tie: prefixes of each other, the empty word, letters folded above U+00BF,
  // numbers that sort unlike their values. Each case starts with the least word first, in
  // the middle or last, and in the slots' own order or reversed.
  std::vector<std::wstring> words = {L"", L"b", L"\u00C4", L"\u00FFa"};
  for (int i = 1; i <= 120; ++i) words.push_back(L"word" + std::to_wstring(i * 7 % 121));
  const auto sort = [&](bool plain, std::size_t leastAt, bool reversed) {
    std::vector<std::wstring> placed = words;
    std::swap(placed[0], placed[leastAt]);
    if (reversed) std::reverse(placed.begin(), placed.end());
    DataMap map;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      std::unique_ptr<CDATAGDictionary> entry =
          plain ? std::make_unique<CPlainDictionaryEntry>() : std::make_unique<CDATAGDictionary>();
      const int id = static_cast<int>((i * 37) % 211 + 1);
      entry->m_iID = id;
      entry->m_strText2 = placed[i];
      map.Add(static_cast<DWORD>(id), std::move(entry));
    }
    map.BuildSortedOrder();
    std::vector<std::pair<DWORD, DWORD>> order;
    for (const auto& [key, value] : map.Order()) order.emplace_back(key, value);
    std::vector<int> positions;
    for (std::size_t i = 0; i < placed.size(); ++i)
      positions.push_back(CDATAGDictionary::GetPosition(static_cast<int>((i * 37) % 211 + 1)));
    std::vector<std::wstring> walked;
    for (DWORD id : SortedWalk(map)) walked.push_back(static_cast<const CDATAGDictionary*>(map.Lookup(id))->m_strText2);
    return std::make_tuple(walked, order, positions, CDATAGDictionary::Positions().GetCount());
  };
  const auto sortList = [&](bool plain, std::size_t leastAt, bool reversed) {
    std::vector<std::wstring> placed = words;
    std::swap(placed[0], placed[leastAt]);
    if (reversed) std::reverse(placed.begin(), placed.end());
    OwningRecordList list;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      std::unique_ptr<CDATAGDictionary> entry =
          plain ? std::make_unique<CPlainDictionaryEntry>() : std::make_unique<CDATAGDictionary>();
      entry->m_iID = static_cast<int>(i + 1);
      entry->m_strText2 = placed[i];
      list.AddTail(std::move(entry));
    }
    SortDataList(list);
    std::vector<int> positions;
    for (std::size_t i = 0; i < placed.size(); ++i) positions.push_back(CDATAGDictionary::GetPosition(static_cast<int>(i + 1)));
    return std::make_tuple(Ids(list), positions, CDATAGDictionary::Positions().GetCount());
  };
  for (const std::size_t leastAt : {std::size_t{0}, std::size_t{61}, words.size() - 1})
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "least at " << leastAt << (reversed ? ", reversed" : ""));
      const auto folded = sort(false, leastAt, reversed);
      EXPECT_EQ(folded, sort(true, leastAt, reversed));
      const std::vector<std::wstring>& walked = std::get<0>(folded);
      ASSERT_EQ(walked.size(), words.size());
      for (std::size_t i = 1; i < walked.size(); ++i) EXPECT_LT(plat::CompareNoCase(walked[i - 1], walked[i]), 0) << i;
      EXPECT_EQ(sortList(false, leastAt, reversed), sortList(true, leastAt, reversed));
    }
  // A list whose first entry is the least: its slot never takes a move, and its entry is
  // never registered.
  EXPECT_EQ(std::get<2>(sortList(false, 0, false)), words.size() - 1);
  EXPECT_EQ(std::get<2>(sortList(false, 5, false)), words.size());
}

TEST(DataMapSort, SingleIndexedRecordIsRegisteredAtPositionOne) {
  DataMap map;
  map.Add(12, Heading(12, 0));
  map.BuildSortedOrder();
  EXPECT_EQ(CDATACHeadings::GetPosition(12), 1);
}

TEST(DataMapSort, WalkWithAKeyMissingFromACompleteOrderMap) {
  DataMap map;
  map.Add(1, Heading(1, 0));
  map.Add(2, Heading(2, 0));
  map.Order().RemoveAll();
  map.Order()[1] = 2;
  map.Order()[7] = 1;  // complete by count, but key 2 has no entry
  std::vector<DWORD> ids;
  std::vector<CDATABase*> recs;
  for (auto pos = map.GetStartPosition(); pos;) {
    DWORD id = 0;
    CDATABase* rec = nullptr;
    map.GetNextSorted(pos, id, rec);
    ids.push_back(id);
    recs.push_back(rec);
  }
  // Keys 1 and 2 share a bucket, 2 at the head of its chain.
  EXPECT_EQ(ids, (std::vector<DWORD>{0xFFFFFFFFu, 2}));
  EXPECT_EQ(recs[0], nullptr);
  EXPECT_EQ(recs[1], map.Lookup(2));
}

TEST(DataMapSort, DeleteAllDeletesEachRecordOnceWhateverTheOrderMapSays) {
  DataMap map;
  map.Add(1, Heading(1, 0));
  map.Add(2, Heading(2, 0));
  map.Order()[1] = 1;
  map.Order()[2] = 1;  // both keys name record 1
  map.DeleteAll();     // ASan reports a double delete or a leak
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_TRUE(map.Order().IsEmpty());
}

TEST(Comparisons, CompareIDsOfAnIndexedClass) {
  CDATACHeadings h;
  CDATACHeadings::Positions().Clear();
  CDATACHeadings::Positions().Register(1, 3);
  CDATACHeadings::Positions().Register(2, 1);
  EXPECT_EQ(h.CompareIDs(1, 2), 2);
  EXPECT_EQ(h.CompareIDs(1, 99), 3);
  EXPECT_EQ(h.CompareIDs(99, 1), 0);
  EXPECT_EQ(CDATAGCourse().CompareIDs(1, 2), 0);
}

TEST(Comparisons, LargeUnsignedKeyDifferencesKeepTheirSign) {
  CDATAGLessonType a, b;
  a.m_iOrder = static_cast<int>(0x90000000u);
  b.m_iOrder = 1;
  EXPECT_GT(a.CompareSortKeys(b), 0);
  EXPECT_LT(b.CompareSortKeys(a), 0);
  a.m_iOrder = 5;
  b.m_iOrder = 9;
  EXPECT_EQ(a.CompareSortKeys(b), -4);
}

TEST(Comparisons, TextKeysIgnoreCase) {
  CDATAGDictionary a, b;
  a.m_strText2 = L"Abeja";
  b.m_strText2 = L"abeja";
  EXPECT_EQ(a.CompareSortKeys(b), 0);
  b.m_strText2 = L"b";
  EXPECT_LT(a.CompareSortKeys(b), 0);
  CDATATuvora t, u;
  t.m_strSortText = L"x";
  u.m_strSortText = L"X";
  t.m_strSortText2 = L"a";
  u.m_strSortText2 = L"B";
  EXPECT_LT(t.CompareSortKeys(u), 0);
}

TEST(Comparisons, ChildrenOrderByTheirParentsPositions) {
  // Vocabulary words by heading position, then order, then ID.
  CDATACHeadings::Positions().Clear();
  CDATACHeadings::Positions().Register(10, 2);
  CDATACHeadings::Positions().Register(20, 5);
  CDATACVocabulary a, b;
  a.m_iHeadingID = 10;
  b.m_iHeadingID = 20;
  a.m_iOrder = 9;
  EXPECT_EQ(a.CompareSortKeys(b), -3);
  b.m_iHeadingID = 10;
  a.m_iOrder = b.m_iOrder = 4;
  a.m_iID = 3;
  b.m_iID = 1;
  EXPECT_EQ(a.CompareSortKeys(b), 2);

  // Story items by activity position; activities by type, then order or ID.
  CDATACActivitiesManager x, y;
  x.m_iActivityType = y.m_iActivityType = 3;
  x.m_iID = 7;
  y.m_iID = 1;
  y.m_iOrder = 2;
  EXPECT_EQ(x.CompareSortKeys(y), 5);
  CDATACActivitiesManager::Positions().Clear();
  CDATACActivitiesManager::Positions().Register(4, 1);
  CDATACStoryAndAction s, t;
  s.m_iActivityID = 4;
  t.m_iActivityID = 77;  // not in the map: position 0
  EXPECT_EQ(s.CompareSortKeys(t), 1);
}

TEST(Comparisons, DictionaryAssignmentsByTopicThenOrderOrEntryPosition) {
  CDATAGDictionaryTopics::Positions().Clear();
  CDATAGDictionary::Positions().Clear();
  CDATAGDictionary::Positions().Register(100, 7);
  CDATAGDictionary::Positions().Register(200, 3);
  CDATAGDictionaryManager a, b;
  a.m_iTopicID = b.m_iTopicID = 1;
  a.m_iWordID = 100;
  b.m_iWordID = 200;
  EXPECT_EQ(a.CompareSortKeys(b), 4);  // both without order: dictionary positions
  a.m_iOrder = 2;
  EXPECT_EQ(a.CompareSortKeys(b), 2 - 200);  // this one has an order: the second keys
}

TEST(Comparisons, RandomQuestionsAreSortedWithoutHarm) {
  plat::srand(64);
  CDATACQuestions q;
  for (int i = 0; i < 50; ++i) {
    const int r = q.CompareSortKeys(q);
    EXPECT_TRUE(r == 0 || r == -1);
  }
  OwningRecordList list;
  for (int i = 0; i < 200; ++i) {
    auto rec = std::make_unique<CDATACQuestions>();
    rec->m_iID = i;
    list.AddTail(std::move(rec));
  }
  SortDataList(list);
  std::vector<int> ids = Ids(list);
  std::vector<int> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 200; ++i) EXPECT_EQ(sorted[i], i);
  EXPECT_NE(ids, sorted);
}

}  // namespace
