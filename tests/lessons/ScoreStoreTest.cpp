// The score store over a real learner file: what is stored, what a new run reads back, and
// the chapter questions over the global exercise list.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATAGAllChaptersActivities.h"
#include "data/CDATAUsrProgress.h"
#include "data/ScopedInfoManager.h"
#include "data/StoreTestSupport.h"
#include "framework/TestApp.h"

namespace {

struct Activity {
  const wchar_t* chapter;
  int type;
  int kind;
};

class ScoreStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Type 12 has no settings text, so it is never counted.
    m_app.Define({L"Exercise4 = \"Listen and click\"", L"Exercise5 = \"See it type it\"", L"Exercise6 = \"Story\"",
                  L"Exercise8 = \"Reading\"", L"Exercise9 = \"Fill in\"", L"Exercise13 = \"Drag and match\"",
                  L"Exercise17 = \"Drag and match 5\"", L"Exercise28 = \"See it say it\"",
                  L"Exercise31 = \"Conversation\""});
    OpenStore();
  }
  void OpenStore() {
    m_pStore.reset();
    m_pStore = std::make_unique<ScopedInfoManager>(MakeStore());
    Store().SetUserFile(m_dir.Path("sam.usr"));
    if (std::filesystem::exists(m_dir.Host("sam.usr"))) {
      ASSERT_TRUE(Store().GetUserDataManager().LoadAll());
    }
  }
  InfoManager& Store() { return m_pStore->Get(); }
  void AddActivities(std::initializer_list<Activity> activities) {
    OwningRecordList* list = Store().GetGlobalDataManager().GetObjectList(L"AllChaptersActivities");
    ASSERT_NE(list, nullptr);
    for (const Activity& a : activities) {
      auto record = std::make_unique<CDATAGAllChaptersActivities>();
      record->m_iID = static_cast<int>(list->GetCount()) + 1;
      record->m_strName = a.chapter;
      record->m_iImplementationID = a.type;
      record->m_iActivityType = a.kind;
      list->AddTail(std::move(record));
    }
  }
  std::vector<const CDATAUsrProgress*> Results() {
    std::vector<const CDATAUsrProgress*> results;
    for (const auto& record : Store().GetUserDataManager().GetObjectList(L"Progress")->Records())
      results.push_back(dynamic_cast<const CDATAUsrProgress*>(record.get()));
    return results;
  }

  TestApp m_app;
  TempFolder m_dir;
  std::unique_ptr<ScopedInfoManager> m_pStore;
};

TEST_F(ScoreStoreTest, ScoresAreKeptWithinZeroAndFullMarksAndAKeyHoldsOneResult) {
  RecordExerciseScore(8, 13, 150, 0, 160, 1, L"03", 0);
  RecordExerciseScore(8, 30, -5, 0, 4, 1, L"03", 0);
  RecordExerciseScore(2, 4, 3, 0, 5, 1, L"03", 0);
  RecordExerciseScore(2, 4, 4, 0, 6, 1, L"03", 0);  // the same key: replaces score, total and date

  ASSERT_EQ(Results().size(), 3u);
  OpenStore();  // a new run reads the learner's file
  const auto results = Results();
  ASSERT_EQ(results.size(), 3u);
  struct Expected {
    int kind, type, score, total;
  };
  const Expected expected[] = {{8, 13, 100, 160}, {8, 30, 0, 4}, {2, 4, 4, 6}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const CDATAUsrProgress& r = *results[i];
    EXPECT_EQ(r.m_strChapter, L"03");
    EXPECT_EQ(r.m_iExerciseType, expected[i].kind);
    EXPECT_EQ(r.m_iActivityID, expected[i].type);
    EXPECT_EQ(r.m_iScore, expected[i].score);
    EXPECT_EQ(r.m_iValueExtra, expected[i].total);
    EXPECT_EQ(r.m_iItem, 0);
    EXPECT_EQ(r.m_iKeyExtra, 0);
    // The store's clock says 12/14/2026 23:54:03.
    EXPECT_EQ(r.m_strDateTime, L"12/14/26 23:54");
    int score = -1, total = -1;
    EXPECT_EQ(GetExerciseScore(L"03", expected[i].kind, expected[i].type, 0, &score, &total), 1);
    EXPECT_EQ(score, expected[i].score);
    EXPECT_EQ(total, expected[i].total);
  }
}

TEST_F(ScoreStoreTest, LookupsMatchChapterExactlyAndLeaveMissesUntouched) {
  RecordExerciseScore(8, 13, 2, 1, 3, 1, L"ab", 7);
  int score = -1, total = -1;
  // The reserved key is not compared.
  EXPECT_EQ(GetExerciseScore(L"ab", 8, 13, 1, &score, &total), 1);
  EXPECT_EQ(score, 2);
  EXPECT_EQ(total, 3);
  const struct {
    const wchar_t* chapter;
    int kind, type, item;
  } misses[] = {{L"AB", 8, 13, 1}, {L"ab", 8, 13, 0}, {L"ab", 2, 13, 1}, {L"ab", 8, 16, 1}, {L"", 8, 13, 1}};
  for (const auto& miss : misses) {
    score = total = -1;
    EXPECT_EQ(GetExerciseScore(miss.chapter, miss.kind, miss.type, miss.item, &score, &total), 0);
    EXPECT_EQ(score, -1);
    EXPECT_EQ(total, -1);
  }
}

std::wstring g_chapterShown;
std::wstring ChapterShown() { return g_chapterShown; }

TEST_F(ScoreStoreTest, AResultWithoutChapterGoesUnderTheCurrentChapter) {
  g_chapterShown = L"05";
  const CurrentChapterSource previous = SetCurrentChapterSource(&ChapterShown);
  RecordExerciseScore(2, 4, 5, 0, 5, 1, L"", 0);
  SetCurrentChapterSource(previous);
  int score = 0, total = 0;
  EXPECT_EQ(GetExerciseScore(L"05", 2, 4, 0, &score, &total), 1);
  EXPECT_EQ(score, 5);
  EXPECT_EQ(GetExerciseScore(L"", 2, 4, 0, &score, &total), 0);
}

// The chapter 03 of these tests: kind 2 with 4 and 5 counted, 6 (never counted) and 12 (no
// settings text); kind 8 with two of type 13 and one of 17; kind 5 with 8; kind 9 with a record
// of type 28 and one of 31 (both looked up as 31). 04 follows, and a stray 03 record after it
// belongs to no walk.
class ChapterScoreTest : public ScoreStoreTest {
 protected:
  void SetUp() override {
    ScoreStoreTest::SetUp();
    AddActivities({{L"01", 4, 2},
                   {L"03", 4, 2},
                   {L"03", 5, 2},
                   {L"03", 6, 2},
                   {L"03", 12, 2},
                   {L"03", 13, 8},
                   {L"03", 13, 8},
                   {L"03", 17, 8},
                   {L"03", 8, 5},
                   {L"03", 28, 9},
                   {L"03", 31, 9},
                   {L"04", 4, 2},
                   {L"03", 9, 2}});
  }
  void RecordAll() {
    RecordExerciseScore(2, 4, 3, 0, 5, 1, L"03", 0);
    RecordExerciseScore(2, 5, 4, 0, 5, 1, L"03", 0);
    RecordExerciseScore(8, 13, 1, 0, 2, 1, L"03", 0);  // the second 13 has no result: skipped
    RecordExerciseScore(8, 17, 2, 0, 2, 1, L"03", 0);
    RecordExerciseScore(5, 8, 1, 0, 3, 1, L"03", 0);
    RecordExerciseScore(9, 31, 5, 0, 5, 1, L"03", 0);
    RecordExerciseScore(9, 31, 3, 1, 5, 1, L"03", 0);
  }
};

TEST_F(ChapterScoreTest, NoResults) {
  EXPECT_EQ(GetChapterScore(L"03"), -1);
  EXPECT_EQ(HasChapterScore(L"03"), 0);
  for (const int kind : {2, 3, 5, 8, 9}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(GetChapterActivityScore(L"03", kind), 0);
    EXPECT_EQ(GetChapterKindScore(L"03", kind), -1);
  }
  // No exercise of kind 7: nothing to do, no score.
  EXPECT_EQ(GetChapterActivityScore(L"03", 7), 1);
  EXPECT_EQ(GetChapterKindScore(L"03", 7), -1);
}

TEST_F(ChapterScoreTest, SumsOverTheCountedExercises) {
  RecordAll();
  // 2: 3 + 4 of 10; 8: 1 of 2 (17 left out); 5: 1 of 3; 9: 8 of 10. 17 of 25.
  EXPECT_EQ(GetChapterScore(L"03"), 68);
  EXPECT_EQ(HasChapterScore(L"03"), 1);
  const struct {
    int kind, kindScore, done;
  } cases[] = {
      {2, 70, 1},  // 7 x 100 / 10
      {8, 75, 1},  // with 17: 3 of 4
      {5, 33, 1},  // 33.3
      {3, 57, 1},  // 8 then 5: 4 of 7, 57.1
      {9, 8, 1},   // the points
      {7, -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(GetChapterKindScore(L"03", c.kind), c.kindScore);
    EXPECT_EQ(GetChapterActivityScore(L"03", c.kind), c.done);
  }
}

TEST_F(ChapterScoreTest, TheWalkIgnoresCaseTheLookupsDoNot) {
  AddActivities({{L"x1", 4, 2}});
  RecordExerciseScore(2, 4, 1, 0, 2, 1, L"X1", 0);
  EXPECT_EQ(GetChapterKindScore(L"X1", 2), 50);
  EXPECT_EQ(GetChapterKindScore(L"x1", 2), -1);
}

TEST_F(ChapterScoreTest, AMissingFirstOccurrenceEndsTheWalk) {
  RecordAll();
  // Without the conversation's first result the chapter has no score; a conversation stored
  // under its record's type 28 never counts.
  auto& progress = *Store().GetUserDataManager().GetObjectList(L"Progress");
  for (std::size_t i = 0; i < progress.GetCount(); ++i) {
    auto* r = dynamic_cast<CDATAUsrProgress*>(progress.GetAt(i));
    if (r->m_iExerciseType == 9 && r->m_iItem == 0) r->m_iActivityID = 28;
  }
  EXPECT_EQ(GetChapterScore(L"03"), -1);
  EXPECT_EQ(GetChapterKindScore(L"03", 9), -1);
  EXPECT_EQ(GetChapterActivityScore(L"03", 9), 0);
  EXPECT_EQ(GetChapterKindScore(L"03", 2), 70);

  // 17 without its result: only the kind's own score is missing.
  progress.DeleteAllObjects();
  RecordAll();
  for (std::size_t i = 0; i < progress.GetCount(); ++i) {
    auto* r = dynamic_cast<CDATAUsrProgress*>(progress.GetAt(i));
    if (r->m_iActivityID == 17) r->m_iItem = 5;
  }
  EXPECT_EQ(GetChapterKindScore(L"03", 8), -1);
  EXPECT_EQ(GetChapterKindScore(L"03", 3), -1);
  EXPECT_EQ(GetChapterActivityScore(L"03", 8), 1);
  EXPECT_EQ(GetChapterScore(L"03"), 68);
}

TEST_F(ChapterScoreTest, PercentagesRoundHalfDown) {
  const struct {
    int score, total, percent;
  } cases[] = {{1, 8, 12}, {2, 3, 67}, {3, 8, 37}, {5, 8, 62}, {0, 3, 0}, {3, 3, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score * 100 + c.total);
    RecordExerciseScore(5, 8, c.score, 0, c.total, 1, L"03", 0);
    EXPECT_EQ(GetChapterKindScore(L"03", 5), c.percent);
  }
  // A total of 0 is no score.
  RecordExerciseScore(5, 8, 0, 0, 0, 1, L"03", 0);
  EXPECT_EQ(GetChapterKindScore(L"03", 5), -1);
}

TEST_F(ChapterScoreTest, AChapterWithoutCountedExercises) {
  AddActivities({{L"07", 6, 2}, {L"07", 7, 11}, {L"07", 12, 8}});
  EXPECT_EQ(GetChapterActivityScore(L"07", 2), 1);
  EXPECT_EQ(GetChapterScore(L"07"), -1);
  EXPECT_EQ(GetChapterKindScore(L"07", 2), -1);
  EXPECT_EQ(GetChapterKindScore(L"07", 9), 0);
  EXPECT_EQ(HasChapterScore(L"07"), 0);
}

}  // namespace
