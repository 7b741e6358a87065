// The lesson screen base on the sample course's chapters 01 (a beginner lesson: the basic menu)
// and 03 (an intermediate lesson: the comprehensive menu): the menus' entries against the menu
// tables and the chapters' activity records, the menu handed from screen to screen, Next,
// Previous and the next lesson, a lesson without a course item, the side panel's place.
#include <filesystem>

#include "LessonScreensFixture.h"
#include "app/AOMenu.h"
#include "app/ActivityMenuPanel.h"
#include "app/CourseItems.h"
#include "app/lessons/TrackLessons.h"
#include "data/CDATAGCourseItems.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "screens/lessons/CanvasLessonOverview.h"

namespace {

using lessontest::LessonScreen;

struct Entry {
  int id, data, depth;
  std::wstring text;
  bool operator==(const Entry&) const = default;
};

void Collect(ORVActivityMenuPanel& menu, ActivityMenuEntry* parent, int depth, std::vector<Entry>& out) {
  for (int i = 0; i < menu.GetEntryCount(parent); ++i) {
    ActivityMenuEntry* entry = menu.GetEntry(parent, i);
    out.push_back(Entry{entry->m_iID, entry->m_iData, depth, entry->m_strText});
    Collect(menu, entry, depth + 1, out);
  }
}

std::vector<Entry> Entries(ORVActivityMenuPanel& menu) {
  std::vector<Entry> out;
  Collect(menu, menu.GetRoot(), 0, out);
  return out;
}

class CanvasLessonBaseTest : public lessontest::LessonScreensFixture {
 protected:
  // The lesson screen shown anew in that chapter (by way of another screen, as the learner goes).
  LessonScreen* LessonIn(const std::wstring& chapter) {
    Navigate(lessontest::kPlainScreen);
    if (!Frame()->OpenChapter(chapter, TRUE)) return nullptr;
    return Shown<LessonScreen>(lessontest::kLessonScreen);
  }
  // The menu's own messages handled (a step posts the entry chosen to the menu first).
  static void Pump(const plat::CWnd& menu) {
    plat::MSG m;
    while (plat::PeekMessageW(&m, menu.m_hWnd, 0, 0, PM_REMOVE)) plat::DispatchMessageW(&m);
  }
  // The messages waiting for a window, taken out.
  static std::vector<std::pair<WPARAM, LPARAM>> Posted(const plat::CWnd& wnd, UINT msg) {
    std::vector<std::pair<WPARAM, LPARAM>> out;
    plat::MSG m;
    while (plat::PeekMessageW(&m, wnd.m_hWnd, msg, msg, PM_REMOVE)) out.emplace_back(m.wParam, m.lParam);
    return out;
  }
};

// Expected from the menu tables and the records (id type/kind): 03 has 1/1 vocabulary, 4/2 and
// 5/2, 6/4 story, kinds 8, 8/5 reading, 13/7 and 10/7 on grammar, 31/9 conversation; 01 has 1/1,
// 27/3, kind 8 and grammar pages.
TEST_F(CanvasLessonBaseTest, MenusFollowTheTablesAndTheChapterRecords) {
  const struct {
    const wchar_t* chapter;
    bool comprehensive;
    std::vector<Entry> entries;
  } cases[] = {
      {L"03", true, {{507, 0, 0, L"Overview"}, {508, 0, 0, L"Vocabulary"}, {509, 0, 0, L"Vocabulary practice"},
                     {510, 0, 0, L"Story"}, {999, 0, 0, L"Story practice"}, {511, 0, 1, L"Dialogue"},
                     {512, 0, 1, L"Reading"}, {513, 0, 0, L"Grammar"}, {514, 0, 0, L"Grammar practice"},
                     {562, 0, 0, L"Conversation"}}},
      {L"01", false, {{507, 0, 0, L"Overview"}, {508, 0, 0, L"Vocabulary"}, {508, 570, 1, L"Words"},
                      {508, 571, 1, L"Expressions"}, {550, 0, 0, L"Basic communication"}, {551, 0, 0, L"Grammar"},
                      {511, 0, 0, L"Exercises"}, {511, 0, 1, L"Dialogue"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.chapter));
    LessonScreen* screen = LessonIn(c.chapter);
    ASSERT_NE(screen, nullptr);
    ORVActivityMenuPanel* menu = screen->GetActivityMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(screen->IsIntermediateLesson() != FALSE, c.comprehensive);
    EXPECT_EQ(Entries(*menu), c.entries);
    EXPECT_EQ(menu->GetCtrlId(), c.comprehensive ? 2000 : 2001);
    EXPECT_EQ(menu->m_strChapterKey, c.chapter);
    ASSERT_NE(menu->GetCurrent(), nullptr);
    EXPECT_EQ(menu->GetCurrent()->m_iID, 507);
    EXPECT_EQ(Frame()->GetActivityMenuSlot(c.comprehensive).get(), menu);
    // At the right edge: 200 to 15 from the client's right, 42 down, 254 or 160 high.
    RECT client;
    screen->GetClientRect(&client);
    const RECT at = RectIn(*menu, *screen);
    EXPECT_EQ(at.left, client.right - 200);
    EXPECT_EQ(at.right, client.right - 15);
    EXPECT_EQ(at.top, 42);
    EXPECT_EQ(at.bottom, c.comprehensive ? 296 : 202);
    ASSERT_NE(screen->GetTitleLabel(), nullptr);
    EXPECT_EQ(screen->GetTitleLabel()->GetText(), screen->GetChapterTitle() + L" - ");
  }
}

TEST_F(CanvasLessonBaseTest, TwoScreensOfAChapterShareOneMenuAndAChangeBuildsAnother) {
  ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
  auto* overview = Shown<CCanvasLessonOverview>(507);
  ASSERT_NE(overview, nullptr);
  ORVActivityMenuPanel* menu = overview->GetActivityMenu();
  ASSERT_NE(menu, nullptr);
  auto* lesson = Shown<LessonScreen>(lessontest::kLessonScreen);
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->GetActivityMenu(), menu);
  EXPECT_EQ(overview->GetActivityMenu(), nullptr);
  EXPECT_EQ(menu->GetParent(), lesson);
  EXPECT_TRUE(menu->IsWindowVisible());
  // A basic lesson takes the other kept menu.
  LessonScreen* again = LessonIn(L"01");
  ASSERT_EQ(again, lesson);
  ORVActivityMenuPanel* basic = lesson->GetActivityMenu();
  ASSERT_NE(basic, nullptr);
  EXPECT_EQ(basic->m_strChapterKey, L"01");
  EXPECT_EQ(Frame()->GetActivityMenuSlot(FALSE).get(), basic);
  // Another chapter of the first kind: its kept menu is replaced.
  ASSERT_NE(LessonIn(L"02"), nullptr);
  ORVActivityMenuPanel* other = lesson->GetActivityMenu();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->m_strChapterKey, L"02");
  EXPECT_EQ(Frame()->GetActivityMenuSlot(TRUE).get(), other);
  EXPECT_EQ(Frame()->GetActivityMenuSlot(FALSE).get(), basic);
  // Leaving a lesson screen hands the menu back to the frame, hidden.
  Navigate(lessontest::kPlainScreen);
  EXPECT_EQ(other->GetParent(), Frame());
  EXPECT_FALSE(other->IsWindowVisible());
}

TEST_F(CanvasLessonBaseTest, NextAndPreviousStepThroughTheMenu) {
  LessonScreen* screen = LessonIn(L"03");
  ASSERT_NE(screen, nullptr);
  ORVActivityMenuPanel* menu = screen->GetActivityMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(screen->GetNextButton(), nullptr);
  EXPECT_EQ(screen->GetNextButton()->GetCommand(), 1998);
  EXPECT_TRUE(screen->GetNextButton()->IsWindowVisible());
  Posted(*screen, WM_ORV_BUTTON_UP);
  EXPECT_EQ(screen->OnORVButtonUp(1998, 0), 0);
  Pump(*menu);
  EXPECT_EQ(menu->GetCurrent()->m_iID, 508);
  EXPECT_FALSE(menu->m_bStepBack);
  EXPECT_EQ(Posted(*screen, WM_ORV_BUTTON_UP), (std::vector<std::pair<WPARAM, LPARAM>>{{508, 0}}));
  EXPECT_EQ(screen->OnORVButtonUp(1999, 0), 0);
  Pump(*menu);
  EXPECT_EQ(menu->GetCurrent()->m_iID, 507);
  EXPECT_TRUE(menu->m_bStepBack);
  EXPECT_EQ(screen->OnORVButtonUp(1998, 0), 0);
  EXPECT_FALSE(menu->m_bStepBack);
  // On the last entry Next leads to the next lesson.
  for (int i = 0; i < 20 && menu->HasNext(); ++i) {
    screen->OnORVButtonUp(1998, 0);
    Pump(*menu);
  }
  ASSERT_EQ(menu->GetCurrent()->m_iID, 562);
  EXPECT_TRUE(screen->UpdateNavButtons(TRUE));
  EXPECT_EQ(screen->GetNextButton()->GetCommand(), 1997);
  EXPECT_TRUE(screen->GetNextButton()->IsWindowVisible());
  ASSERT_NE(screen->GetPreviousButton(), nullptr);
  EXPECT_TRUE(screen->GetPreviousButton()->IsWindowVisible());
  EXPECT_TRUE(screen->UpdateNavButtons(FALSE));
  EXPECT_FALSE(screen->GetNextButton()->IsWindowVisible());
  EXPECT_FALSE(screen->GetPreviousButton()->IsWindowVisible());
  // Other ids go to the frame.
  Requests();
  EXPECT_EQ(screen->OnORVButtonUp(653, 2), 0);
  EXPECT_EQ(Requests(), (std::vector<std::pair<UINT, LPARAM>>{{653, 2}}));
  EXPECT_EQ(screen->OnORVButtonUp(1200, 0), 1);
}

TEST_F(CanvasLessonBaseTest, TheNextLessonOpensAtItsOverviewOnlyWhenItOpened) {
  LessonScreen* screen = LessonIn(L"01");
  ASSERT_NE(screen, nullptr);
  const std::wstring next = GetNextLessonName(L"01");
  ASSERT_FALSE(next.empty());
  Requests();
  EXPECT_EQ(screen->OnORVButtonUp(1997, 0), 0);
  EXPECT_EQ(Requests(), (std::vector<std::pair<UINT, LPARAM>>{{507, 0}}));
  EXPECT_EQ(Frame()->GetCurrentChapter(), next);
  // A lesson whose file is gone: the frame reports it, and no overview follows.
  const std::wstring after = GetNextLessonName(next);
  ASSERT_FALSE(after.empty());
  for (const std::string& data : {apptest::SharedData(m_home), m_home / "program/Data"})
    std::filesystem::remove(data + "/Chapter" + plat::ToUtf8(after) + ".orv");
  const std::size_t boxes = m_boxes.Count();
  EXPECT_EQ(screen->OnORVButtonUp(1997, 0), 0);
  EXPECT_EQ(Requests(), (std::vector<std::pair<UINT, LPARAM>>{}));
  EXPECT_EQ(m_boxes.Count(), boxes + 1);
}

TEST_F(CanvasLessonBaseTest, WithoutACourseItemTheLessonIsUnknownAndBasic) {
  // Nothing opened: the default lesson name "51", whose course item is taken out of the course here.
  InfoManager* store = GetInfoManager();
  ASSERT_NE(store, nullptr);
  OwningRecordList* items = store->GetGlobalDataManager().GetObjectList(L"CourseItems");
  ASSERT_NE(items, nullptr);
  const CDATAGCourseItems* named = FindCourseItemByName(L"51");
  ASSERT_NE(named, nullptr);
  // Put back at the end of the list (where it was) when the test ends, however it ends.
  struct PutBack {
    OwningRecordList* list;
    std::unique_ptr<CDATABase> record;
    ~PutBack() {
      if (record) list->AddTail(std::move(record));
    }
  } taken{items, items->Remove(named)};
  ASSERT_NE(taken.record, nullptr);
  ASSERT_EQ(FindCourseItemByName(L"51"), nullptr);
  auto* screen = Shown<LessonScreen>(lessontest::kLessonScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetChapterTitle(), L"Unknown Chapter");
  EXPECT_EQ(screen->GetCourseItem(), nullptr);
  EXPECT_FALSE(screen->IsIntermediateLesson());
  ASSERT_NE(screen->GetActivityMenu(), nullptr);
  EXPECT_EQ(Entries(*screen->GetActivityMenu()), (std::vector<Entry>{{507, 0, 0, L"Overview"}}));
  ASSERT_NE(screen->GetTitleLabel(), nullptr);
  EXPECT_EQ(screen->GetTitleLabel()->GetText(), L"Unknown Chapter - ");
}

TEST_F(CanvasLessonBaseTest, TheOptionsPanelSitsUnderTheMenuOfItsKind) {
  for (const auto& [chapter, top] : std::vector<std::pair<const wchar_t*, int>>{{L"03", 304}, {L"01", 210}}) {
    SCOPED_TRACE(plat::ToUtf8(chapter));
    LessonScreen* screen = LessonIn(chapter);
    ASSERT_NE(screen, nullptr);
    SizeCanvas(*screen, 800, 600);
    RECT design;
    ASSERT_TRUE(screen->GetSidePanelRect(design));
    EXPECT_EQ(design.top, top);
    EXPECT_EQ(design.bottom - design.top, 90);
    EXPECT_EQ(design.right - design.left, 185);
    ASSERT_NE(screen->GetSidePanel(), nullptr);
    const RECT at = RectIn(*screen->GetSidePanel(), *screen);
    EXPECT_EQ(at.top, top);
    EXPECT_EQ(at.right, 785);
    EXPECT_EQ(at.bottom - at.top, 90);
  }
}

}  // namespace
