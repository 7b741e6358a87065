// The objectives page (canvas 653) on the sample course: the lesson links, the activities of a
// chapter and the scores of their objectives through the learner's results, the page as written
// for a new learner with the course's texts taken literally, the chapter current before kept,
// and a lesson heading's link followed to the overview.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "LessonScreensFixture.h"
#include "app/CoursePaths.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATACActivitiesManager.h"
#include "data/CDATACGrammarManager.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "screens/lessons/CanvasLessonObjective.h"
#include "screens/lessons/objectives/ChapterActivities.h"
#include "screens/lessons/objectives/LessonPageLink.h"

namespace {

TEST(LessonPageLinkTest, ChapterAndScreenFromTheAddress) {
  struct Case {
    const wchar_t* url;
    bool lesson;
    const wchar_t* chapter;
    int screen;
  };
  const Case cases[] = {
      {L"ORV://CHAP:5|SCR:507", true, L"05", 507},
      {L"orv://chap:03|scr:507/", true, L"03", 507},
      {L"C:\\Users\\x\\ORV://CHAP:02|SCR:654", true, L"02", 654},
      {L"ORV://CHAP:03|SCR:5x7", true, L"03", 0},
      {L"ORV://CHAP:03", true, L"03", 0},
      {L"http://example.org/lesson/507", false, L"", 0},
      {L"file:///C:/Orvalis/objectives.html", false, L"", 0},
  };
  for (const Case& c : cases) {
    const LessonPageLink link = ParseLessonPageLink(c.url);
    EXPECT_EQ(link.m_bLessonLink, c.lesson) << c.url;
    EXPECT_EQ(link.m_strChapter, c.chapter) << c.url;
    EXPECT_EQ(link.m_iScreen, c.screen) << c.url;
  }
}

class CanvasLessonObjectiveTest : public lessontest::LessonScreensFixture {
 protected:
  CCanvasLessonObjective* Objectives() { return Shown<CCanvasLessonObjective>(653); }
  static std::string PageBytes() {
    std::ifstream in(plat::ToHostPath(UserDataFolder() + L"objectives.html"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Chapter 03's grammar exercise records replaced by these activity ids, in order.
  static void SetGrammarActivities(const std::vector<int>& ids) {
    OwningRecordList* list = GetInfoManager()->GetChapterDataManager().GetObjectList(L"ChapterGrammarManager");
    ASSERT_NE(list, nullptr);
    list->Records().clear();
    int n = 0;
    for (int id : ids) {
      auto record = std::make_unique<CDATACGrammarManager>();
      record->m_iID = ++n;
      record->m_iActivityID = id;
      record->m_iGrammarID = n;
      list->Records().push_back(std::move(record));
    }
  }
  // Replaces the installed data file of a sample chapter by one made from its records with
  // another Introduction list (the databuild tool, as the course build makes it).
  static void InstallChapterWithIntroduction(const std::string& nn, const std::string& introduction,
                                             const std::filesystem::path& scratch) {
    const std::filesystem::path source = scratch / ("chapter" + nn);
    std::filesystem::remove_all(source);
    std::filesystem::create_directories(scratch);
    std::filesystem::copy(std::string(ORV_SOURCE_DIR) + "/course/data/chapter" + nn, source);
    std::ofstream(source / "Introduction.txt", std::ios::binary | std::ios::trunc)
        << "@key1 IN" << nn << "\n@extra scoreref\n" << introduction;
    const std::string target = plat::ToHostPath(GetChapterDataPath(plat::FromUtf8(nn)));
    ASSERT_FALSE(target.empty());
    const std::string command = std::string("'") + ORV_BINARY_DIR + "/tools/databuild' chapter '" + source.string() +
                                "' '" + target + "' > '" + (scratch / "databuild.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // The text of the page from a line's title to the end of its row: the title and its cell.
  static std::wstring RowOf(const std::wstring& page, const std::wstring& title, std::size_t from = 0) {
    const std::size_t at = page.find(title, from);
    if (at == std::wstring::npos) return {};
    return page.substr(at, page.find(L"</tr>", at) - at);
  }
  static CDATACActivitiesManager* Activity(int id) {
    DataMap* map = GetInfoManager()->GetChapterDataManager().GetIdMap(L"ChapterActivitiesManager");
    return map ? dynamic_cast<CDATACActivitiesManager*>(map->Lookup(static_cast<DWORD>(id))) : nullptr;
  }
};

// course/data/chapter03: grammar exercises 18 (type 13) and 19 (type 10), both kind 7.
TEST_F(CanvasLessonObjectiveTest, ObjectiveScoresFromTheNamedActivityOrKind) {
  SignIn(L"Tess");
  ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
  ChapterActivities activities;
  activities.Build();
  ASSERT_EQ(activities.Items().size(), 2u);
  EXPECT_EQ(activities.Items()[0]->m_iID, 18);
  EXPECT_EQ(activities.Items()[0]->m_iExerciseType, 13);
  EXPECT_EQ(activities.Items()[1]->m_iExerciseType, 10);
  EXPECT_EQ(activities.NumberAt(2), 0);
  EXPECT_EQ(activities.NumberAt(3), 0);
  EXPECT_EQ(activities.NumberAt(4), -1);

  EXPECT_EQ(activities.ObjectiveScore(L"03", 18 * 256 + 7), -1) << "no result yet";
  RecordExerciseScore(7, 13, 3, 0, 4, 1, L"03", 0);
  EXPECT_EQ(activities.ObjectiveScore(L"03", 18 * 256 + 7), 75) << "3 of 4";
  RecordExerciseScore(7, 10, 2, 0, 3, 1, L"03", 0);
  EXPECT_EQ(activities.ObjectiveScore(L"03", 19 * 256 + 7), 67) << "2 of 3 rounded";
  RecordExerciseScore(7, 10, 0, 0, 0, 1, L"03", 0);
  EXPECT_EQ(activities.ObjectiveScore(L"03", 19 * 256 + 7), -1) << "a total of 0 is no score";
  EXPECT_EQ(activities.ObjectiveScore(L"03", 0), -1);
  EXPECT_EQ(activities.ObjectiveScore(L"03", 77 * 256 + 7), -1) << "an activity the chapter lacks";
  RecordExerciseScore(7, 0, 1, 0, 2, 1, L"03", 0);
  EXPECT_EQ(activities.ObjectiveScore(L"03", 77 * 256 + 7), 50) << "asked as type 0, number 0";
  EXPECT_EQ(activities.ObjectiveScore(L"03", 200), -1) << "a kind without results";
}

TEST_F(CanvasLessonObjectiveTest, ActivitiesAreNumberedWithinTheirType) {
  ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
  // 13, 14, 17 are type 8 (Drag and match of different implementations): 4 is type 13.
  ASSERT_NE(Activity(4), nullptr);
  ASSERT_NE(Activity(5), nullptr);
  Activity(5)->m_iImplementationID = 13;
  Activity(6)->m_iImplementationID = 18;
  Activity(7)->m_iImplementationID = 18;
  Activity(9)->m_iImplementationID = 99;
  SetGrammarActivities({4, 2, 5, 6, 7, 9, 50, 18});
  ChapterActivities activities;
  const std::size_t boxes = m_boxes.Count();
  activities.Build();
  EXPECT_EQ(m_boxes.Count(), boxes + 1) << "one message for the unknown type";
  EXPECT_EQ(activities.UnknownTypeCount(), 1);
  // Positions 2.. : 4 (13), 2 (4), 5 (13), 6 (18), 7 (18), 9 (unknown), 50 (none), 18 (13).
  const int expected[] = {0, 0, 1, 0, 0, -1, -1, 2};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(activities.NumberAt(k + 2), expected[k]) << "position " << k + 2;
  EXPECT_EQ(activities.Items().size(), 7u) << "the unknown type is listed, the missing activity not";
}

TEST_F(CanvasLessonObjectiveTest, ThePageShowsTheCourseTextsAsWrittenAndKeepsTheCurrentLesson) {
  SignIn(L"Tess");
  ASSERT_TRUE(Frame()->OpenChapter(L"01", TRUE));
  CCanvasLessonObjective* screen = Objectives();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Frame()->GetCurrentChapter(), L"01") << "the lesson current before is open again";
  const std::string page = PageBytes();
  EXPECT_NE(page.find("<a href=\"ORV://CHAP:02|SCR:507\"><b>Caf\xE9 &amp; croissants</b></a>"), std::string::npos)
      << page;
  EXPECT_NE(page.find("order a coffee &amp; a croissant"), std::string::npos);
  EXPECT_NE(page.find("say that a price is &lt; 5 dollars"), std::string::npos);
  EXPECT_NE(page.find("pronounce caf\xE9 and \x9Cuvre"), std::string::npos);
  EXPECT_NE(page.find("ask for the bill &#8594; pay"), std::string::npos);
  EXPECT_EQ(page.find("\n", 0), page.find("\r\n", 0) + 1) << "CR LF line ends";
  EXPECT_TRUE(std::filesystem::exists(plat::ToHostPath(UserDataFolder() + L"transparent.gif")));
  ASSERT_NE(screen->GetBrowser(), nullptr);
  EXPECT_EQ(plat::BrowserLocation(screen->GetBrowser()->m_hWnd), UserDataFolder() + L"objectives.html");
  EXPECT_FALSE(plat::BrowserShowsErrorPage(screen->GetBrowser()->m_hWnd));
  ASSERT_NE(screen->GetTitleLabel(), nullptr);
  EXPECT_EQ(screen->GetTitleLabel()->GetText(), L"Tess's objectives");
}

TEST_F(CanvasLessonObjectiveTest, LessonOneShowsItsDialogScoreAndGreyObjectiveCells) {
  SignIn(L"Tess");
  RecordExerciseScore(8, 13, 4, 0, 5, 0, L"01", 0);
  RecordExerciseScore(8, 30, 5, 0, 5, 0, L"01", 0);
  RecordExerciseScore(8, 28, 3, 0, 5, 1, L"01", 0);
  CCanvasLessonObjective* screen = Objectives();
  ASSERT_NE(screen, nullptr);
  const std::wstring& page = screen->GetPageText();
  const std::size_t hello = page.find(L">Hello!</b></a>");
  ASSERT_NE(hello, std::wstring::npos) << page;
  const std::size_t score = page.find(L"80 %", hello);
  const std::size_t grey = page.find(L"gray", hello);
  const std::size_t next = page.find(L"</b></a>", hello + 14);
  EXPECT_NE(score, std::wstring::npos);
  EXPECT_LT(score, next) << "12 of 15 on the lesson's line";
  EXPECT_NE(grey, std::wstring::npos);
}

// The sample learner Sam (course/data/learners/Sam.txt) signed in from the file the course build
// writes. Lesson 03's objectives reference grammar exercise 18 with item 7 (Sam: 3 of 4), the
// dialog kind 8 and nothing. Sam's dialog results lack type 14 (the chapter's second kind-8
// exercise), so the kind has no score until every kind-8 type has one: then 4 + 5 + 2 of 15 and
// 8 x 3 of 40, 35 of 55 = 63.6, shown as 64. The lesson's own cell stays empty for the objective
// that references nothing.
TEST_F(CanvasLessonObjectiveTest, LessonThreeShowsTheScoresItsObjectivesReference) {
  std::filesystem::copy_file(std::string(ORV_BINARY_DIR) + "/learners/Sam.usr",
                             plat::ToHostPath(UserDataFolder() + L"Sam.usr"));
  Frame()->PostMessage(WM_NAVIGATE, 800, 0);
  plat::InjectKey(VK_RETURN, true);
  plat::InjectKey(VK_RETURN, false);
  Settle();
  struct Cells {
    std::wstring lesson, objective[3];
  };
  const auto cells = [&]() {
    Cells out;
    Navigate(lessontest::kPlainScreen);
    CCanvasLessonObjective* screen = Objectives();
    if (!screen || !screen->GetTitleLabel()) {
      ADD_FAILURE() << "no objectives page";
      return out;
    }
    EXPECT_EQ(screen->GetTitleLabel()->GetText(), L"Sam's objectives");
    const std::wstring& page = screen->GetPageText();
    const wchar_t* const marks[] = {L">A trip to the city</b></a>", L"ask the way in the city",
                                    L"buy a ticket for the bus", L"use the verb to be"};
    std::size_t at[4];
    for (int k = 0; k < 4; ++k) {
      at[k] = page.find(marks[k], k ? at[k - 1] : 0);
      if (at[k] == std::wstring::npos) {
        ADD_FAILURE() << "no line " << plat::ToUtf8(marks[k]) << " in " << plat::ToUtf8(page);
        return out;
      }
    }
    // A line's cell follows it on its row.
    const auto cell = [&](std::size_t from) {
      const std::size_t end = page.find(L"</tr>", from);
      return page.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
    };
    out.lesson = cell(at[0]);
    for (int k = 0; k < 3; ++k) out.objective[k] = cell(at[k + 1]);
    return out;
  };
  Cells shown = cells();
  EXPECT_NE(shown.objective[0].find(L">75 %<"), std::wstring::npos) << plat::ToUtf8(shown.objective[0]);
  EXPECT_EQ(shown.objective[1].find(L" %"), std::wstring::npos) << plat::ToUtf8(shown.objective[1]);
  EXPECT_EQ(shown.objective[2].find(L" %"), std::wstring::npos) << plat::ToUtf8(shown.objective[2]);
  EXPECT_EQ(shown.lesson.find(L" %"), std::wstring::npos) << plat::ToUtf8(shown.lesson);

  for (int type : {14, 15, 16, 17, 28, 9, 10, 11}) RecordExerciseScore(8, type, 3, 0, 5, 1, L"03", 0);
  shown = cells();
  EXPECT_NE(shown.objective[0].find(L">75 %<"), std::wstring::npos) << plat::ToUtf8(shown.objective[0]);
  EXPECT_NE(shown.objective[1].find(L">64 %<"), std::wstring::npos) << plat::ToUtf8(shown.objective[1]);
  EXPECT_EQ(shown.objective[2].find(L" %"), std::wstring::npos) << plat::ToUtf8(shown.objective[2]);
  EXPECT_EQ(shown.lesson.find(L" %"), std::wstring::npos) << plat::ToUtf8(shown.lesson);
}

// Lesson 03 made with objectives that all reference activities: grammar exercise 18 (3 of 4: 75),
// then 19 twice (2 of 3: 67). Its line shows the average by integer division, (75 + 67 + 67) / 3 =
// 69 (rounding would give 70). Lesson 02 before it keeps only its Introduction's first entry: its
// heading line and an empty cell, and no objective lines, so lesson 03's lines keep their cells.
TEST_F(CanvasLessonObjectiveTest, AScoredLessonsAverageAndAOneEntryIntroductionOnThePage) {
  SignIn(L"Tess");
  const std::filesystem::path scratch = m_home / "chapters";
  InstallChapterWithIntroduction("02", "1\tIn this lesson you will learn to:\t0\t\t\t\t1\t\t\t0\t0\n", scratch);
  InstallChapterWithIntroduction("03",
                                 "1\tIn this lesson you will learn to:\t0\t\t\t\t1\t\t\t0\t0\n"
                                 "2\task the way in the city\t1\t\t\t\t1\t\t\t0\t4615\n"
                                 "3\tbuy a ticket for the bus\t2\t\t\t\t1\t\t\t0\t4871\n"
                                 "4\tuse the verb to be\t3\t\t\t\t1\t\t\t0\t4871\n",
                                 scratch);
  RecordExerciseScore(7, 13, 3, 0, 4, 1, L"03", 0);
  RecordExerciseScore(7, 10, 2, 0, 3, 1, L"03", 0);
  CCanvasLessonObjective* screen = Objectives();
  ASSERT_NE(screen, nullptr);
  const std::wstring page = screen->GetPageText();
  const std::wstring cafe = RowOf(page, L"<b>Caf\u00e9 &amp; croissants</b></a>");
  ASSERT_FALSE(cafe.empty()) << plat::ToUtf8(page);
  EXPECT_EQ(cafe.find(L" %"), std::wstring::npos) << plat::ToUtf8(cafe);
  EXPECT_EQ(page.find(L"order a coffee"), std::wstring::npos) << "lesson 02 has no objectives now";
  const std::size_t trip = page.find(L"<b>A trip to the city</b></a>");
  ASSERT_NE(trip, std::wstring::npos);
  EXPECT_NE(RowOf(page, L"<b>A trip to the city</b></a>").find(L">69 %<"), std::wstring::npos)
      << plat::ToUtf8(RowOf(page, L"<b>A trip to the city</b></a>"));
  const struct {
    const wchar_t* objective;
    const wchar_t* cell;
  } lines[] = {{L"ask the way in the city", L">75 %<"}, {L"buy a ticket for the bus", L">67 %<"},
               {L"use the verb to be", L">67 %<"}};
  for (const auto& line : lines) {
    const std::wstring row = RowOf(page, line.objective, trip);
    EXPECT_NE(row.find(line.cell), std::wstring::npos) << plat::ToUtf8(row);
  }
  // The page as the browser shows it.
  ASSERT_NE(screen->GetBrowser(), nullptr);
  EXPECT_EQ(plat::BrowserLocation(screen->GetBrowser()->m_hWnd), UserDataFolder() + L"objectives.html");
  EXPECT_FALSE(plat::BrowserShowsErrorPage(screen->GetBrowser()->m_hWnd));
}

TEST_F(CanvasLessonObjectiveTest, ALessonHeadingOpensItsOverviewAndAForeignChapterIsCancelled) {
  SignIn(L"Tess");
  CCanvasLessonObjective* screen = Objectives();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->GetBrowser(), nullptr);
  const HWND browser = screen->GetBrowser()->m_hWnd;
  const std::wstring own = plat::BrowserLocation(browser);
  plat::BrowserNavigate(browser, L"ORV://CHAP:77|SCR:507");
  Settle();
  EXPECT_EQ(Current(), screen);
  EXPECT_EQ(plat::BrowserLocation(browser), own);
  plat::BrowserNavigate(browser, L"orv://chap:3|scr:507/");
  Settle();
  EXPECT_EQ(Frame()->GetCurrentChapter(), L"03");
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 507u);
}

// An address that names no lesson loads in the page's browser: the sample course's credits page.
TEST_F(CanvasLessonObjectiveTest, AnOtherAddressLoadsInThePagesBrowser) {
  SignIn(L"Tess");
  CCanvasLessonObjective* screen = Objectives();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->GetBrowser(), nullptr);
  const HWND browser = screen->GetBrowser()->m_hWnd;
  const std::wstring page = GetHTMLPath() + L"\\credits.html";
  ASSERT_TRUE(std::filesystem::exists(plat::ToHostPath(page)));
  plat::BrowserNavigate(browser, page);
  Settle();
  EXPECT_EQ(Current(), screen);
  EXPECT_EQ(plat::BrowserLocation(browser), page);
  EXPECT_FALSE(plat::BrowserShowsErrorPage(browser));
}

}  // namespace
