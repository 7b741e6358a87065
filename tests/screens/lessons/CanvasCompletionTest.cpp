// The completion report (canvas 651) on the sample course: level headings over six empty
// cells, the check-mark columns by lesson category through the learner's results, the lesson
// list following a change of track, and the report reached from the objectives page's option.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <regex>

#include "LessonScreensFixture.h"
#include "app/AOMenu.h"
#include "app/LangEssentialListBox.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATAUsrPreferences.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "framework/base/WinApp.h"
#include "screens/lessons/CanvasCompletion.h"

namespace {

class CanvasCompletionTest : public lessontest::LessonScreensFixture {
 protected:
  CCanvasCompletion* Report() { return Shown<CCanvasCompletion>(651); }
  // The line of the page that starts with the title, up to the end of its row.
  static std::wstring LineOf(const std::wstring& page, const std::wstring& title) {
    const std::size_t at = page.find(title);
    if (at == std::wstring::npos) return {};
    return page.substr(at, page.find(L"</tr>", at) - at);
  }
  static int Count(const std::wstring& text, const std::wstring& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  static void SetTrack(const std::wstring& track) {
    OwningRecordList* list = GetInfoManager()->GetUserDataManager().GetObjectList(L"Preferences");
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->IsEmpty());
    auto* preferences = dynamic_cast<CDATAUsrPreferences*>(list->GetAt(0));
    ASSERT_NE(preferences, nullptr);
    preferences->m_strTrackName = track;
  }
};

TEST_F(CanvasCompletionTest, ColumnsFollowTheCategoryAndTheResults) {
  SignIn(L"Tess");
  CCanvasCompletion* screen = Report();
  ASSERT_NE(screen, nullptr);
  std::wstring page = screen->GetPageText();
  // Lesson 01 (category 3): columns 1, 2, 4, 5 grey, 3 and 6 empty; lesson 03 (category 4):
  // column 3 grey, the others empty.
  std::wstring hello = LineOf(page, L">Hello!</a>");
  EXPECT_EQ(Count(hello, L"gray\"></td>"), 4) << hello;
  EXPECT_EQ(Count(hello, L"&nbsp;"), 2) << hello;
  std::wstring trip = LineOf(page, L">A trip to the city</a>");
  EXPECT_EQ(Count(trip, L"gray\"></td>"), 1) << trip;
  EXPECT_EQ(Count(trip, L"&nbsp;"), 5) << trip;
  EXPECT_EQ(Count(hello, L"checkmark.gif"), 0);
  EXPECT_EQ(Count(trip, L"checkmark.gif"), 0);
  // Level headings: full-width lines over six empty cells.
  EXPECT_NE(page.find(L"<td class=\"ltrack\" colspan=\"8\">Beginner</td>"), std::wstring::npos) << page;
  EXPECT_NE(page.find(L"<td class=\"ltrack\" colspan=\"8\">Intermediate</td>"), std::wstring::npos);

  RecordExerciseScore(8, 13, 4, 0, 5, 0, L"01", 0);
  RecordExerciseScore(8, 30, 5, 0, 5, 0, L"01", 0);
  RecordExerciseScore(8, 28, 3, 0, 5, 1, L"01", 0);
  Navigate(lessontest::kPlainScreen);
  ASSERT_EQ(Report(), screen);
  page = screen->GetPageText();
  hello = LineOf(page, L">Hello!</a>");
  // The dialog column and the lesson's own: a lesson with a score.
  EXPECT_EQ(Count(hello, L"checkmark.gif"), 2) << hello;
  EXPECT_EQ(Count(hello, L"gray\"></td>"), 4);
  const std::wstring check = L"<td class=\"middle\"><img src=\"" + GetHTMLPath() + L"\\checkmark.gif\"></img></td>";
  EXPECT_NE(hello.find(check), std::wstring::npos);
  EXPECT_NE(hello.find(L"<td class=\"both\"><img src=\""), std::wstring::npos);
}

TEST_F(CanvasCompletionTest, TheLessonListFollowsTheTrack) {
  SignIn(L"Tess");
  CCanvasCompletion* screen = Report();
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(screen->GetPageText().find(L"Caf\u00e9 &amp; croissants"), std::wstring::npos);
  SetTrack(L"Everyday life");
  Navigate(lessontest::kPlainScreen);
  ASSERT_EQ(Report(), screen);
  EXPECT_EQ(screen->GetPageText().find(L"Caf\u00e9 &amp; croissants"), std::wstring::npos)
      << "lesson 02 is not of that track";
  EXPECT_NE(screen->GetPageText().find(L">Hello!</a>"), std::wstring::npos);
  ASSERT_NE(screen->GetLessonList(), nullptr);
  EXPECT_FALSE(screen->GetLessonList()->IsWindowVisible());
}

// The page's table fits the browser it is shown in: the columns of the page (the 10-pixel margin,
// the titles and the six check-mark columns) add up to no more than the browser's width, and
// fill most of it (the stretch leaves out part of the table's margin). Reached from another screen on the 1024 x 768 display, the screen's first
// layout is made before its side panel exists; the page must follow the browser's final place,
// and a new size too.
TEST_F(CanvasCompletionTest, TheTableFitsTheBrowserAtEverySize) {
  SignIn(L"Tess");
  Navigate(lessontest::kPlainScreen);
  CCanvasCompletion* screen = Report();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->GetBrowser(), nullptr);
  const auto check = [&](const char* when) {
    RECT browser{};
    screen->GetBrowser()->GetClientRect(&browser);
    const std::wstring page = screen->GetPageText();
    const std::wregex column(L"<col width=\"(\\d+)px\">");
    // The headings' table and the lines' table, each with its column group.
    std::vector<int> widths;
    for (auto it = std::wsregex_iterator(page.begin(), page.end(), column); it != std::wsregex_iterator(); ++it)
      widths.push_back(std::stoi((*it)[1].str()));
    ASSERT_EQ(widths.size(), 16u) << when;
    EXPECT_TRUE(std::equal(widths.begin(), widths.begin() + 8, widths.begin() + 8)) << when;
    const int sum = std::accumulate(widths.begin(), widths.begin() + 8, 0);
    EXPECT_LE(sum, browser.right) << when;
    // Stretched in proportion, the columns leave the titles' share of the margin: about an eighth.
    EXPECT_GT(sum, browser.right * 4 / 5) << when;
  };
  check("first shown");
  SizeCanvas(*screen, 800, 600);
  check("at 800 x 600");
  SizeCanvas(*screen, 1032, 776);
  check("at 1032 x 776");
}

// Another learner signed in: the report lists that learner's track. Tess on the track Everyday
// life has no lesson 02; the sample learner Sam's track, Travel, lists it.
TEST_F(CanvasCompletionTest, TheLessonListFollowsASecondSignIn) {
  SignIn(L"Tess");
  SetTrack(L"Everyday life");
  CCanvasCompletion* screen = Report();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetPageText().find(L"Caf\u00e9 &amp; croissants"), std::wstring::npos);
  const std::filesystem::path sam = plat::ToHostPath(UserDataFolder() + L"Sam.usr");
  std::filesystem::copy_file(std::string(ORV_BINARY_DIR) + "/learners/Sam.usr", sam);
  std::filesystem::last_write_time(sam, std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
  Navigate(lessontest::kPlainScreen);
  // The dialog offers the latest learner: Enter signs Sam in.
  Frame()->PostMessage(WM_NAVIGATE, 800, 0);
  plat::InjectKey(VK_RETURN, true);
  plat::InjectKey(VK_RETURN, false);
  Settle();
  ASSERT_EQ(Frame()->GetCurrentUser(), L"Sam");
  ASSERT_EQ(Report(), screen);
  EXPECT_NE(screen->GetPageText().find(L"Caf\u00e9 &amp; croissants"), std::wstring::npos)
      << plat::ToUtf8(screen->GetPageText());
  EXPECT_NE(screen->GetPageText().find(L">A trip to the city</a>"), std::wstring::npos);
  EXPECT_EQ(screen->GetTitleLabel()->GetText(), L"Sam's completed activities");
}

TEST_F(CanvasCompletionTest, TheObjectivesOptionOpensTheReportAndItsOptionTheObjectives) {
  SignIn(L"Tess");
  Navigate(653);
  ASSERT_NE(Current(), nullptr);
  CAOMenu* menu = dynamic_cast<CCanvasBase*>(Current())->GetSidePanel();
  ASSERT_NE(menu, nullptr);
  Current()->SendMessage(WM_ORV_BUTTON_UP, 651, 0);
  Settle();
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 651u);
  Current()->SendMessage(WM_ORV_BUTTON_UP, 653, 0);
  Settle();
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 653u);
}

}  // namespace
