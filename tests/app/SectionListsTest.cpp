// The section lists on the screen fixture: the essentials and workshops lists from their
// variables, the lesson list with its headings and essentials row, the removal of empty
// headings, and the row under the pointer.
#include "PanelHost.h"
#include "app/LangEssentialListBox.h"
#include "app/LessonListBox.h"
#include "app/SectionListBoxes.h"
#include "app/lessons/GroupRows.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGLessonType.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "platform/controls/ListBoxMessages.h"

namespace {

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | plat::LBS_NOTIFY | plat::LBS_OWNERDRAWVARIABLE |
                             plat::LBS_HASSTRINGS | plat::LBS_NOINTEGRALHEIGHT;

class SectionLists : public paneltest::PanelFixture {
 protected:
  template <typename List>
  void Create(List& list) {
    ASSERT_TRUE(list.Create(kListStyle, RECT{0, 0, 300, 360}, &m_host, 1223, 1, 3, 4, 5));
  }
  static std::vector<std::wstring> Texts(TOwnerDrawListBox& list) {
    std::vector<std::wstring> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetText(i));
    return out;
  }
  static std::vector<int> Kinds(TOwnerDrawListBox& list) {
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetItemId(i));
    return out;
  }
  void Define(std::initializer_list<const wchar_t*> lines) { m_pApp->Define(lines); }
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

// A course of three levels and four lessons; the walk gives the lessons of a track as the course
// data's rule says: every one for 0x20000, else those whose tracks hold the value; an unknown
// track gives -1 and nothing.
class LessonLists : public SectionLists {
 protected:
  void SetUp() override {
    SectionLists::SetUp();
    const wchar_t* levels[] = {L"Beginner", L"Intermediate", L"Advanced"};
    for (int i = 0; i < 3; ++i) {
      m_levels.push_back(std::make_unique<CDATAGLessonType>());
      m_levels.back()->m_iID = i + 1;
      m_levels.back()->m_strName = levels[i];
    }
    AddLesson(L"01", L"Greetings", 1, {7});
    AddLesson(L"02", L"Numbers", 1, {8});
    AddLesson(L"03", L"Travel", 3, {7});
    AddLesson(L"00", L"Essentials", 0, {});
  }
  void AddLesson(const wchar_t* name, const wchar_t* title, int level, std::vector<DWORD> tracks) {
    auto item = std::make_unique<CDATAGCourseItems>();
    item->m_iID = static_cast<int>(m_lessons.size()) + 1;
    item->m_strName = name;
    item->m_strTitle = title;
    item->m_iLevel = level;
    item->m_arrTracks = std::move(tracks);
    m_lessons.push_back(std::move(item));
  }
  LessonWalk Walk() {
    return [this](int track, LessonVisitor& visitor) {
      if (track == 0x10000) return -1;
      for (const auto& level : m_levels) {
        visitor.OnLevel(*level);
        for (const auto& lesson : m_lessons) {
          bool inTrack = track == 0x20000;
          for (DWORD t : lesson->m_arrTracks) inTrack = inTrack || static_cast<int>(t) == track;
          if (lesson->m_iLevel == level->m_iID && inTrack) visitor.OnLesson(*lesson);
        }
      }
      return static_cast<int>(m_levels.size());
    };
  }
  std::vector<std::unique_ptr<CDATAGLessonType>> m_levels;
  std::vector<std::unique_ptr<CDATAGCourseItems>> m_lessons;
};

TEST_P(LessonLists, HeadingsLessonsAndTheEssentialsRow) {
  LangEssentialListBox list(1, 0, 0);
  Create(list);
  EXPECT_EQ(FillLessonListBox(list, 0x20000, TRUE, FALSE, Walk()), 3);
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Beginner", L"Greetings", L"Numbers", L"Intermediate",
                                                    L"Advanced", L"Travel"}));
  EXPECT_EQ(Kinds(list), (std::vector<int>{1, 0, 0, 1, 1, 0}));
  EXPECT_EQ(list.GetItemData(0), 0u);
  EXPECT_EQ(list.GetItemData(1), reinterpret_cast<UINT_PTR>(m_lessons[0].get()));
  EXPECT_EQ(RemoveEmptyGroupRows(list), 5);  // the heading with nothing under it goes
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Beginner", L"Greetings", L"Numbers", L"Advanced", L"Travel"}));

  list.ResetContent();
  EXPECT_EQ(FillLessonListBox(list, 7, FALSE, FALSE, Walk()), 3);
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Greetings", L"Travel"}));

  // The essentials row needs the course item named by ESSENTIAL_CHAPID in the course data.
  Define({L"ESSENTIAL_CHAPID = \"00\"", L"LANGUAGE_ESSENTIAL = \"Language essentials\""});
  list.ResetContent();
  EXPECT_EQ(FillLessonListBox(list, 8, FALSE, TRUE, Walk()), 0);  // no course data: not found
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Numbers"}));

  ScopedInfoManager store(std::make_unique<InfoManager>());
  OwningRecordList* items = store.Get().GetGlobalDataManager().GetObjectList(L"CourseItems");
  ASSERT_NE(items, nullptr);
  auto essentials = std::make_unique<CDATAGCourseItems>();
  essentials->m_strName = L"00";
  CDATAGCourseItems* record = essentials.get();
  items->AddTail(std::move(essentials));
  list.ResetContent();
  EXPECT_EQ(FillLessonListBox(list, 0x10000, TRUE, TRUE, Walk()), 1);  // unknown track: only the essentials row
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Language essentials"}));
  EXPECT_EQ(list.GetItemData(0), reinterpret_cast<UINT_PTR>(record));
  EXPECT_EQ(Kinds(list), (std::vector<int>{0}));
  list.DestroyWindow();
}

TEST_P(LessonLists, EmptyHeadingsGoWhereverTheyStand) {
  LangEssentialListBox list(1, 0, 0);
  Create(list);
  list.AddItem(L"Level one", 0xFFFF, 1, 0);
  list.AddItem(L"Level two", 0xFFFF, 1, 0);
  list.AddItem(L"Lesson", 0xFFFF, 0, 0);
  list.AddItem(L"Level three", 0xFFFF, 1, 0);
  EXPECT_EQ(RemoveEmptyGroupRows(list), 2);
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Level two", L"Lesson"}));
  list.DestroyWindow();
}

TEST_P(LessonLists, ThePointerBelowTheLastRowReportsMinusOne) {
  LangEssentialListBox list(1, 0, 0);
  Create(list);
  FillLessonListBox(list, 0x20000, TRUE, FALSE, Walk());
  RECT first;
  RECT last;
  ASSERT_NE(list.GetItemRect(0, &first), plat::LB_ERR);
  ASSERT_NE(list.GetItemRect(list.GetCount() - 1, &last), plat::LB_ERR);
  ASSERT_LT(last.bottom + 5, 360);
  plat::SendMessageW(list.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, (first.top + first.bottom) / 2));
  plat::SendMessageW(list.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, last.bottom + 5));
  Settle();
  std::vector<INT_PTR> rows;
  for (const auto& a : m_host.Of(LangEssentialListBox::kRowUnderPointer)) rows.push_back(static_cast<INT_PTR>(a.wParam));
  EXPECT_EQ(rows, (std::vector<INT_PTR>{0, -1}));
  list.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Displays, SectionLists, ::testing::Values(false, true));
INSTANTIATE_TEST_SUITE_P(Displays, LessonLists, ::testing::Values(false));

}  // namespace
