// Lesson types, levels, tracks and the next lesson over a small course: three levels, two
// tracks, six lessons (two of one name) and an open chapter's activities.
#include "AppTestSupport.h"
#include "app/CourseItems.h"
#include "app/UserPreferences.h"
#include "app/lessons/GroupRows.h"
#include "app/lessons/LessonTypes.h"
#include "app/lessons/TrackLessons.h"
#include "app/lessons/Typography.h"
#include "data/CDATACActivitiesManager.h"
#include "data/CDATACGrammarAction.h"
#include "data/CDATAGAllChaptersActivities.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGLessonCategory.h"
#include "data/CDATAGLessonType.h"
#include "data/CDATAUsrPreferences.h"
#include "data/CDATAUsrTrack.h"
#include "data/DataMap.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/controls/TOwnerDrawListBox.h"

namespace {

// One row of the course table that SetUp copies into CDATAGCourseItems records. The type goes into
// m_iLevelType and the level into m_iLevel; the two are kept apart because "dup" has type 9 in
// level 3 and "big" has type 5 in level 9.
struct Lesson {
  int id;
  const wchar_t* name;
  int type;
  int level;
  // IDs of the categories the lesson belongs to, here 7 and 8. An empty list keeps a lesson out of
  // both tracks, but the complete curriculum still lists it, as "dup" shows.
  CDWordArray tracks;
};

// Gives each test its own scripted variables and its own store, filled directly in memory through
// the data managers' lists. The expected values in the tests are worked out from the tables in
// SetUp, so a changed row there moves results in several tests.
class LessonTypesTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    m_app.Define({L"LESSON_TYPE_ID_BEGINNER = 1", L"LESSON_TYPE_ID_INTERMIDATE = 2", L"LESSON_TYPE_ID_ADVANCED = 3",
                  L"LESSON_TYPE_ID_PRETEST = 4", L"LESSON_TYPE_ID_ESSENTIAL = 5",
                  L"CUSTOM_TRACK_NAME = \"My Lessons\"", L"ESSENTIAL_CHAPID = \"ESS\""});
    // The type numbers are kept after their first use, so any read before these definitions must
    // be dropped or the tests would see old values.
    ForgetLessonTypeNumbers();
    m_store.Get().SetUserFile(UserDataFolder() + L"anna.usr");
    GlobalDataManager& global = m_store.Get().GetGlobalDataManager();
    int order = 0;
    // Only the first element spells out std::pair; it gives the list its type, and the braces
    // after it are converted to that type.
    for (const auto& [id, name] : {std::pair{1, L"Beginner"}, {2, L"Intermediate"}, {3, L"Advanced"}}) {
      auto level = std::make_unique<CDATAGLessonType>();
      level->m_iID = id;
      level->m_strName = name;
      level->m_iOrder = ++order;
      global.GetObjectList(L"LessonLevels")->AddTail(std::move(level));
    }
    for (const auto& [id, name] : {std::pair{7, L"Travel"}, {8, L"Business"}}) {
      auto category = std::make_unique<CDATAGLessonCategory>();
      category->m_iID = id;
      category->m_strName = name;
      global.GetObjectList(L"LessonCategories")->AddTail(std::move(category));
    }
    // "dup" (type 9, no level's ID) comes before "DUP" (type 3, a level's ID); "big" has no level.
    const Lesson lessons[] = {{1, L"01", 1, 1, {7}}, {2, L"02", 1, 1, {8}},   {3, L"03", 2, 2, {7, 8}},
                              {4, L"dup", 9, 3, {}}, {5, L"DUP", 3, 3, {7}}, {-16, L"big", 5, 9, {7}}};
    // The list order matters: name search and the track walks go by it, so these rows must stay in
    // this sequence.
    for (const Lesson& lesson : lessons) {
      auto item = std::make_unique<CDATAGCourseItems>();
      item->m_iID = lesson.id;
      item->m_strName = lesson.name;
      item->m_iLevelType = lesson.type;
      item->m_iLevel = lesson.level;
      item->m_arrTracks = lesson.tracks;
      global.GetObjectList(L"CourseItems")->AddTail(std::move(item));
    }
    // The keys are lesson IDs. Marking 2 and 4 makes "02" and "dup" the whole custom track.
    for (const int key : {2, 4}) {
      auto mark = std::make_unique<CDATAUsrTrack>();
      mark->m_iKey = key;
      m_store.Get().GetUserDataManager().GetIdMap(L"Track")->Add(static_cast<DWORD>(key), std::move(mark));
    }
  }
  // The cached numbers outlive the fixture, so they are dropped here too; otherwise a later test
  // in the same process could start with this course's numbers.
  void TearDown() override {
    ForgetLessonTypeNumbers();
    ShellTest::TearDown();
  }
  // Starts from the preferences in force and changes only the track name, so the other settings
  // are carried over. The record is handed back by move, and the store owns it afterwards.
  void FollowTrack(const std::wstring& track) {
    auto prefs = std::make_unique<CDATAUsrPreferences>();
    GetUserPreferences(prefs.get());
    prefs->m_strTrackName = track;
    SetUserPreferences(std::move(prefs));
  }
  // Returns the lessons' names in the order the walk found them. The optional walked receives the
  // result of CountTrackLessons, which is a number of levels and not the size of the list.
  std::vector<std::wstring> Names(std::uint32_t selector, int* walked = nullptr) {
    TrackLessonList list;
    const int result = CountTrackLessons(list, selector);
    if (walked) *walked = result;
    std::vector<std::wstring> names;
    for (const CDATAGCourseItems* item : list) names.push_back(item->m_strName);
    return names;
  }

  // Declared before the store, so the store is destroyed first, while the app object still exists.
  apptest::ScriptedApp m_app;
  ScopedInfoManager m_store{std::make_unique<InfoManager>()};
};

using NameList = std::vector<std::wstring>;

TEST_F(LessonTypesTest, CategoriesOfTheLessonTypeNumbers) {
  // Pairs of type and expected category. Types 1, 2 and 3 move up by two to 3, 4 and 5, pretest 4
  // gives 2 and essential 5 gives 1. A number that no variable defines, such as 0 or 9, gives 0.
  const std::pair<int, int> cases[] = {{1, 3}, {2, 4}, {3, 5}, {4, 2}, {5, 1}, {0, 0}, {9, 0}};
  for (const auto& [type, category] : cases) EXPECT_EQ(GetLessonCategory(type), category) << type;
  EXPECT_EQ(GetLessonTypePretest(), 4);
  EXPECT_EQ(GetLessonTypeBeginner(), 1);
  EXPECT_EQ(GetLessonTypeIntermediate(), 2);
  EXPECT_EQ(GetCourseItemCategory(nullptr), 0);
  // The name leads to the item and the item's type to the category: "03" has type 2, intermediate,
  // hence 4.
  EXPECT_EQ(GetLessonCategoryByName(L"03"), 4);
  EXPECT_EQ(GetLessonCategoryByName(L"nothing"), 0);

  // The numbers are read once: a later change of the variable is not seen.
  m_app.Define({L"LESSON_TYPE_ID_PRETEST = 40"});
  EXPECT_EQ(GetLessonCategory(4), 2);
  // Two variables with one number: intermediate comes before pretest.
  ForgetLessonTypeNumbers();
  m_app.Define({L"LESSON_TYPE_ID_PRETEST = 2"});
  EXPECT_EQ(GetLessonCategory(2), 4);
}

// The search ignores case and makes two passes. "Dup" matches items 4 and 5; item 4 comes first in
// the list, but its type 9 is no level's ID, so the first pass skips it and returns item 5.
TEST_F(LessonTypesTest, NameSearchPrefersALessonWhoseTypeIsALevel) {
  const CDATAGCourseItems* dup = FindCourseItemByName(L"Dup");
  ASSERT_NE(dup, nullptr);
  EXPECT_EQ(dup->m_iID, 5);
  const CDATAGCourseItems* big = FindCourseItemByName(L"BIG");  // type 5 is no level: the second pass
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->m_iID, -16);
  EXPECT_EQ(FindCourseItemByName(L""), nullptr);
  EXPECT_EQ(FindCourseItemByName(L"04"), nullptr);
  EXPECT_EQ(GetEssentialChapterId(), L"ESS");
}

// Level names are compared with their case, unlike lesson names, and a failed lookup gives 0 or
// null. For the largest ID, -16 turns into 4294967280 as a 32-bit unsigned number and so beats 5.
TEST_F(LessonTypesTest, LevelsByNameAndIdAndTheLargestItemId) {
  EXPECT_EQ(GetLessonLevelId(L"Advanced"), 3);
  EXPECT_EQ(GetLessonLevelId(L"advanced"), 0);  // exact case
  EXPECT_EQ(GetLessonLevelId(L"Expert"), 0);
  ASSERT_NE(FindLessonLevel(2), nullptr);
  EXPECT_EQ(FindLessonLevel(2)->m_strName, L"Intermediate");
  EXPECT_EQ(FindLessonLevel(4), nullptr);
  EXPECT_EQ(GetMaxCourseItemId(), 0xFFFFFFF0u);  // -16 compared as unsigned
}

TEST_F(LessonTypesTest, ChapterActivitiesAndGrammarActionsOnly) {
  ChapterDataManager& chapter = m_store.Get().GetChapterDataManager();
  struct Activity {
    int id, type, implementation;
  };
  // The implementations differ from zero in the second and third rows, so a lookup with 0 can only
  // succeed there if 0 means any implementation.
  for (const Activity& a : {Activity{21, 1, 0}, {22, 3, 6}, {23, 5, 2}}) {
    auto record = std::make_unique<CDATACActivitiesManager>();
    record->m_iID = a.id;
    record->m_iActivityType = a.type;
    record->m_iImplementationID = a.implementation;
    chapter.GetIdMap(L"ChapterActivitiesManager")->Add(static_cast<DWORD>(a.id), std::move(record));
  }
  EXPECT_EQ(FindChapterActivityId(3, 6), 22);
  EXPECT_EQ(FindChapterActivityId(3, 0), 22);
  EXPECT_EQ(FindChapterActivityId(3, 4), 0);
  EXPECT_EQ(FindChapterActivityId(5, 0), 23);
  EXPECT_EQ(FindChapterActivityId(6, 0), 0);  // no grammar at all
  // Type 6 has no activity record of its own. One grammar action in the chapter is enough for the
  // answer 99; without any the answer is 0.
  chapter.GetObjectList(L"GrammarAction")->AddTail(std::make_unique<CDATACGrammarAction>());
  EXPECT_EQ(FindChapterActivityId(6, 0), 99);
  EXPECT_EQ(FindChapterActivityId(7, 0), 0);

  auto all = std::make_unique<CDATAGAllChaptersActivities>();
  all->m_strName = L"a1";
  all->m_iActivityType = 5;
  all->m_iImplementationID = 3;
  m_store.Get().GetGlobalDataManager().GetObjectList(L"AllChaptersActivities")->AddTail(std::move(all));
  // Name, type, implementation and expected result. The name ignores case, 0 accepts any
  // implementation, and a mismatch in any one of the three gives 0.
  const std::tuple<const wchar_t*, int, int, int> cases[] = {
      {L"A1", 5, 0, 1}, {L"a1", 5, 3, 1}, {L"a1", 5, 4, 0}, {L"a1", 6, 0, 0}, {L"a2", 5, 0, 0}};
  for (const auto& [name, type, implementation, expected] : cases)
    EXPECT_EQ(HasChapterActivity(name, type, implementation), expected) << name << " " << type << " " << implementation;
}

// The walk goes level by level and takes each level's lessons in list order. "big" carries track 7
// but sits in level 9, which does not exist, so neither the complete list nor track 7 contains it.
TEST_F(LessonTypesTest, TracksLevelByLevel) {
  int walked = 0;
  EXPECT_EQ(Names(kTrackComplete, &walked), (NameList{L"01", L"02", L"03", L"dup", L"DUP"}));
  EXPECT_EQ(walked, 3);  // levels, not lessons
  EXPECT_EQ(Names(7), (NameList{L"01", L"03", L"DUP"}));
  EXPECT_EQ(Names(8), (NameList{L"02", L"03"}));
  EXPECT_EQ(Names(kTrackCustom), (NameList{L"02", L"dup"}));

  // Track names are compared without case. A category's name gives its ID as the mask, so
  // "BUSINESS" gives 8, and "my lessons" matches the text of CUSTOM_TRACK_NAME.
  const std::pair<const wchar_t*, std::uint32_t> masks[] = {
      {L"Everything", kTrackComplete}, {L"EVERYTHING", kTrackComplete}, {L"my lessons", kTrackCustom},
      {L"BUSINESS", 8},                {L"Nowhere", kTrackUnknown}};
  for (const auto& [track, mask] : masks) {
    FollowTrack(track);
    EXPECT_EQ(GetCurrentTrackMask(), mask) << track;
  }
  TrackLessonList list;
  // An unknown track gives -1, which callers can tell from a count of levels.
  EXPECT_EQ(CollectTrackLessons(list), -1);  // still "Nowhere"
  EXPECT_TRUE(list.empty());
  FollowTrack(L"travel");
  // Three levels walked, and by chance also three lessons: "01", "03" and "DUP".
  EXPECT_EQ(CollectTrackLessons(list), 3);
  EXPECT_EQ(list.size(), 3u);
}

TEST_F(LessonTypesTest, NextLessonInTheTrackOrAfterALessonOutsideIt) {
  FollowTrack(L"travel");
  // Case separates the two lessons of one name here: "dup" is outside the track and leads on to
  // "DUP", while "DUP" ends it. "big" has no place in the walk because its level is missing, so
  // nothing follows it.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"01", L"03"}, {L"03", L"DUP"}, {L"DUP", L""},  // the last of the track
      {L"02", L"03"},                                   // outside: the next one of the curriculum in the track
      {L"dup", L"DUP"}, {L"Dup", L""}, {L"big", L""}};
  for (const auto& [name, next] : cases) EXPECT_EQ(GetNextLessonName(name), next) << name;
}

// Curly double quotes, the right single quote and the en dash become ASCII. The left single quote
// and the em dash stay as they are, so the result can still hold characters beyond ASCII.
TEST(Typography, WordProcessorMarksBecomePlain) {
  EXPECT_EQ(NormalizeTypography(L"\u201CIt\u2019s 1\u20132\u201D, \u2018x\u2019 \u2014"),
            L"\"It's 1-2\", \u2018x' \u2014");
  EXPECT_EQ(NormalizeTypography(L""), L"");
}

TEST_F(LessonTypesTest, EmptyHeadingsLeaveTheList) {
  TFrameWindow frame;
  ASSERT_TRUE(frame.CreateEx(0, plat::AfxRegisterWndClass(0), L"frame", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
  // The app points at a frame on this test's stack, so the pointer must be cleared before the
  // function ends.
  m_app.m_pMainWnd = &frame;
  TOwnerDrawListBox list(0, 0, 0);
  ASSERT_TRUE(list.Create(WS_CHILD, RECT{0, 0, 200, 200}, &frame, 7, 1, 1, 1, 1));
  // The third argument is the row's ID, 1 for a heading and 0 for a lesson. "Level 1" is followed
  // by another heading and "Level 3" by nothing, so both go; "Level 2" keeps its lesson.
  list.AddItem(L"Level 1", 0, 1, 0);
  list.AddItem(L"Level 2", 0, 1, 0);
  list.AddItem(L"Lesson", 0, 0, 0);
  list.AddItem(L"Level 3", 0, 1, 0);
  EXPECT_EQ(RemoveEmptyGroupRows(list), 2);
  EXPECT_EQ(list.GetItemId(0), 1);
  EXPECT_EQ(list.GetItemId(1), 0);
  // Child first, then the app's pointer, then the frame, so that nothing refers to a destroyed
  // window.
  list.DestroyWindow();
  m_app.m_pMainWnd = nullptr;
  frame.DestroyWindow();
}

}  // namespace
