// The home screen in the running program: the sign-in it asks for, what a new and a returning
// learner see, the notes page on disk, its links and the news page's, the lesson line, the icons
// and the layout.
#include <filesystem>

#include "app/AOMenu.h"
#include "app/IconList.h"
#include "app/UserPreferences.h"
#include "data/CDATAUsrPreferences.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/LoopbackHttpServer.h"
#include "platform/core/Text.h"
#include "platform/draw/GoldenImage.h"
#include "platform/shell/FakeOpener.h"
#include "platform/window/WindowApi.h"
#include "resources/TImageButton.h"
#include "screens/home/HomeFixture.h"
#include "screens/home/HomeIcons.h"

namespace screens {
namespace {

// The notes page as the screen writes it: Windows-1252 with CR LF line ends.
const std::string kNotesHead =
    "<html><head><STYLE TYPE=\"text/css\" MEDIA=\"screen\">body, html {margin:0px; padding: 0px;}"
    "a:link{color:#0000ee}a:visited{color:#0000ee}a:hover{color:#FF0000}a:active{color:#0000ee}"
    "body{font-family: Arial, San-serif; font-size:14px}.item{font-size:13px}"
    ".title{font-weight:bold;font-size:13px}</STYLE></head>\r\n<body oncontextmenu=\"return false;\">\r\n"
    "<table border=\"0\"><tr><td colspan=\"2\" class=\"title\">Notes and Reminders</td></tr>\r\n";
const std::string kNotesFoot = "</table></body></html>";

std::string NoteRow(const std::string& note) {
  return "<tr><td valign=\"top\">*</td><td class=\"item\">" + note + "</td></tr>\r\n";
}

// The sample course's notes (course/variables/interface.orv.txt).
const std::string kNewLearnerNotes =
    kNotesHead +
    NoteRow("Welcome! Set your microphone and the spoken messages in the <a href='orv://SCR:701|PARM:0'>options</a> first.") +
    NoteRow("The orientation shows how a lesson works, step by step.") +
    NoteRow("Begin with the Essentials, then lesson 01, Hello!") + kNotesFoot;
const std::string kEverydayNote = NoteRow("Everyday life: practise greetings and small talk with lesson 01.");
const std::string kTravelNote = NoteRow("Travel: lesson 03 takes you on a trip to the city.");
const std::string kOtherNotes =
    NoteRow("Welcome back! Your results are kept under My progress.") +
    NoteRow("Turn the spoken messages on or off in the <a href='orv://SCR:701|PARM:0'>options</a>.") +
    NoteRow("New lessons wait on the <a href='orv://SCR:326|PARM:0'>lesson server</a>.");

std::vector<int> Commands(CAOMenu& panel) {
  std::vector<int> ids;
  for (int i = 0; i < panel.GetLinkMenu().GetCount(); ++i) ids.push_back(panel.GetLinkMenu().GetItem(i)->GetCommand());
  return ids;
}

class HomeScreenTest : public HomeFixture {
 protected:
  // Signs in again through the to-do panel's last option, as the learner offered (Enter).
  void SignInAgainFromTheToDoPanel() {
    CAOMenu* panel = Home()->GetSidePanel();
    ASSERT_NE(panel, nullptr);
    CHyperLinkMenu& links = panel->GetLinkMenu();
    ASSERT_GT(links.GetCount(), 0);
    TImageButton& change = *links.GetItem(links.GetCount() - 1);
    ASSERT_EQ(change.GetCommand(), CCanvasHome::kSignInCommand);
    m_answers.push_back(L"");
    const RECT* hit = change.GetHitRect();
    Click(change, (hit->left + hit->right) / 2, (hit->top + hit->bottom) / 2);
  }
  void SetCurrentChapter(const std::wstring& chapter) {
    auto prefs = std::make_unique<CDATAUsrPreferences>();
    GetUserPreferences(prefs.get());
    prefs->m_strCurrentChapter = chapter;
    SetUserPreferences(std::move(prefs));
  }
  HWND News() const { return Home()->GetNewsBrowser()->m_hWnd; }
  HWND Notes() const { return Home()->GetNotesBrowser()->m_hWnd; }
};

TEST_F(HomeScreenTest, NewLearnerSignsInOnceAndSeesTheNewLearnersHome) {
  CCanvasHome* home = Home();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(Current(), home);
  // Built before the sign-in with nobody's name; the request carried 6 (no last-learner switch).
  EXPECT_EQ(m_strTitleBeforeSignIn, L"");
  EXPECT_EQ(RequestsFor(CCanvasHome::kSignInCommand), std::vector<LPARAM>{6});
  EXPECT_EQ(Frame()->GetCurrentUser(), L"Anna");
  EXPECT_TRUE(Frame()->IsNewUser());
  EXPECT_EQ(TitleText(), L"Welcome, Anna");
  // The new learner's options (AO_NEW_500), the icons, the lesson line without a lesson.
  ASSERT_NE(home->GetSidePanel(), nullptr);
  EXPECT_EQ(Commands(*home->GetSidePanel()), (std::vector<int>{700, 701, 720, 800}));
  ORVIconList* icons = home->GetIconList();
  ASSERT_NE(icons, nullptr);
  std::vector<std::wstring> captions;
  for (int i = 0; i < icons->GetCount(); ++i) captions.push_back(icons->GetItem(i).m_strLabel);
  EXPECT_EQ(captions, (std::vector<std::wstring>{L"Lessons", L"Workshops", L"Media center", L"My progress",
                                                 L"Lesson plan", L"Games"}));
  ASSERT_NE(home->GetLessonLabel(), nullptr);
  EXPECT_EQ(home->GetLessonLabel()->GetText(), L"Take the");
  ASSERT_NE(home->GetLessonLink(), nullptr);
  EXPECT_EQ(home->GetLessonLink()->GetCommand(), CCanvasHome::kOrientationCommand);
  ASSERT_NE(home->GetLessonTail(), nullptr);
  EXPECT_EQ(home->GetLessonTail()->GetText(), L"to see how a lesson works.");
  // The news page from drive C: (the query is dropped for a file), the notes page from the
  // learner's folder, whose name holds "Orvalis".
  EXPECT_EQ(plat::BrowserLocation(News()), L"file:///C:/Orvalis/news.html?page=home&sku=ORV-EN-FR&build=1");
  EXPECT_FALSE(plat::BrowserShowsErrorPage(News()));
  EXPECT_NE(UserDataFolder().find(L"Orvalis"), std::wstring::npos);
  EXPECT_EQ(plat::BrowserLocation(Notes()), UserDataFolder() + L"notes.html");
  EXPECT_FALSE(plat::BrowserShowsErrorPage(Notes()));
  EXPECT_EQ(NotesBytes(), kNewLearnerNotes);
  // The greeting's turn came after the sign-in.
  EXPECT_TRUE(Frame()->FindCanvasEntry(500)->m_dwFlags & TCanvasEntry::kIntroPlayed);
  // The screen as a new learner sees it.
  RECT client{};
  home->GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*home, client), "home-new-learner"));
}

// An icon of a section not built yet asks the frame for its screen; the home stays shown.
TEST_F(HomeScreenTest, IconOfALaterSectionLeavesTheHomeShown) {
  ORVIconList* icons = Home()->GetIconList();
  ASSERT_NE(icons, nullptr);
  TButtonPush* workshops = icons->GetItem(1).m_pIcon.get();
  ASSERT_NE(workshops, nullptr);
  ASSERT_NE(workshops->m_hWnd, nullptr) << "the icon's art is missing";
  m_requests.clear();
  RECT rc{};
  workshops->GetClientRect(&rc);
  Click(*workshops, rc.right / 2, rc.bottom / 2);
  EXPECT_EQ(m_requests, (std::vector<Request>{{520, 0}}));
  EXPECT_EQ(m_trace.Count(L"ActivateCanvasDef: no screen for 520"), 1);
  EXPECT_EQ(Current(), Home());
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 500u);
  EXPECT_TRUE(plat::IsWindowVisible(Home()->m_hWnd));
  Navigate(500);
  EXPECT_TRUE(plat::IsWindowVisible(Home()->m_hWnd));
}

TEST_F(HomeScreenTest, SignInAgainFromTheToDoPanelRefreshesInPlace) {
  CCanvasHome* home = Home();
  SignInAgainFromTheToDoPanel();
  EXPECT_EQ(RequestsFor(CCanvasHome::kSignInCommand), (std::vector<LPARAM>{6, 0}));
  EXPECT_EQ(Home(), home);
  EXPECT_EQ(Current(), home);
  EXPECT_FALSE(Frame()->IsNewUser());
  EXPECT_EQ(TitleText(), L"Welcome, Anna");
  EXPECT_EQ(Commands(*home->GetSidePanel()), (std::vector<int>{701, 720, 800}));
  // A returning learner: the notes of the course's categories (Everyday life, Travel; not
  // Business, Shopping), then the general ones.
  EXPECT_EQ(NotesBytes(), kNotesHead + kEverydayNote + kTravelNote + kOtherNotes + kNotesFoot);
}

TEST_F(HomeScreenTest, ReturningLearnersCategoryNotesFollowTheirSwitch) {
  SignInAgainFromTheToDoPanel();
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"TRUE", true}, {L"", true}, {L"FALSE", false}, {L"true", false}, {L"NO", false}};
  for (const auto& [value, categories] : cases) {
    SetVariable(L"SHOW_EXISTING_USER_NOTES", value);
    Home()->Refresh();
    EXPECT_EQ(NotesBytes(), kNotesHead + (categories ? kEverydayNote + kTravelNote : "") + kOtherNotes + kNotesFoot)
        << value;
  }
}

TEST_F(HomeScreenTest, NotesPageIsWindows1252AndAnUnwritablePageIsTraced) {
  SetVariable(L"HOME_NOTES_NEW_USER_00", L"Caf\u00e9 \u2192 cr\u00e8me");
  SetVariable(L"HOME_NOTES_NEW_USER_01", L"");
  Home()->Refresh();
  EXPECT_EQ(NotesBytes(), kNotesHead + NoteRow("Caf\xE9 &#8594; cr\xE8me") + kNotesFoot);

  const std::string path = plat::ToHostPath(UserDataFolder() + L"notes.html");
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  Home()->Refresh();
  EXPECT_EQ(m_trace.Count(L"CCanvasHome: the notes page"), 1);
  EXPECT_EQ(plat::BrowserLocation(Notes()), UserDataFolder() + L"notes.html") << "pointed at the path all the same";
  EXPECT_EQ(Current(), Home());
}

TEST_F(HomeScreenTest, TitleFromTheLearnersNameOrTheMissingDataMarker) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"Welcome, %{1}s", L"Welcome, Anna"},
      {L"%{1}s, welcome back!", L"Anna, welcome back!"},
      {L"", L"(missing resource data)"},
      {L"Welcome, %s", L"(missing resource data)"},
  };
  for (const auto& [format, title] : cases) {
    SetVariable(L"HOME_TITLE", format);
    EXPECT_EQ(Home()->GetTitleText(), title) << format;
  }
}

TEST_F(HomeScreenTest, IconsFollowTheirSwitches) {
  struct Case {
    const wchar_t* progress;
    const wchar_t* plan;
    std::vector<int> commands;
  };
  const Case cases[] = {
      {L"TRUE", L"", {501, 520, 600, 653, 720, 640}},
      {L"", L"", {501, 520, 600, 720, 640}},
      {L"FALSE", L"TRUE", {501, 520, 600, 720, 640}},
      {L"true", L"FALSE", {501, 520, 600, 640}},
      {L"TRUE", L"true", {501, 520, 600, 653, 640}},
  };
  for (const Case& c : cases) {
    SetVariable(L"SHOW_HOME_ICON_MY_PROGRESS", c.progress);
    SetVariable(L"SHOW_HOME_ICON_LESSON_PLAN", c.plan);
    std::vector<int> commands;
    for (const HomeIcon& icon : ShownHomeIcons()) commands.push_back(icon.m_iCommand);
    EXPECT_EQ(commands, c.commands) << c.progress << " " << c.plan;
  }
  // The grid holds the icons the course's switches chose, with their commands.
  ORVIconList* icons = Home()->GetIconList();
  ASSERT_EQ(icons->GetCount(), 6);
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(icons->GetItem(i).m_pIcon, nullptr);
    EXPECT_EQ(icons->GetItem(i).m_pIcon->GetCommand(), (std::vector<int>{501, 520, 600, 653, 720, 640})[i]);
  }
}

// The notes page's links: only an address beginning "ORV:" asks the frame for a screen; the
// page's own address and any other address open in the notes pane.
TEST_F(HomeScreenTest, NotesLinksAskForScreensAndEverythingElseOpensInPlace) {
  browsertest::LoopbackHttpServer server;
  server.Page("/orvalis", "text/html", "<html><body>elsewhere</body></html>");
  const std::wstring own = UserDataFolder() + L"notes.html";
  m_requests.clear();
  plat::BrowserNavigate(Notes(), L"orv://SCR:500|PARM:3");
  Settle();
  plat::BrowserNavigate(Notes(), L"ORV://SCR:998");
  Settle();
  EXPECT_EQ(plat::BrowserLocation(Notes()), own);
  EXPECT_EQ(m_requests, (std::vector<Request>{{500, 3}, {998, 0}}));
  // 998 has no screen: the home stays shown.
  EXPECT_EQ(Current(), Home());
  EXPECT_TRUE(plat::IsWindowVisible(Home()->m_hWnd));

  plat::BrowserNavigate(Notes(), plat::FromUtf8(server.Url("/orvalis")));
  WaitForPage(Notes());
  EXPECT_EQ(plat::BrowserLocation(Notes()), plat::FromUtf8(server.Url("/orvalis")));
  plat::BrowserNavigate(Notes(), own);
  Settle();
  EXPECT_EQ(plat::BrowserLocation(Notes()), own);
  EXPECT_FALSE(plat::BrowserShowsErrorPage(Notes()));
  EXPECT_EQ(m_requests.size(), 2u);
}

// The news page: its first page loads in place; every later link is cancelled, and only an
// http or https address goes to the desktop's opener, with the window minimised first.
TEST_F(HomeScreenTest, NewsLinksLeaveOnlyForTheWeb) {
  browsertest::LoopbackHttpServer server;
  const char* page =
      "<html><body style='margin:0px'>"
      "<a href='http://example.org/a' style='display:block;height:20px'>a</a>"
      "<a href='https://example.org/b?c=1' style='display:block;height:20px'>b</a>"
      "<a href='httpx:bad' style='display:block;height:20px'>c</a>"
      "<a href='mailto:help@example.org' style='display:block;height:20px'>d</a>"
      "</body></html>";
  server.Page("/news.html?page=home&sku=ORV-EN-FR&build=1", "text/html", page);
  SetVariable(L"URL_HOME_LIEVENEWS", plat::FromUtf8(server.Url("/news.html?page=home")));
  const std::wstring address = plat::FromUtf8(server.Url("/news.html?page=home")) + L"&sku=ORV-EN-FR&build=1";
  SignInAgainFromTheToDoPanel();
  WaitForPage(News());
  ASSERT_EQ(plat::BrowserLocation(News()), address);
  ASSERT_EQ(server.Requests(), std::vector<std::string>{"/news.html?page=home&sku=ORV-EN-FR&build=1"});
  ASSERT_FALSE(plat::BrowserShowsErrorPage(News()));

  testing_support::FakeOpener opener(m_home / "opener", 0);
  TWebBrowser& news = *Home()->GetNewsBrowser();
  const std::pair<int, const char*> clicks[] = {
      {10, "http://example.org/a\n"},
      {30, "http://example.org/a\nhttps://example.org/b?c=1\n"},
      {50, "http://example.org/a\nhttps://example.org/b?c=1\n"},
      {70, "http://example.org/a\nhttps://example.org/b?c=1\n"},
  };
  for (const auto& [y, opened] : clicks) {
    // The pointer comes over the link before the click, as a learner's does.
    const POINT at = OnScreen(news, 20, y);
    plat::InjectMouseMove(at.x, at.y);
    Click(news, 20, y);
    EXPECT_EQ(opener.Arguments(), opened) << y;
    EXPECT_EQ(plat::IsIconic(Frame()->m_hWnd) != FALSE, y < 40) << y;
    EXPECT_EQ(plat::BrowserLocation(News()), address) << "the news pane keeps its page";
    Frame()->ShowWindow(SW_RESTORE);
    Settle();
  }
  EXPECT_EQ(server.Requests().size(), 1u);
  // After the next sign-in the page loads again.
  SignInAgainFromTheToDoPanel();
  WaitForPage(News());
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(plat::BrowserLocation(News()), address);
}

// The lesson line with a current lesson opens it and then its overview; a lesson that cannot
// open leaves the home shown, with the error box only.
TEST_F(HomeScreenTest, LessonLineOpensTheCurrentLessonsOverviewOnlyWhenItOpens) {
  SetCurrentChapter(L"01");
  Home()->Refresh();
  TImageButton* link = Home()->GetLessonLink();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetCommand(), CCanvasHome::kOpenLessonCommand);
  EXPECT_EQ(Home()->GetLessonTail(), nullptr);
  m_requests.clear();
  const RECT* hit = link->GetHitRect();
  Click(*link, (hit->left + hit->right) / 2, (hit->top + hit->bottom) / 2);
  EXPECT_EQ(RequestsFor(CCanvasHome::kOverviewCommand), std::vector<LPARAM>{0});
  EXPECT_EQ(Frame()->GetCurrentChapter(), L"01");
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->GetCanvasId(), 507);

  Navigate(500);
  ASSERT_EQ(Current(), Home());
  // Chapter 02's data file gone from both data folders: the lesson cannot open.
  for (const std::string& folder : {m_home / "shared/Orvalis Learning/Orvalis/Data", m_home / "program/Data"})
    std::filesystem::remove(folder + "/Chapter02.orv");
  SetCurrentChapter(L"02");
  Home()->Refresh();
  link = Home()->GetLessonLink();
  ASSERT_EQ(link->GetCommand(), CCanvasHome::kOpenLessonCommand);
  m_requests.clear();
  hit = link->GetHitRect();
  Click(*link, (hit->left + hit->right) / 2, (hit->top + hit->bottom) / 2);
  EXPECT_EQ(m_boxes.Count(), 1u);
  EXPECT_TRUE(RequestsFor(CCanvasHome::kOverviewCommand).empty());
  EXPECT_EQ(Current(), Home());
}

// A current chapter that names no course item gives the line without a lesson.
TEST_F(HomeScreenTest, ChapterWithoutACourseItemShowsTheOrientationLine) {
  SetCurrentChapter(L"77");
  Home()->Refresh();
  ASSERT_NE(Home()->GetLessonLink(), nullptr);
  EXPECT_EQ(Home()->GetLessonLink()->GetCommand(), CCanvasHome::kOrientationCommand);
  EXPECT_NE(Home()->GetLessonTail(), nullptr);
}

// The parts' places for the client size at creation and after a resize.
TEST_F(HomeScreenTest, PartsArePlacedFromTheClientRectangle) {
  CCanvasHome& home = *Home();
  const auto check = [&](int newsGap) {
    RECT client{};
    home.GetClientRect(&client);
    const RECT panel = RectIn(*home.GetSidePanel(), home);
    EXPECT_EQ(panel.left, client.right - 200);
    EXPECT_EQ(panel.top, 42);
    EXPECT_EQ(panel.right, client.right - 15);
    EXPECT_EQ(panel.bottom, 282);
    const RECT news = RectIn(*home.GetNewsBrowser(), home);
    EXPECT_EQ(news.left, panel.left);
    EXPECT_EQ(news.top, panel.bottom + newsGap);
    EXPECT_EQ(news.right, panel.right);
    EXPECT_EQ(news.bottom, client.bottom - 15);
    const RECT notes = RectIn(*home.GetNotesBrowser(), home);
    EXPECT_EQ(notes.left, 5);
    EXPECT_EQ(notes.top, client.bottom - 145);
    EXPECT_EQ(notes.right, client.right - 215);
    EXPECT_EQ(notes.bottom, client.bottom - 15);
    const RECT icons = RectIn(*home.GetIconList(), home);
    EXPECT_EQ(icons.left, 20);
    EXPECT_EQ(icons.top, 72);
    EXPECT_EQ(icons.right, client.right - 230);
    EXPECT_EQ(icons.bottom, client.bottom - 175);
  };
  check(20);
  Frame()->MoveWindow(0, 0, 900, 700);
  Settle();
  check(20);
}

// Signing in as the last learner is asked for (7) when the learner switch is set.
class HomeLastLearnerTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    plat::RegistryReload();
    HKEY key = nullptr;
    ASSERT_EQ(plat::RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Orvalis Learning\\Orvalis\\Login", &key), 0);
    plat::RegSetDword(key, L"UseLastUser", 1);
    plat::RegCloseKey(key);
    HomeScreenTest::SetUp();
  }
};

TEST_F(HomeLastLearnerTest, RequestCarriesSevenAndComesOnce) {
  EXPECT_EQ(RequestsFor(CCanvasHome::kSignInCommand), std::vector<LPARAM>{7});
  // Activated again, the home does not ask again.
  Navigate(507);
  Navigate(500);
  EXPECT_EQ(Current(), Home());
  EXPECT_EQ(RequestsFor(CCanvasHome::kSignInCommand).size(), 1u);
}

}  // namespace
}  // namespace screens
