// The section lists on the screen fixture: the essentials and workshops lists from their
// variables, the lesson list with its headings and essentials row, the removal of empty
// headings, and the row under the pointer.
#include <cstdlib>
#include <fstream>

#include "PanelHost.h"
#include "app/LangEssentialListBox.h"
#include "app/LessonListBox.h"
#include "app/SectionListBoxes.h"
#include "app/lessons/GroupRows.h"
#include "app/UserPreferences.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGLessonCategory.h"
#include "data/CDATAGLessonType.h"
#include "data/CDATAUsrPreferences.h"
#include "data/CDATAUsrTrack.h"
#include "data/DataMap.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "framework/base/AppVariables.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/core/PathMap.h"
#include "platform/core/TempHome.h"
#include "platform/core/Text.h"

namespace {

// Fills the section lists from variables and from the course data store, then compares their rows,
// kinds and item data. Rows from variables end at the first undefined number; lesson rows come
// from FillLessonListBox, which picks lessons by track and can add level headings and an
// essentials row, and RemoveEmptyGroupRows then drops headings with nothing under them.
// SectionLists creates the lists in the panel host; LessonLists adds a small course and a user
// file. A list is a local object, so a test destroys its window before returning.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | plat::LBS_NOTIFY | plat::LBS_OWNERDRAWVARIABLE |
                             plat::LBS_HASSTRINGS | plat::LBS_NOINTEGRALHEIGHT;

class SectionLists : public paneltest::PanelFixture {
 protected:
  template <typename List>
  void Create(List& list) {
    // The 360-pixel height matters to the pointer test, which needs free space below the last row.
    ASSERT_TRUE(list.Create(kListStyle, RECT{0, 0, 300, 360}, &m_host, 1223, 1, 3, 4, 5));
  }
  static std::vector<std::wstring> Texts(TOwnerDrawListBox& list) {
    std::vector<std::wstring> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetText(i));
    return out;
  }
  static std::vector<int> Kinds(TOwnerDrawListBox& list) {
    std::vector<int> out;
    // The item id is the row's kind: 1 for a heading, 0 for an ordinary row.
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetItemId(i));
    return out;
  }
  void Define(std::initializer_list<const wchar_t*> lines) { m_pApp->Define(lines); }
  // The sample course's interface variables (texts and colours), as the program reads them.
  static void DefineSampleCourse() {
    std::ifstream variables(std::string(ORV_SOURCE_DIR) + "/course/variables/interface.orv.txt");
    for (std::string line; std::getline(variables, line);) GetAppVariables()->ParseLine(plat::FromUtf8(line));
  }
};

TEST_P(SectionLists, TheEssentialsListHoldsEveryValueUpToTheFirstGap) {
  Define({L"LANG_ESSEN_LISTBOX_00 = \"{Sounds}:{HEADING}:{SCR:527}:{BTNDATA:3}\"",
          L"LANG_ESSEN_LISTBOX_DESC_00 = \"The sounds of the language\"",
          L"LANG_ESSEN_LISTBOX_01 = \"{Listen first}:{NOTE}:{SCR:528}\"",
          L"LANG_ESSEN_LISTBOX_02 = \"{No fields}\"",
          L"LANG_ESSEN_LISTBOX_04 = \"{After the gap}:{HEADING}:{SCR:529}\""});
  EssentialHomeListBox list(m_pCanvas, 0);
  Create(list);
  list.FillItems();
  list.FillItems();  // a refill replaces the rows
  // Number 02 has no fields but still keeps a row with an empty text; 03 is undefined, so 04 is
  // not read.
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Sounds", L"Listen first", L""}));
  EXPECT_EQ(Kinds(list), (std::vector<int>{1, 0, 0}));
  ASSERT_NE(list.GetItem(0), nullptr);
  EXPECT_EQ(list.GetItem(0)->m_iScreen, 527);
  EXPECT_EQ(list.GetItem(0)->m_iButtonData, 3);
  EXPECT_EQ(list.GetItem(0)->m_strDescription, L"The sounds of the language");
  EXPECT_EQ(list.GetItem(1)->m_iButtonData, 0);
  EXPECT_EQ(list.GetItem(1)->m_iScreen, 528);
  list.DestroyWindow();
}

TEST_P(SectionLists, TheWorkshopsListSkipsHiddenAndScreenlessValues) {
  Define({L"WORKSHOP_LISTBOX_00 = \"{Grammar}:{SCR:530}\"", L"WORKSHOP_LISTBOX_DESC_00 = \"Grammar work\"",
          L"WORKSHOP_LISTBOX_01 = \"{Hidden}:{SCR:531}:{SHOW:FALSE}\"", L"WORKSHOP_LISTBOX_02 = \"{Link}:{URL:1}\"",
          L"WORKSHOP_LISTBOX_03 = \"{Conjugation}:{SCR:532}:{SHOW:TRUE}\""});
  WorkshopListBox list(m_pCanvas, 0);
  Create(list);
  list.FillItems();
  // The workshops list leaves out what it cannot use: 01 is hidden and 02 names no screen. The
  // rows close up, so index 1 below is value 03.
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Grammar", L"Conjugation"}));
  EXPECT_EQ(Kinds(list), (std::vector<int>{0, 0}));
  EXPECT_EQ(list.GetItem(0)->m_strDescription, L"Grammar work");
  EXPECT_EQ(list.GetItem(1)->m_iScreen, 532);
  list.DestroyWindow();
}

TEST_P(SectionLists, EmptyListsWithoutTheirFirstVariable) {
  EssentialHomeListBox essentials(m_pCanvas, 0);
  WorkshopListBox workshops(m_pCanvas, 0);
  Create(essentials);
  Create(workshops);
  essentials.FillItems();
  workshops.FillItems();
  EXPECT_EQ(essentials.GetCount(), 0);
  EXPECT_EQ(workshops.GetCount(), 0);
  essentials.DestroyWindow();
  workshops.DestroyWindow();
}

// A course of three levels and four lessons in the course data store, one of them (level 2) on
// the user's own track.
class LessonLists : public SectionLists {
 protected:
  void SetUp() override {
    SectionLists::SetUp();
    GlobalDataManager& global = m_store.Get().GetGlobalDataManager();
    const wchar_t* levels[] = {L"Beginner", L"Intermediate", L"Advanced"};
    for (int i = 0; i < 3; ++i) {
      auto level = std::make_unique<CDATAGLessonType>();
      level->m_iID = i + 1;
      level->m_strName = levels[i];
      global.GetObjectList(L"LessonLevels")->AddTail(std::move(level));
    }
    AddLesson(L"01", L"Greetings", 1, {7});
    AddLesson(L"02", L"Numbers", 1, {8});
    AddLesson(L"03", L"Travel", 3, {7});
    // Level ids run from 1 to 3, so level 0 puts this lesson under no heading.
    AddLesson(L"00", L"Essentials", 0, {});
    m_store.Get().SetUserFile(plat::ToWindowsPath(m_home / "anna.usr"));
    auto mark = std::make_unique<CDATAUsrTrack>();
    // Key 2 is the id AddLesson gave to Numbers, the second lesson added.
    mark->m_iKey = 2;
    m_store.Get().GetUserDataManager().GetIdMap(L"Track")->Add(2, std::move(mark));
  }
  void AddLesson(const wchar_t* name, const wchar_t* title, int level, CDWordArray tracks) {
    auto item = std::make_unique<CDATAGCourseItems>();
    // Ids count up from 1 in the order of the calls, so m_lessons[0] has id 1.
    item->m_iID = static_cast<int>(m_lessons.size()) + 1;
    item->m_strName = name;
    item->m_strTitle = title;
    item->m_iLevel = level;
    item->m_arrTracks = std::move(tracks);
    // The store takes ownership when the item is added; the raw pointer stays good because moving
    // a unique_ptr does not move the object.
    m_lessons.push_back(item.get());
    m_store.Get().GetGlobalDataManager().GetObjectList(L"CourseItems")->AddTail(std::move(item));
  }
  testing_support::TempHome m_home;  // the user file's folder
  ScopedInfoManager m_store{std::make_unique<InfoManager>()};
  std::vector<CDATAGCourseItems*> m_lessons;
};

TEST_P(LessonLists, HeadingsLessonsAndTheEssentialsRow) {
  LangEssentialListBox list(1, 0, 0);
  Create(list);
  // The result is not the number of rows: it is 3 here for six rows. In the calls below it is 1 or
  // 0 when an essentials row is asked for and does or does not come, and -1 when the track names
  // nothing and no essentials row is asked for.
  EXPECT_EQ(FillLessonListBox(list, 0x20000, TRUE, FALSE), 3);
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Beginner", L"Greetings", L"Numbers", L"Intermediate",
                                                    L"Advanced", L"Travel"}));
  EXPECT_EQ(Kinds(list), (std::vector<int>{1, 0, 0, 1, 1, 0}));
  // A heading carries 0, a lesson row the address of its course item, which the store owns.
  EXPECT_EQ(list.GetItemData(0), 0u);
  EXPECT_EQ(list.GetItemData(1), reinterpret_cast<UINT_PTR>(m_lessons[0]));
  // The result is the number of rows left, here 6 - 1 = 5 as Intermediate goes.
  EXPECT_EQ(RemoveEmptyGroupRows(list), 5);  // the heading with nothing under it goes
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Beginner", L"Greetings", L"Numbers", L"Advanced", L"Travel"}));

  // The track kinds: a category, the user's own track, the user's current track (a category by
  // name, in any case).
  struct Case {
    int track;
    const wchar_t* current;
    std::vector<std::wstring> rows;
  };
  m_pApp->Define({L"CUSTOM_TRACK_NAME = \"My Lessons\"", L"COMPLETE_CURRICULUM_NAME = \"Everything\""});
  auto category = std::make_unique<CDATAGLessonCategory>();
  category->m_iID = 8;
  category->m_strName = L"Business";
  m_store.Get().GetGlobalDataManager().GetObjectList(L"LessonCategories")->AddTail(std::move(category));
  // Track 7 takes the lessons that list 7; 0x80000 takes the lessons marked in the user's Track
  // map, here id 2, Numbers. 0x40000 looks up the track name from the preferences: "bUSINESS"
  // finds category 8, "my lessons" the user's own track, and "Everything" the whole course, where
  // Essentials with its level 0 is still left out.
  const Case cases[] = {{7, L"", {L"Greetings", L"Travel"}},
                        {0x80000, L"", {L"Numbers"}},
                        {0x40000, L"bUSINESS", {L"Numbers"}},
                        {0x40000, L"my lessons", {L"Numbers"}},
                        {0x40000, L"Everything", {L"Greetings", L"Numbers", L"Travel"}}};
  for (const Case& c : cases) {
    auto prefs = std::make_unique<CDATAUsrPreferences>();
    // The new object starts from the current preferences, so just the track name changes;
    // SetUserPreferences then takes ownership.
    GetUserPreferences(prefs.get());
    prefs->m_strTrackName = c.current;
    SetUserPreferences(std::move(prefs));
    list.ResetContent();
    EXPECT_EQ(FillLessonListBox(list, c.track, FALSE, FALSE), 3) << c.track;
    EXPECT_EQ(Texts(list), c.rows) << c.track << " " << plat::ToUtf8(c.current);
  }

  // The essentials row needs the course item named by ESSENTIAL_CHAPID, in exact case.
  list.ResetContent();
  EXPECT_EQ(FillLessonListBox(list, 0x20000, FALSE, TRUE), 0);  // none named yet
  EXPECT_EQ(list.GetCount(), 3);
  Define({L"ESSENTIAL_CHAPID = \"00\"", L"LANGUAGE_ESSENTIAL = \"Language essentials\""});
  list.ResetContent();
  // Track 8 gives Numbers, and the essentials row comes first although lesson 00 is on no track.
  EXPECT_EQ(FillLessonListBox(list, 8, FALSE, TRUE), 1);
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Language essentials", L"Numbers"}));
  EXPECT_EQ(list.GetItemData(0), reinterpret_cast<UINT_PTR>(m_lessons[3]));
  EXPECT_EQ(Kinds(list), (std::vector<int>{0, 0}));

  // A user's track that names nothing: no lesson rows, -1; the essentials row still comes.
  auto prefs = std::make_unique<CDATAUsrPreferences>();
  GetUserPreferences(prefs.get());
  // "Cooking" matches neither a category nor the two names defined above.
  prefs->m_strTrackName = L"Cooking";
  SetUserPreferences(std::move(prefs));
  list.ResetContent();
  EXPECT_EQ(FillLessonListBox(list, 0x40000, TRUE, FALSE), -1);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(FillLessonListBox(list, 0x40000, TRUE, TRUE), 1);
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Language essentials"}));
  list.DestroyWindow();
}

TEST_P(LessonLists, EmptyHeadingsGoWhereverTheyStand) {
  LangEssentialListBox list(1, 0, 0);
  Create(list);
  list.AddItem(L"Level one", 0xFFFF, 1, 0);
  list.AddItem(L"Level two", 0xFFFF, 1, 0);
  list.AddItem(L"Lesson", 0xFFFF, 0, 0);
  list.AddItem(L"Level three", 0xFFFF, 1, 0);
  // Level one is followed by another heading and Level three by nothing, so both go and two rows
  // stay.
  EXPECT_EQ(RemoveEmptyGroupRows(list), 2);
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Level two", L"Lesson"}));
  list.DestroyWindow();
}

TEST_P(LessonLists, ThePointerBelowTheLastRowReportsMinusOne) {
  LangEssentialListBox list(1, 0, 0);
  Create(list);
  FillLessonListBox(list, 0x20000, TRUE, FALSE);
  RECT first;
  RECT last;
  ASSERT_NE(list.GetItemRect(0, &first), plat::LB_ERR);
  ASSERT_NE(list.GetItemRect(list.GetCount() - 1, &last), plat::LB_ERR);
  // Without this room the second move would fall outside the list and prove nothing about the
  // space below the rows.
  ASSERT_LT(last.bottom + 5, 360);
  plat::SendMessageW(list.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, (first.top + first.bottom) / 2));
  plat::SendMessageW(list.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, last.bottom + 5));
  // Lets posted messages reach the host before they are read.
  Settle();
  std::vector<INT_PTR> rows;
  // wParam is unsigned; the cast turns the value back into -1.
  for (const auto& a : m_host.Of(LangEssentialListBox::kRowUnderPointer)) rows.push_back(static_cast<INT_PTR>(a.wParam));
  EXPECT_EQ(rows, (std::vector<INT_PTR>{0, -1}));
  list.DestroyWindow();
}

// The sample course's global data, built by databuild from course/data/global: three levels,
// five lessons (the essentials item "00" among them) on the tracks 1 and 2.
TEST_P(SectionLists, TheSampleCourseLessonsLevelByLevel) {
  testing_support::TempHome home;
  const std::string global = home / "global.orv";
  const std::string cmd = "'" + std::string(ORV_BINARY_DIR) + "/tools/databuild' global '" + ORV_SOURCE_DIR +
                          "/course/data/global' '" + global + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  // The essentials row needs its text and ESSENTIAL_CHAPID from these variables before the list is
  // filled.
  DefineSampleCourse();
  ScopedInfoManager store(std::make_unique<InfoManager>());
  store.Get().SetGlobalFilePath(plat::ToWindowsPath(global));
  ASSERT_EQ(store.Get().GetGlobalDataManager().LoadAll(), 1);

  LangEssentialListBox list(1, 0, 0);
  Create(list);
  EXPECT_EQ(FillLessonListBox(list, 0x20000, TRUE, TRUE), 1);
  // Essentials has a level in this course, so it shows under Beginner as well as in the row at the
  // top.
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Language essentials", L"Beginner", L"Essentials", L"Pretest",
                                                    L"Hello!", L"Intermediate", L"Caf\u00e9 & croissants", L"A trip to the city",
                                                    L"At the market", L"Advanced"}));
  EXPECT_EQ(Kinds(list), (std::vector<int>{0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(list.GetItemData(0), list.GetItemData(2));  // both rows stand for the course item "00"
  // Ten rows lose the last heading, Advanced, which leaves nine.
  EXPECT_EQ(RemoveEmptyGroupRows(list), 9);
  list.ResetContent();
  EXPECT_EQ(FillLessonListBox(list, 2, FALSE, FALSE), 3);  // "Everyday life"
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Essentials", L"Pretest", L"Hello!", L"A trip to the city"}));
  list.DestroyWindow();
}

// SectionLists runs once for each of the two values; LessonLists is a suite of its own, needs its
// own line and runs with false alone.
INSTANTIATE_TEST_SUITE_P(Displays, SectionLists, ::testing::Values(false, true));
INSTANTIATE_TEST_SUITE_P(Displays, LessonLists, ::testing::Values(false));

}  // namespace
