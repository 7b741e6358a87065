// The sample learner Sam as databuild writes it from course/data/learners/Sam.txt, read back by
// the program's own user file and score store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATAUsrPreferences.h"
#include "data/CDATAUsrTrack.h"
#include "data/DataMap.h"
#include "data/ScopedInfoManager.h"
#include "data/StoreTestSupport.h"

namespace {

// Runs the databuild tool through the shell in a temporary folder and judges it by its exit status
// and what it leaves on disk. For the good source, a fresh store is pointed at the written file
// and loads it, and the preferences, track and progress records are compared with fixed values.
// Broken sources must give a non-zero status and no output file. The user file has to be set
// before LoadAll, which takes no path of its own.
TEST(SampleLearner, SamHasTrackLevelLessonOwnTrackAndResults) {
  TempFolder dir;
  const std::string cmd = std::string("'") + ORV_DATABUILD + "' learner '" + ORV_SOURCE_DIR +
                          "/course/data/learners/Sam.txt' '" + dir.Host("Sam.usr") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ScopedInfoManager store(MakeStore());
  store.Get().SetUserFile(dir.Path("Sam.usr"));
  UserDataManager& user = store.Get().GetUserDataManager();
  ASSERT_TRUE(user.LoadAll());

  OwningRecordList* preferences = user.GetObjectList(L"Preferences");
  ASSERT_EQ(preferences->GetCount(), 1u);
  const auto* p = dynamic_cast<const CDATAUsrPreferences*>(preferences->GetAt(0));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_strUserText, L"Sam");
  EXPECT_EQ(p->m_strTrackName, L"Travel");
  EXPECT_EQ(p->m_iAcceptanceLevel, 70);
  EXPECT_EQ(p->m_strCurrentChapter, L"01");

  // The own track: Hello! (course item 3) and A trip to the city (5).
  const DataMap* track = user.GetIdMap(L"Track");
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->GetCount(), 2u);
  for (const DWORD id : {3u, 5u}) {
    const auto* mark = dynamic_cast<const CDATAUsrTrack*>(track->Lookup(id));
    ASSERT_NE(mark, nullptr) << id;
    EXPECT_EQ(mark->m_iKind, 0);
  }

  const struct {
    const wchar_t* chapter;
    int kind, type, score, total;
  } results[] = {{L"01", 2, 5, 3, 4},  {L"01", 8, 13, 4, 5}, {L"01", 8, 30, 5, 5}, {L"01", 8, 28, 3, 5},
                 {L"03", 7, 13, 3, 4}, {L"03", 8, 13, 4, 5}, {L"03", 8, 30, 5, 5}, {L"03", 8, 12, 2, 5}};
  // The count catches a surplus record, which the lookups below would not notice.
  EXPECT_EQ(user.GetObjectList(L"Progress")->GetCount(), std::size(results));
  for (const auto& r : results) {
    // No expected value is -1, so a lookup that leaves its outputs unwritten cannot pass by
    // chance.
    int score = -1, total = -1;
    EXPECT_EQ(GetExerciseScore(r.chapter, r.kind, r.type, 0, &score, &total), 1) << r.kind << "/" << r.type;
    EXPECT_EQ(score, r.score);
    EXPECT_EQ(total, r.total);
  }
}

TEST(SampleLearner, ABrokenSourceWritesNoFile) {
  TempFolder dir;
  const struct {
    const char* line;
  } cases[] = {{"acceptance\t170"}, {"own\tx\t01"}, {"result\t01\t8\t13\t0\t-5\t5\tdate"}, {"colour\tblue"},
               {"track"}};
  for (const auto& c : cases) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the tool reads the file. Opening it truncates the previous case's text. The good first line
    // is the same in each case, which leaves the second as the one that differs.
    std::ofstream(dir.Host("bad.txt")) << "track\tTravel\n" << c.line << "\n";
    const std::string cmd = std::string("'") + ORV_DATABUILD + "' learner '" + dir.Host("bad.txt") + "' '" +
                            dir.Host("Bad.usr") + "' 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0) << c.line;
    EXPECT_FALSE(std::filesystem::exists(dir.Host("Bad.usr"))) << c.line;
  }
}

}  // namespace
