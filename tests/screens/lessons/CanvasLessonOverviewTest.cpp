// The lesson overview (canvas 507) on the sample course: the objectives of the chapter's
// introduction records (the course's own texts), rows of an earlier chapter emptied, a chapter
// with more records than rows, the activity menu in the middle, the lesson written into the
// learner's file, and the overview of chapter 03 as it shows.
#include "LessonScreensFixture.h"
#include "app/ActivityMenuPanel.h"
#include "data/CDATACIntroduction.h"
#include "data/CDATAUsrPreferences.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TPicture.h"
#include "platform/draw/GoldenImage.h"
#include "screens/lessons/CanvasLessonOverview.h"

namespace {

class CanvasLessonOverviewTest : public lessontest::LessonScreensFixture {
 protected:
  // The overview shown anew for that chapter, its objectives filled.
  CCanvasLessonOverview* OverviewOf(const std::wstring& chapter) {
    Navigate(lessontest::kPlainScreen);
    if (!Frame()->OpenChapter(chapter, TRUE)) return nullptr;
    return Shown<CCanvasLessonOverview>(507);
  }
  static std::vector<std::wstring> Points(const CCanvasLessonOverview& screen) {
    std::vector<std::wstring> out;
    for (int row = 0; row < CCanvasLessonOverview::kPointRows; ++row) out.push_back(screen.GetPoint(row)->GetText());
    return out;
  }
  static std::vector<std::wstring> Bullets(const CCanvasLessonOverview& screen) {
    std::vector<std::wstring> out;
    for (int row = 0; row < CCanvasLessonOverview::kPointRows; ++row) out.push_back(screen.GetBullet(row)->GetText());
    return out;
  }
};

// course/data/chapter02/Introduction.txt and chapter01's.
TEST_F(CanvasLessonOverviewTest, EachFillShowsTheChapterAndEmptiesTheRowsItLacks) {
  CCanvasLessonOverview* screen = OverviewOf(L"02");
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->GetHeading(), nullptr);
  EXPECT_EQ(screen->GetHeading()->GetText(), L"In this lesson you will learn to:");
  EXPECT_EQ(Points(*screen), (std::vector<std::wstring>{L"order a coffee & a croissant", L"read a menu",
                                                         L"count to twenty", L"say that a price is < 5 dollars",
                                                         L"pronounce café and œuvre", L"ask for the bill → pay"}));
  EXPECT_EQ(Bullets(*screen), std::vector<std::wstring>(6, L"*"));
  EXPECT_EQ(screen->GetIntroductionCount(), 7);
  ASSERT_EQ(OverviewOf(L"01"), screen);
  EXPECT_EQ(screen->GetHeading()->GetText(), L"In this lesson you will learn to:");
  EXPECT_EQ(Points(*screen), (std::vector<std::wstring>{L"greet people and say goodbye", L"introduce yourself", L"",
                                                         L"", L"", L""}));
  EXPECT_EQ(Bullets(*screen), (std::vector<std::wstring>{L"*", L"*", L"", L"", L"", L""}));
  // The title of the lesson and its activity; no Previous button and no options menu.
  ASSERT_NE(screen->GetTitleLabel(), nullptr);
  EXPECT_EQ(screen->GetTitleLabel()->GetText(), L"Hello! - Overview");
  EXPECT_EQ(screen->GetPreviousButton(), nullptr);
  EXPECT_EQ(screen->GetSidePanel(), nullptr);
  ASSERT_NE(screen->GetNextButton(), nullptr);
  EXPECT_TRUE(screen->GetNextButton()->IsWindowVisible());
  ASSERT_NE(screen->GetChapterPicture(), nullptr);
  EXPECT_EQ(screen->GetChapterPicture()->GetResourceName(), L"ANI_LANGUAGE_English_CHAPMENU_01");
}

TEST_F(CanvasLessonOverviewTest, RecordsPastTheRowsAreDroppedAndAMissingOneLeavesItsRowEmpty) {
  CCanvasLessonOverview* screen = OverviewOf(L"03");
  ASSERT_NE(screen, nullptr);
  DataMap* records = GetInfoManager()->GetChapterDataManager().GetIdMap(L"Introduction");
  ASSERT_NE(records, nullptr);
  ASSERT_EQ(records->GetCount(), 4u);
  ASSERT_TRUE(records->RemoveId(3, true));
  for (int id = 5; id <= 9; ++id) {
    auto record = std::make_unique<CDATACIntroduction>();
    record->m_iID = id;
    record->m_strText = L"point " + std::to_wstring(id);
    records->Add(static_cast<DWORD>(id), std::move(record));
  }
  EXPECT_EQ(screen->FillObjectives(), 1);
  EXPECT_EQ(screen->GetIntroductionCount(), 8);
  EXPECT_EQ(Points(*screen), (std::vector<std::wstring>{L"ask the way in the city", L"", L"use the verb to be",
                                                         L"point 5", L"point 6", L"point 7"}));
  EXPECT_EQ(Bullets(*screen), (std::vector<std::wstring>{L"*", L"", L"*", L"*", L"*", L"*"}));
  EXPECT_EQ(m_trace.Count(L"CCanvasLessonOverview: 8 introduction records"), 1);
  // No record 1: the heading says so.
  ASSERT_TRUE(records->RemoveId(1, true));
  screen->FillObjectives();
  EXPECT_EQ(screen->GetHeading()->GetText(), L"TEMP DATA");
}

TEST_F(CanvasLessonOverviewTest, TheMenuStaysInTheMiddleScaledInX) {
  CCanvasLessonOverview* screen = OverviewOf(L"03");
  ASSERT_NE(screen, nullptr);
  ORVActivityMenuPanel* menu = screen->GetActivityMenu();
  ASSERT_NE(menu, nullptr);
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{800, 600}, {1032, 776}, {800, 600}}) {
    SizeCanvas(*screen, width, height);
    const RECT at = RectIn(*menu, *screen);
    // Scaled from 370 of 800; the layout takes its factors again from the size it was bound at,
    // so up to two pixels may be lost to truncation.
    EXPECT_NEAR(at.left, 370.0 * width / 800, 2.0) << width;
    EXPECT_EQ(at.top, 92) << width;
    EXPECT_EQ(at.right - at.left, 185) << width;
    EXPECT_EQ(at.bottom - at.top, 254) << width;
  }
  // The first entry is current whenever the overview shows.
  ASSERT_NE(menu->GetCurrent(), nullptr);
  EXPECT_EQ(menu->GetCurrent()->m_iID, 507);
  EXPECT_FALSE(menu->m_bStepBack);
}

TEST_F(CanvasLessonOverviewTest, TheReopenedLearnerFileHoldsTheLesson) {
  SignIn(L"Lena");
  ASSERT_EQ(Frame()->GetCurrentUser(), L"Lena");
  ASSERT_NE(OverviewOf(L"03"), nullptr);
  InfoManager fresh;
  fresh.SetUserFile(UserDataFolder() + L"Lena.usr");
  ASSERT_EQ(fresh.GetUserDataManager().LoadAll(), 1);
  OwningRecordList* list = fresh.GetUserDataManager().GetObjectList(L"Preferences");
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(list->IsEmpty());
  const auto* preferences = dynamic_cast<const CDATAUsrPreferences*>(list->GetAt(0));
  ASSERT_NE(preferences, nullptr);
  EXPECT_EQ(preferences->m_strCurrentChapter, L"03");
}

TEST_F(CanvasLessonOverviewTest, OverviewOfChapter03AsItShows) {
  SignIn(L"Lena");
  CCanvasLessonOverview* screen = OverviewOf(L"03");
  ASSERT_NE(screen, nullptr);
  SizeCanvas(*screen, 800, 600);
  screen->Invalidate(TRUE);
  screen->UpdateWindow();
  Settle();
  const auto shot = Grab(*screen, RECT{0, 0, 800, 600});
  EXPECT_TRUE(plat::test::MatchesGolden(*shot, "lessons-overview-03"));
}

}  // namespace
