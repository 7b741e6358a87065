// The lesson home (canvas 501) on the sample course under the real frame: the rows built from
// the course and a table of small catalogues, the selection stepping over headings, the goals,
// and the commands (the current-lesson link after a failed open, the download address).
#include <filesystem>
#include <fstream>

#include "LessonScreensFixture.h"
#include "app/CoursePaths.h"
#include "app/LangEssentialListBox.h"
#include "app/UserPreferences.h"
#include "app/lessons/LessonStatus.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATAUsrPreferences.h"
#include "app/LoopbackHttpServer.h"
#include "resources/TImageButton.h"
#include "data/CDATAGCourseItems.h"
#include "framework/base/AppVariable.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "framework/controls/ListBoxBitmaps.h"
#include "framework/controls/ListBoxItem.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "platform/core/PathMap.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/GoldenImage.h"
#include "platform/shell/FakeOpener.h"
#include "screens/lessons/CanvasLessonHome.h"

namespace {

// One row as the list holds it: text, id word, style word, check mark, globe.
struct Row {
  std::wstring text;
  int id;
  int style;
  int check;
  int globe;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << plat::ToUtf8(row.text) << "/" << row.id << "/" << row.style << "/" << row.check << "/" << row.globe;
}

constexpr int H = CCanvasLessonHome::kHeadingRow;
constexpr int L = 0xFFFF;

class CanvasLessonHomeTest : public lessontest::LessonScreensFixture {
 protected:
  void SetUp() override {
    GetLessonStatus().Clear();
    LessonScreensFixture::SetUp();
    if (HasFatalFailure()) return;
    WriteCatalogue("");
    std::filesystem::remove(Catalogue());
  }
  void TearDown() override {
    std::filesystem::remove(Catalogue());
    GetLessonStatus().Clear();
    LessonScreensFixture::TearDown();
  }
  static std::filesystem::path Catalogue() { return plat::ToHostPath(GetCompleteLessonsIniPath()); }
  static void WriteCatalogue(const std::string& text) {
    std::filesystem::create_directories(Catalogue().parent_path());
    std::ofstream(Catalogue(), std::ios::binary) << text;
  }
  static void SetVariable(const std::wstring& name, const std::wstring& text) {
    AppVariables* store = GetApp()->GetAppVariables();
    if (const AppVariable* entry = store->Find(name)) {
      auto* changed = const_cast<AppVariable*>(entry);
      changed->m_strText = text;
      changed->m_iKind = AppVariable::kindText;
      return;
    }
    store->ParseLine(name + L" = \"" + text + L"\"");
  }
  CCanvasLessonHome* Home() { return Shown<CCanvasLessonHome>(501); }
  static std::vector<Row> Rows(const CCanvasLessonHome& screen) {
    std::vector<Row> out;
    LangEssentialListBox* list = screen.GetLessonList();
    for (int i = 0; list && i < list->GetCount(); ++i) {
      ListBoxItem item;
      list->GetItemRecord(i, item);
      out.push_back(Row{item.m_strText, list->GetItemId(i), list->GetItemStyle(i), list->GetItemValue(i, 0),
                        list->GetItemValue(i, 1)});
    }
    return out;
  }
  static std::wstring RowText(const LangEssentialListBox& list, int index) {
    ListBoxItem item;
    list.GetItemRecord(index, item);
    return item.m_strText;
  }
  static std::vector<std::wstring> Goals(const CCanvasLessonHome& screen) {
    std::vector<std::wstring> out;
    for (const auto& line : screen.GetGoalLines()) out.push_back(line->IsWindowVisible() ? line->GetText() : L"-");
    return out;
  }
};

// The sample course: levels 1 to 3; 00 essentials (level 1), PRETEST (level 1, no data file),
// 01 (level 1), 02 and 03 (level 2), 04 (level 2, no data file), 51 (no level). Without a learner
// the track is the complete curriculum, so every course lesson is drawn in style 2. Each catalogue
// is merged into a fresh list.
TEST_F(CanvasLessonHomeTest, CataloguesMergeIntoTheCourseList) {
  CCanvasLessonHome* screen = Home();
  ASSERT_NE(screen, nullptr);
  const std::vector<Row> course{{L"Language essentials", 0, L, -1, -1}, {L"Beginner", H, L, -1, -1},
                                {L"Essentials", 0, 2, -1, -1},          {L"Hello!", 0, 2, -1, -1},
                                {L"Intermediate", H, L, -1, -1},        {L"Caf\u00e9 & croissants", 0, 2, -1, -1},
                                {L"A trip to the city", 0, 2, -1, -1},  {L"Advanced", H, L, -1, -1}};
  // No catalogue: the lesson without its data file is left out.
  EXPECT_EQ(Rows(*screen), course);

  const std::string lesson = "Type=2\r\nLevel=2\r\nLevelName=Intermediate\r\nVersion=1\r\n";
  struct Case {
    const char* name;
    std::string catalogue;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases{
      {"case and version",
       "[pretest]\r\nType=5\r\nLevel=1\r\nLevelName=Beginner\r\nVersion=1\r\nTitle=Pretest\r\n"
       "[01]\r\nType=1\r\nLevel=1\r\nLevelName=Beginner\r\nVersion=1\r\nTitle=Hello!\r\n"
       "[03]\r\n" + lesson.substr(0, lesson.find("Version")) + "Version=2\r\nTitle=A trip to the city\r\n",
       {{L"Language essentials", 0, L, -1, -1}, {L"Beginner", H, L, -1, -1}, {L"Essentials", 0, 2, -1, -1},
        {L"Pretest", 0, 2, -1, 1}, {L"Hello!", 0, 2, -1, -1}, {L"Intermediate", H, L, -1, -1},
        {L"Caf\u00e9 & croissants", 0, 2, -1, -1}, {L"A trip to the city", 0, 2, -1, -1},
        {L"Advanced", H, L, -1, -1}}},
      // A catalogue that does not name the pretest leaves it out.
      {"new lessons of known and unknown levels",
       "[52]\r\n" + lesson + "Title=Fifty-two\r\n"
       "[61]\r\nType=2\r\nLevel=9\r\nLevelName=Expert\r\nVersion=1\r\nTitle=Sixty-one\r\n"
       "[62]\r\nType=2\r\nLevel=9\r\nLevelName=Expert\r\nVersion=1\r\nTitle=Sixty-two\r\n"
       "[63]\r\nType=2\r\nLevel=3\r\nLevelName=Advanced\r\nVersion=1\r\nTitle=Sixty-three\r\n",
       {{L"Language essentials", 0, L, -1, -1}, {L"Beginner", H, L, -1, -1}, {L"Essentials", 0, 2, -1, -1},
        {L"Hello!", 0, 2, -1, -1}, {L"Intermediate", H, L, -1, -1},
        {L"Caf\u00e9 & croissants", 0, 2, -1, -1}, {L"A trip to the city", 0, 2, -1, -1},
        {L"Fifty-two", 0, L, -1, 1}, {L"Advanced", H, L, -1, -1}, {L"Sixty-three", 0, L, -1, 1},
        {L"Expert", H, L, -1, -1}, {L"Sixty-one", 0, L, -1, 1}, {L"Expert", H, L, -1, -1},
        {L"Sixty-two", 0, L, -1, 1}}},
      {"broken, duplicate and not plain",
       "[71]\r\n" + lesson + "\r\n[72]\r\nType=0\r\nLevel=2\r\nLevelName=Intermediate\r\nVersion=1\r\nTitle=Bad\r\n"
       "[..]\r\n" + lesson + "Title=Dots\r\n[a:b]\r\n" + lesson + "Title=Colon\r\n"
       "[73]\r\n" + lesson + "Title=Seventy-three\r\n[73]\r\n" + lesson + "Title=Again\r\n",
       {{L"Language essentials", 0, L, -1, -1}, {L"Beginner", H, L, -1, -1}, {L"Essentials", 0, 2, -1, -1},
        {L"Hello!", 0, 2, -1, -1}, {L"Intermediate", H, L, -1, -1},
        {L"Caf\u00e9 & croissants", 0, 2, -1, -1}, {L"A trip to the city", 0, 2, -1, -1},
        {L"Seventy-three", 0, L, -1, 1}, {L"Advanced", H, L, -1, -1}}},
      // No sections: the pretest keeps the status its catalogue gave it this run.
      {"no sections, status held", "; nothing offered\r\n",
       {{L"Language essentials", 0, L, -1, -1}, {L"Beginner", H, L, -1, -1}, {L"Essentials", 0, 2, -1, -1},
        {L"Pretest", 0, 2, -1, 1}, {L"Hello!", 0, 2, -1, -1}, {L"Intermediate", H, L, -1, -1},
        {L"Caf\u00e9 & croissants", 0, 2, -1, -1}, {L"A trip to the city", 0, 2, -1, -1},
        {L"Advanced", H, L, -1, -1}}},
  };
  for (const Case& c : cases) {
    WriteCatalogue(c.catalogue);
    screen->RefreshLessonList();
    EXPECT_EQ(Rows(*screen), c.rows) << c.name;
    EXPECT_EQ(screen->GetSelectedLesson(), nullptr) << c.name;
  }
  EXPECT_TRUE(GetLessonStatus().HasNewerVersion(L"03"));
  EXPECT_FALSE(GetLessonStatus().HasNewerVersion(L"01"));
  // A catalogue lesson's record: past the course's largest id, its values from the section.
  WriteCatalogue(cases[1].catalogue);
  screen->RefreshLessonList();
  const auto* added = reinterpret_cast<CDATAGCourseItems*>(screen->GetLessonList()->GetItemData(7));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->m_strName, L"52");
  EXPECT_EQ(added->m_iID, 8);
  EXPECT_EQ(added->m_iLevel, 2);
}

TEST_F(CanvasLessonHomeTest, SelectionStepsOverHeadingsAndShowsTheGoals) {
  WriteCatalogue("[pretest]\r\nType=5\r\nLevel=1\r\nLevelName=Beginner\r\nVersion=1\r\nTitle=Pretest\r\n");
  CCanvasLessonHome* screen = Home();
  ASSERT_NE(screen, nullptr);
  LangEssentialListBox* list = screen->GetLessonList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 9);
  // No current lesson: row 0, the essentials.
  EXPECT_EQ(list->GetCurSel(), 0);
  ASSERT_NE(screen->GetSelectedLesson(), nullptr);
  EXPECT_EQ(screen->GetSelectedLesson()->m_strName, L"00");
  const auto select = [&](int row) {
    list->SetCurSel(row);
    screen->OnSelectionChanged();
    return list->GetCurSel();
  };
  // Onto the first heading from above: the row below; then a later heading: below again.
  EXPECT_EQ(select(1), 2);
  EXPECT_EQ(screen->GetSkipIndex(), 2);
  EXPECT_EQ(select(5), 6);
  EXPECT_EQ(screen->GetSkipIndex(), 6);
  // Back up onto a heading below the skip index: the row above.
  EXPECT_EQ(select(1), 0);
  EXPECT_EQ(screen->GetSelectedLesson()->m_strName, L"00");
  // The last row is a heading: nothing selected.
  EXPECT_EQ(select(8), -1);
  EXPECT_EQ(screen->GetSelectedLesson(), nullptr);

  // A lesson: its title, the go label, and the goals cut at ":" and ";".
  auto* hello = reinterpret_cast<CDATAGCourseItems*>(list->GetItemData(4));
  ASSERT_NE(hello, nullptr);
  hello->m_strGoals = L" You will : greet people;  ; introduce yourself ; ";
  EXPECT_EQ(select(4), 4);
  EXPECT_EQ(screen->GetLessonTitleLabel()->GetText(), L"Hello!");
  EXPECT_EQ(screen->GetGoButton()->GetCommand(), CCanvasLessonHome::kGoCommand);
  EXPECT_EQ(screen->GetGoButton()->GetText(), L"Go to lesson");
  EXPECT_EQ(Goals(*screen), (std::vector<std::wstring>{L"You will:", L"* greet people", L"-", L"* introduce yourself"}));
  // The third line sits three lines below the first.
  const RECT first = RectIn(*screen->GetGoalLines()[0], *screen);
  const RECT fourth = RectIn(*screen->GetGoalLines()[3], *screen);
  EXPECT_EQ(fourth.top - first.top, 3 * 34);
  EXPECT_EQ(first.top, 143);
  // Fewer goals hide the lines after them.
  auto* cafe = reinterpret_cast<CDATAGCourseItems*>(list->GetItemData(6));
  ASSERT_NE(cafe, nullptr);
  EXPECT_EQ(select(6), 6);
  EXPECT_EQ(Goals(*screen), (std::vector<std::wstring>{cafe->m_strGoals + L":", L"-", L"-", L"-"}));
  // The course's own goals of 03 end in empty items: they show nothing.
  EXPECT_EQ(select(7), 7);
  EXPECT_EQ(screen->GetSelectedLesson()->m_strName, L"03");
  std::vector<std::wstring> trip = Goals(*screen);
  ASSERT_GE(trip.size(), 3u);
  EXPECT_EQ(std::vector<std::wstring>(trip.begin(), trip.begin() + 3),
            (std::vector<std::wstring>{L"You will:", L"* greet people", L"* introduce yourself"}));
  for (std::size_t line = 3; line < trip.size(); ++line) EXPECT_EQ(trip[line], L"-") << line;

  // A lesson not on this computer: the download button; a double click downloads nothing.
  EXPECT_EQ(select(3), 3);
  EXPECT_EQ(screen->GetSelectedLesson()->m_strName, L"PRETEST");
  EXPECT_EQ(screen->GetGoButton()->GetCommand(), CCanvasLessonHome::kDownloadCommand);
  EXPECT_EQ(screen->GetGoButton()->GetText(), L"Download lesson");
  testing_support::FakeOpener opener(std::filesystem::path(m_home / "opener"), 0);
  Requests();
  screen->OnDoubleClick();
  Settle();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(opener.Arguments(), "");
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CanvasLessonHomeTest, OpeningALessonAsksForItsScreenOnlyWhenItOpened) {
  CCanvasLessonHome* screen = Home();
  ASSERT_NE(screen, nullptr);
  Requests();
  // 01 is a beginner lesson: the overview; the essentials chapter: its own home.
  ASSERT_TRUE(screen->SelectLessonByName(L"01"));
  screen->OnORVButtonUp(CCanvasLessonHome::kGoCommand, 0);
  EXPECT_EQ(Requests(), (std::vector<std::pair<UINT, LPARAM>>{{507, 0}}));
  ASSERT_TRUE(screen->SelectLessonByName(L"00"));
  screen->OnDoubleClick();
  EXPECT_EQ(Requests(), (std::vector<std::pair<UINT, LPARAM>>{{502, 0}}));
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// A failed open of the current lesson leaves the screen: the overview would show the chapter before.
TEST_F(CanvasLessonHomeTest, TheCurrentLessonLinkFollowsOnlyAnOpenedChapter) {
  SignIn(L"Lena");
  ASSERT_EQ(Frame()->GetCurrentUser(), L"Lena");
  auto prefs = std::make_unique<CDATAUsrPreferences>();
  GetUserPreferences(prefs.get());
  prefs->m_strCurrentChapter = L"02";
  SetUserPreferences(std::move(prefs));
  CCanvasLessonHome* screen = Home();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetSelectedLesson()->m_strName, L"02");
  ASSERT_NE(screen->GetGreeting(), nullptr);
  EXPECT_EQ(screen->GetGreeting()->GetText(), L"Hello Lena, continue with ");
  ASSERT_NE(screen->GetCurrentLessonLink(), nullptr);
  EXPECT_EQ(screen->GetCurrentLessonLink()->GetCommand(), CCanvasLessonHome::kCurrentLessonCommand);
  // Chapter 02's data file gone from both data folders: it cannot open.
  for (const std::string& folder : {m_home / "shared/Orvalis Learning/Orvalis/Data", m_home / "program/Data"})
    std::filesystem::remove(folder + "/Chapter02.orv");
  Requests();
  screen->OnORVButtonUp(CCanvasLessonHome::kCurrentLessonCommand, 0);
  Settle();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Current(), screen);
  EXPECT_EQ(m_boxes.Count(), 1u);
  // Another current lesson that opens: the overview follows.
  prefs = std::make_unique<CDATAUsrPreferences>();
  GetUserPreferences(prefs.get());
  prefs->m_strCurrentChapter = L"01";
  SetUserPreferences(std::move(prefs));
  screen->OnORVButtonUp(CCanvasLessonHome::kCurrentLessonCommand, 0);
  EXPECT_EQ(Requests(), (std::vector<std::pair<UINT, LPARAM>>{{507, 0}}));
  // Leaving deletes the title line.
  Navigate(lessontest::kPlainScreen);
  EXPECT_EQ(screen->GetGreeting(), nullptr);
  EXPECT_EQ(screen->GetCurrentLessonLink(), nullptr);
}

// The download address: the values encoded, only a web address opened, a lesson gone from the
// catalogue named.
TEST_F(CanvasLessonHomeTest, DownloadOpensOnlyAnEncodedWebAddress) {
  apptest::LoopbackHttpServer server;
  const std::string offered = "[A&B #2]\r\nType=2\r\nLevel=2\r\nLevelName=Intermediate\r\nVersion=1\r\nTitle=Duo\r\n";
  server.Answer("/CompleteLessons.ini", apptest::HttpAnswer{200, offered, {}, 0});
  server.Answer("/Gone.ini", apptest::HttpAnswer{200, "; none\r\n", {}, 0});
  WriteCatalogue(offered);
  SetVariable(L"URL_CHECKNEWLESSON", server.Url("/CompleteLessons.ini?ProgramID=QZ"));
  CCanvasLessonHome* screen = Home();
  ASSERT_NE(screen, nullptr);
  testing_support::FakeOpener opener(std::filesystem::path(m_home / "opener"), 0);
  // The opener's log keeps every call: the first address only, whatever the later variables say.
  const std::string first = "http://127.0.0.1:1/dl?x=1&sku=ORV-EN-FR&LessonNum=A%26B%20%232\n";
  for (const wchar_t* address :
       {L"http://127.0.0.1:1/dl?x=1", L"", L"file:///etc/passwd?", L"C:\\Orvalis\\x.html?", L"mailto:a@b?"}) {
    SetVariable(L"URL_DOWNLOAD", address);
    ASSERT_TRUE(screen->SelectLessonByName(L"A&B #2"));
    EXPECT_EQ(screen->GetGoButton()->GetCommand(), CCanvasLessonHome::kDownloadCommand);
    screen->OnORVButtonUp(CCanvasLessonHome::kDownloadCommand, 0);
    Settle();
    EXPECT_EQ(opener.Arguments(), first) << plat::ToUtf8(address);
  }
  EXPECT_EQ(m_boxes.Count(), 0u);
  // The fresh catalogue no longer offers it.
  SetVariable(L"URL_CHECKNEWLESSON", server.Url("/Gone.ini?ProgramID=QZ"));
  SetVariable(L"URL_DOWNLOAD", L"http://127.0.0.1:1/dl?y=2");
  ASSERT_TRUE(screen->SelectLessonByName(L"A&B #2"));
  screen->OnORVButtonUp(CCanvasLessonHome::kDownloadCommand, 0);
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].text, L"This lesson is no longer offered.");
  EXPECT_EQ(opener.Arguments().find("y=2"), std::string::npos);
}

// The rows' icons as the learner sees them: the check mark of a lesson with results and the
// globe of a lesson offered but not on this computer, drawn from the interface library's
// pictures at the row's left (7 pixels in, the columns 13 + 2 pixels apart); a column without an
// icon shows the row's own background.
TEST_F(CanvasLessonHomeTest, RowsDrawTheirCheckMarksAndGlobes) {
  struct Icon {
    const wchar_t* name;
    const char* file;
  };
  const Icon icons[] = {{L"IDB_COMPLETE", "interface/list-complete.bmp"},
                        {L"IDB_GLOBE", "interface/list-globe.bmp"},
                        {L"IDB_UNCHECKED", "interface/list-unchecked.bmp"},
                        {L"IDB_CHECKED", "interface/list-checked.bmp"}};
  for (const Icon& icon : icons) {
    const lessontest::Art art = lessontest::ReadArt(icon.file);
    ASSERT_EQ(art.width, 13) << icon.file;
    ASSERT_EQ(art.height, 13) << icon.file;
    const HBITMAP bitmap = FindListBitmap(icon.name);
    ASSERT_NE(bitmap, nullptr) << plat::ToUtf8(icon.name);
    plat::BITMAP info{};
    ASSERT_TRUE(plat::GetObject(bitmap, sizeof(info), &info));
    EXPECT_EQ(info.bmWidth, art.width) << plat::ToUtf8(icon.name);
    EXPECT_EQ(info.bmHeight, art.height) << plat::ToUtf8(icon.name);
  }

  WriteCatalogue("[04]\r\nType=2\r\nLevel=2\r\nLevelName=Intermediate\r\nVersion=1\r\nTitle=At the market\r\n");
  SignIn(L"Lena");
  // The sample learner's results in lesson 01 (course/data/learners/Sam.txt).
  RecordExerciseScore(2, 5, 3, 0, 4, 0, L"01", 0);
  RecordExerciseScore(8, 13, 4, 0, 5, 0, L"01", 0);
  RecordExerciseScore(8, 30, 5, 0, 5, 0, L"01", 0);
  RecordExerciseScore(8, 28, 3, 0, 5, 0, L"01", 0);
  CCanvasLessonHome* screen = Home();
  ASSERT_NE(screen, nullptr);
  SizeCanvas(*screen, 800, 600);
  LangEssentialListBox* list = screen->GetLessonList();
  ASSERT_NE(list, nullptr);
  list->SetCurSel(-1);
  screen->Invalidate(TRUE);
  screen->UpdateWindow();
  Settle();
  const lessontest::Art check = lessontest::ReadArt("interface/list-complete.bmp");
  const lessontest::Art globe = lessontest::ReadArt("interface/list-globe.bmp");
  // Each column of a row: the picture it must show, or none (the row's background).
  struct Case {
    const wchar_t* text;
    const lessontest::Art* columns[2];
  };
  const Case cases[] = {{L"Hello!", {&check, nullptr}},
                        {L"At the market", {nullptr, &globe}},
                        {L"Caf\u00e9 & croissants", {nullptr, nullptr}},
                        {L"Language essentials", {nullptr, nullptr}}};
  for (const Case& c : cases) {
    int row = -1;
    for (int i = 0; i < list->GetCount() && row < 0; ++i)
      if (RowText(*list, i) == c.text) row = i;
    ASSERT_GE(row, 0) << plat::ToUtf8(c.text);
    RECT rc{};
    list->GetItemRect(row, &rc);
    ASSERT_GE(rc.bottom - rc.top, 13) << plat::ToUtf8(c.text);
    const std::uint32_t back = lessontest::Rgb(Pixel(*list, rc.right - 2, rc.top + 1));
    for (int column = 0; column < 2; ++column) {
      const lessontest::Art* art = c.columns[column];
      int wrong = 0;
      for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
          const std::uint32_t shown = lessontest::Rgb(Pixel(*list, rc.left + 7 + column * 15 + x, rc.top + y));
          if (shown != (art ? art->At(x, y) : back)) ++wrong;
        }
      EXPECT_EQ(wrong, 0) << plat::ToUtf8(c.text) << " column " << column;
    }
  }
}

// The learner reaches the screen from the toolbar's Lessons and clicks lesson 03 in the list.
TEST_F(CanvasLessonHomeTest, LessonHomeAfterALessonClickAsItShows) {
  WriteCatalogue("[04]\r\nType=2\r\nLevel=2\r\nLevelName=Intermediate\r\nVersion=1\r\nTitle=At the market\r\n"
                 "Goals=You will: ask for prices; count money; ;\r\n");
  SignIn(L"Lena");
  auto prefs = std::make_unique<CDATAUsrPreferences>();
  GetUserPreferences(prefs.get());
  prefs->m_strCurrentChapter = L"01";
  SetUserPreferences(std::move(prefs));
  CCanvasLessonHome* screen = Home();
  ASSERT_NE(screen, nullptr);
  SizeCanvas(*screen, 800, 600);
  LangEssentialListBox* list = screen->GetLessonList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(screen->GetSelectedLesson()->m_strName, L"01");
  int row = -1;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetItemStyle(i) != CCanvasLessonHome::kListStyle && RowText(*list, i) == L"A trip to the city") row = i;
  ASSERT_GE(row, 0);
  RECT rc{};
  list->GetItemRect(row, &rc);
  Click(*list, rc.left + 40, (rc.top + rc.bottom) / 2);
  Settle();
  ASSERT_NE(screen->GetSelectedLesson(), nullptr);
  EXPECT_EQ(screen->GetSelectedLesson()->m_strName, L"03");
  EXPECT_EQ(screen->GetLessonTitleLabel()->GetText(), L"A trip to the city");
  screen->Invalidate(TRUE);
  screen->UpdateWindow();
  Settle();
  const auto shot = Grab(*screen, RECT{0, 0, 800, 600});
  EXPECT_TRUE(plat::test::MatchesGolden(*shot, "lessons-home-03"));
}

}  // namespace
