// The pretest screen's entry list from activity tables made here: headings per kind, the order
// by category and order number, the part numbers counted per type and per dialog or other kind,
// unexpected types reported once each, and more records than the old table of twenty held.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/CDATACActivitiesManager.h"
#include "data/DataMap.h"
#include "screens/essentials/PretestEntries.h"

namespace {

// id, exercise type, kind, order
struct Row {
  int id;
  int type;
  int kind;
  int order;
};

void Fill(DataMap& map, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    auto r = std::make_unique<CDATACActivitiesManager>();
    r->m_iID = row.id;
    r->m_iImplementationID = row.type;
    r->m_iActivityType = row.kind;
    r->m_iOrder = row.order;
    map.Add(static_cast<DWORD>(row.id), std::move(r));
  }
  map.BuildSortedOrder();  // walked by id, as the chapter files keep them
}

struct Seen {
  int type;
  int category;
  int id;
};

std::vector<Seen> Listed(const PretestEntries& entries) {
  std::vector<Seen> out;
  for (const auto& e : entries.m_arrEntries) out.push_back({e->m_iExerciseType, e->m_iGroupKind, e->m_iID});
  return out;
}

bool operator==(const Seen& a, const Seen& b) { return a.type == b.type && a.category == b.category && a.id == b.id; }

TEST(PretestEntries, KindsGetHeadingsAndSortByCategoryThenOrder) {
  // A reading record, dialog records, a vocabulary one and a kind-1 one (skipped, though its
  // position counts). The activity list walks its records by kind, then id: 5, 4, 1, 2, 3, 6, 7.
  DataMap table;
  Fill(table, {{1, 30, 5, 1}, {2, 30, 8, 2}, {3, 28, 8, 3}, {4, 30, 2, 4}, {5, 30, 1, 5}, {6, 30, 8, 6}, {7, 28, 8, 7}});
  std::vector<int> reported;
  for (const bool online : {false, true}) {
    SCOPED_TRACE(online ? "on-line reading" : "without on-line reading");
    reported.clear();
    const PretestEntries entries = BuildPretestEntries(&table, online, [&](int pos) { reported.push_back(pos); });
    // One heading per kind, carrying its record's order and staying before it; the vocabulary
    // entries first, then dialog and reading; the on-line reading entry, walked before the
    // reading heading, sorts last.
    std::vector<Seen> expected = {{99, 1, 4}, {30, 1, 4}, {99, 2, 2}, {30, 2, 2}, {28, 2, 3},
                                  {30, 2, 6}, {28, 2, 7}, {99, 3, 1}, {30, 3, 1}};
    if (online) expected.push_back({31, 4, 1});
    EXPECT_EQ(Listed(entries), expected);
    EXPECT_TRUE(reported.empty());
    // Part numbers by walk position: skipped (-1), 30 of kind 2 (0), 30 of kind 5 (1: the second
    // non-dialog type 30), 30 of kind 8 (0), 28 of kind 8 (0), 30 of kind 8 (1), 28 of kind 8 (1).
    EXPECT_EQ(entries.m_arrPartNumbers, (std::vector<int>{-1, 0, 1, 0, 0, 1, 1}));
  }
}

TEST(PretestEntries, EqualOrdersKeepTheirWalkOrder) {
  // Dialog records of one order: the entries keep the list's walk order.
  DataMap table;
  Fill(table, {{1, 30, 8, 5}, {2, 28, 8, 5}, {3, 30, 8, 5}});
  const PretestEntries entries = BuildPretestEntries(&table, false, {});
  const std::vector<Seen> listed = Listed(entries);
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0].type, 99);
  std::vector<int> walked;
  DataMap::Position pos = table.GetStartPosition();
  while (pos) {
    DWORD id = 0;
    CDATABase* record = nullptr;
    table.GetNextSorted(pos, id, record);
    walked.push_back(static_cast<int>(id));
  }
  EXPECT_EQ((std::vector<int>{listed[1].id, listed[2].id, listed[3].id}), walked);
}

TEST(PretestEntries, UnexpectedTypesAreReportedOnceAndManyRecordsFit) {
  std::vector<Row> rows = {{1, 4, 8, 1}, {2, 30, 8, 2}};
  for (int id = 3; id <= 25; ++id) rows.push_back({id, 28, 8, id});
  DataMap table;
  Fill(table, rows);
  std::vector<int> reported;
  const PretestEntries entries = BuildPretestEntries(&table, false, [&](int pos) { reported.push_back(pos); });
  EXPECT_EQ(reported, (std::vector<int>{0}));
  ASSERT_EQ(entries.m_arrPartNumbers.size(), 25u);
  EXPECT_EQ(entries.m_arrPartNumbers[0], -1);
  EXPECT_EQ(entries.m_arrPartNumbers[1], 0);
  EXPECT_EQ(entries.m_arrPartNumbers[24], 22);  // the 23rd type-28 dialog record
  EXPECT_EQ(entries.m_arrEntries.size(), 26u);  // one heading and 25 records
  EXPECT_EQ(entries.PartNumberOf(*entries.m_arrEntries.back()), 22);
  EXPECT_EQ(entries.PartNumberOf(*entries.m_arrEntries.front()), -1);  // the heading
}

TEST(PretestEntries, NoTableGivesNoEntries) {
  EXPECT_TRUE(BuildPretestEntries(nullptr, true, {}).m_arrEntries.empty());
  const DataMap empty;
  EXPECT_TRUE(BuildPretestEntries(&empty, true, {}).m_arrEntries.empty());
}

}  // namespace
