// The media centre and the games menu in the running program, reached from the home's icons:
// the icons their switches show, the descriptions under the mouse, the commands each passes on
// to the main frame, the media centre's page and the panels' places.
#include <chrono>

#include "app/AOMenu.h"
#include "app/IconList.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/LoopbackHttpServer.h"
#include "platform/core/Text.h"
#include "platform/draw/GoldenImage.h"
#include "platform/shell/FakeOpener.h"
#include "platform/window/InputApi.h"
#include "platform/window/WindowApi.h"
#include "screens/home/CanvasGameHome.h"
#include "screens/home/CanvasMediaHome.h"
#include "screens/home/HomeFixture.h"
#include "screens/home/MenuIcons.h"

namespace screens {
namespace {

constexpr int kHomeMediaIcon = 2;
constexpr int kHomeGamesIcon = 5;

template <class Icons>
std::vector<int> Commands(const Icons& icons) {
  std::vector<int> ids;
  for (const MenuIcon& icon : icons) ids.push_back(icon.m_iCommand);
  return ids;
}

std::vector<int> GridCommands(ORVIconList& grid) {
  std::vector<int> ids;
  for (int i = 0; i < grid.GetCount(); ++i) ids.push_back(grid.GetItem(i).m_pIcon->GetCommand());
  return ids;
}

class MenuHomeTest : public HomeFixture {
 protected:
  // Clicks one of the home's icons, as the learner reaches the menus.
  void ClickHomeIcon(int position) {
    ORVIconList* icons = Home()->GetIconList();
    ASSERT_NE(icons, nullptr);
    TButtonPush* icon = icons->GetItem(position).m_pIcon.get();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->m_hWnd, nullptr) << "the icon's art is missing";
    RECT rc{};
    icon->GetClientRect(&rc);
    Click(*icon, rc.right / 2, rc.bottom / 2);
  }
  CCanvasMediaHome* OpenMedia() {
    ClickHomeIcon(kHomeMediaIcon);
    return dynamic_cast<CCanvasMediaHome*>(Current());
  }
  CCanvasGameHome* OpenGames() {
    ClickHomeIcon(kHomeGamesIcon);
    return dynamic_cast<CCanvasGameHome*>(Current());
  }
  // The pointer moved onto the middle of an icon of a menu.
  void PointAt(const CCanvasMenuHome& menu, int position) {
    TButtonPush& icon = *menu.GetIconList()->GetItem(position).m_pIcon;
    RECT rc{};
    icon.GetClientRect(&rc);
    // Two steps, as a moving pointer makes: the icon that held the pointer sees the first.
    const POINT at = OnScreen(icon, rc.right / 2, rc.bottom / 2);
    plat::InjectMouseMove(at.x, at.y);
    Settle();
    plat::InjectMouseMove(at.x + 1, at.y);
    Settle();
  }
  static std::pair<std::wstring, std::wstring> Description(const CCanvasMenuHome& menu) {
    return {menu.GetDescriptionHeading()->GetText(), menu.GetDescriptionContent()->GetText()};
  }
};

// Each icon shows for "TRUE" or an empty or missing switch, and only then.
TEST_F(MenuHomeTest, IconsFollowTheirSwitches) {
  struct Case {
    const wchar_t* movies;
    const wchar_t* mp3;
    const wchar_t* workbook;
    const wchar_t* online;
    std::vector<int> commands;
  };
  const Case media[] = {
      {L"TRUE", L"TRUE", L"TRUE", L"TRUE", {601, 602, 604, 603}},
      {L"", L"", L"", L"", {601, 602, 604, 603}},
      {L"FALSE", L"TRUE", L"", L"FALSE", {602, 604}},
      {L"TRUE", L"FALSE", L"FALSE", L"", {601, 603}},
      {L"FALSE", L"FALSE", L"FALSE", L"FALSE", {}},
  };
  for (const Case& c : media) {
    SetVariable(L"SHOW_MEDIA_HOME_CULTURAL_MOVIES", c.movies);
    SetVariable(L"SHOW_MEDIA_HOME_MP3_AUDIOS", c.mp3);
    SetVariable(L"SHOW_MEDIA_HOME_WORKBOOK", c.workbook);
    SetVariable(L"SHOW_MEDIA_HOME_ONLINE_RESOURCE", c.online);
    EXPECT_EQ(Commands(ShownMediaIcons()), c.commands) << c.movies << c.mp3 << c.workbook << c.online;
  }
  const std::pair<const wchar_t*, std::vector<int>> games[] = {
      {L"TRUE", {641, 645, 643}}, {L"", {641, 645, 643}}, {L"FALSE", {645, 643}}};
  for (const auto& [crossword, commands] : games) {
    SetVariable(L"SHOW_GAME_HOME_CROSSWORD", crossword);
    SetVariable(L"SHOW_GAME_HOME_GOFISH", L"");
    EXPECT_EQ(Commands(ShownGameIcons()), commands) << crossword;
  }
  SetVariable(L"SHOW_GAME_HOME_ONLINE_GAME", L"FALSE");
  EXPECT_EQ(Commands(ShownGameIcons()), (std::vector<int>{643}));

  // All four media switches off: an empty grid and the default description.
  CCanvasMediaHome* mediaHome = OpenMedia();
  ASSERT_NE(mediaHome, nullptr);
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 600u);
  ASSERT_NE(mediaHome->GetIconList(), nullptr);
  EXPECT_EQ(mediaHome->GetIconList()->GetCount(), 0);
  EXPECT_EQ(Description(*mediaHome),
            (std::pair<std::wstring, std::wstring>{L"Media center", L"Point at an icon to read what it offers."}));
  // The games menu with its switches as set above: the card game only.
  Navigate(500);
  CCanvasGameHome* gameHome = OpenGames();
  ASSERT_NE(gameHome, nullptr);
  EXPECT_EQ(Frame()->GetCurrentCanvasId(), 640u);
  EXPECT_EQ(GridCommands(*gameHome->GetIconList()), (std::vector<int>{643}));
}

// The sample course's icons in their order; the description follows the pointer, also when it
// moves from one icon straight onto the next, and returns to the default when it leaves.
TEST_F(MenuHomeTest, DescriptionFollowsThePointer) {
  CCanvasMediaHome* media = OpenMedia();
  ASSERT_NE(media, nullptr);
  ASSERT_EQ(GridCommands(*media->GetIconList()), (std::vector<int>{601, 602, 604, 603}));
  using Texts = std::pair<std::wstring, std::wstring>;
  const Texts defaults{L"Media center", L"Point at an icon to read what it offers."};
  EXPECT_EQ(Description(*media), defaults);
  PointAt(*media, 1);
  EXPECT_EQ(Description(*media),
            (Texts{L"MP3 audio", L"Recordings of the course's words to listen to, each with its picture."}));
  RECT client{};
  media->GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*media, client), "media-centre-mp3-description"));
  // The cells of a row touch: the pointer goes from the MP3 icon onto the cultural movies' icon.
  PointAt(*media, 0);
  EXPECT_EQ(Description(*media),
            (Texts{L"Cultural movies", L"Short films on life in France, with notes that follow the pictures."}));
  // A leave reported after the next icon's enter keeps the next icon's text.
  media->SendMessage(ORVIconList::kFlyoverShow, 604, 0);
  media->SendMessage(ORVIconList::kFlyoverHide, 601, 0);
  EXPECT_EQ(Description(*media), (Texts{L"Workbook", L"The course's workbook to print and fill in."}));
  media->SendMessage(ORVIconList::kFlyoverHide, 604, 0);
  EXPECT_EQ(Description(*media), defaults);
  PointAt(*media, 0);
  const POINT away = OnScreen(*media, 300, client.bottom - 20);
  plat::InjectMouseMove(away.x, away.y);
  Settle();
  EXPECT_EQ(Description(*media), defaults);

  Navigate(500);
  CCanvasGameHome* games = OpenGames();
  ASSERT_NE(games, nullptr);
  ASSERT_EQ(GridCommands(*games->GetIconList()), (std::vector<int>{641, 645, 643}));
  EXPECT_EQ(Description(*games), (Texts{L"Games", L"Point at a game to read how it is played."}));
  PointAt(*games, 2);
  EXPECT_EQ(Description(*games), (Texts{L"Go Fish", L"The card game: ask for the cards you need in English."}));
  PointAt(*games, 1);
  EXPECT_EQ(Description(*games), (Texts{L"Online games", L"More word games on the publisher's site."}));
}

// The games menu passes every command on to the frame unchanged; the media centre only 500 to
// 999. A click on an icon is such a command.
TEST_F(MenuHomeTest, CommandsPassedOnToTheFrame) {
  // The frame opens the online games and the workbook with the desktop's opener.
  testing_support::FakeOpener opener(m_home / "opener", 0);
  CCanvasGameHome* games = OpenGames();
  ASSERT_NE(games, nullptr);
  m_requests.clear();
  const std::pair<WPARAM, LPARAM> gameCommands[] = {{1234, 7}, {645, 0}, {42, 3}, {999, 1}};
  for (const auto& [id, data] : gameCommands) games->SendMessage(WM_ORV_BUTTON_UP, id, data);
  Settle();
  EXPECT_EQ(m_requests, (std::vector<Request>{{1234, 7}, {645, 0}, {42, 3}, {999, 1}}));

  Navigate(500);
  CCanvasMediaHome* media = OpenMedia();
  ASSERT_NE(media, nullptr);
  m_requests.clear();
  const std::pair<WPARAM, LPARAM> mediaCommands[] = {{1234, 7}, {604, 0}, {42, 3}, {801, 2}, {1000, 0}};
  for (const auto& [id, data] : mediaCommands) media->SendMessage(WM_ORV_BUTTON_UP, id, data);
  Settle();
  EXPECT_EQ(m_requests, (std::vector<Request>{{604, 0}, {801, 2}}));
  const std::string opened = opener.Arguments();
  EXPECT_NE(opened.find("?page=games&sku=ORV-EN-FR&build=1"), std::string::npos) << opened;
  EXPECT_NE(opened.find("workbook.pdf"), std::string::npos) << opened;

  // The MP3 icon asks for its screen.
  m_requests.clear();
  TButtonPush& mp3 = *media->GetIconList()->GetItem(1).m_pIcon;
  RECT rc{};
  mp3.GetClientRect(&rc);
  Click(mp3, rc.right / 2, rc.bottom / 2);
  ASSERT_FALSE(m_requests.empty());
  EXPECT_EQ(m_requests.front(), (Request{602, 0}));
}

// The media centre's page: its address with the product and build, asked once however often
// the screen is shown; its own links open inside it.
TEST_F(MenuHomeTest, EmbeddedPageCarriesProductAndBuild) {
  browsertest::LoopbackHttpServer server;
  const char* page =
      "<html><body style='margin:0px'>"
      "<a href='/more.html' style='display:block;height:20px'>more</a></body></html>";
  server.Page("/media.html?page=media&sku=ORV-EN-FR&build=1", "text/html", page);
  server.Page("/more.html", "text/html", "<html><body>more</body></html>");
  SetVariable(L"URL_MEDIA_EMBEDDED", plat::FromUtf8(server.Url("/media.html?page=media")));
  CCanvasMediaHome* media = OpenMedia();
  ASSERT_NE(media, nullptr);
  ASSERT_NE(media->GetBrowser(), nullptr);
  HWND browser = media->GetBrowser()->m_hWnd;
  WaitForPage(browser);
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/media.html?page=media&sku=ORV-EN-FR&build=1"});
  EXPECT_FALSE(plat::BrowserShowsErrorPage(browser));
  Click(*media->GetBrowser(), 20, 10);
  WaitForPage(browser);
  EXPECT_EQ(plat::BrowserLocation(browser), plat::FromUtf8(server.Url("/more.html")));
  EXPECT_EQ(Current(), media);
  Navigate(500);
  Navigate(600);
  EXPECT_EQ(server.Requests().size(), 2u);
}

// The panels: the media centre's options 185 x 150 at the right edge with the page under it,
// the games menu's 185 x 240; both stay at the right edge when the window grows.
TEST_F(MenuHomeTest, PanelsStandAtTheRightEdge) {
  CCanvasMediaHome* media = OpenMedia();
  ASSERT_NE(media, nullptr);
  RECT client{};
  media->GetClientRect(&client);
  const auto placed = [](plat::CWnd& wnd, const plat::CWnd& parent) {
    RECT rc{};
    wnd.GetWindowRect(&rc);
    POINT corner{rc.left, rc.top};
    parent.ScreenToClient(&corner);
    return RECT{corner.x, corner.y, corner.x + rc.right - rc.left, corner.y + rc.bottom - rc.top};
  };
  ASSERT_NE(media->GetSidePanel(), nullptr);
  RECT panel = placed(*media->GetSidePanel(), *media);
  EXPECT_EQ(panel.right - panel.left, 185);
  EXPECT_EQ(panel.bottom - panel.top, 150);
  EXPECT_EQ(panel.right, client.right - 15);
  EXPECT_EQ(panel.top, 42);
  const RECT page = placed(*media->GetBrowser(), *media);
  EXPECT_EQ(page.left, panel.left);
  EXPECT_EQ(page.right, panel.right);
  EXPECT_GT(page.top, panel.bottom);
  EXPECT_EQ(page.bottom, client.bottom - 15);

  Navigate(500);
  CCanvasGameHome* games = OpenGames();
  ASSERT_NE(games, nullptr);
  ASSERT_NE(games->GetSidePanel(), nullptr);
  panel = placed(*games->GetSidePanel(), *games);
  EXPECT_EQ(panel.right - panel.left, 185);
  EXPECT_EQ(panel.bottom - panel.top, 240);
  EXPECT_EQ(panel.top, 42);
  RECT frame{};
  Frame()->GetWindowRect(&frame);
  Frame()->MoveWindow(RECT{frame.left, frame.top, frame.right + 100, frame.bottom + 60});
  Settle();
  games->GetClientRect(&client);
  panel = placed(*games->GetSidePanel(), *games);
  EXPECT_EQ(panel.right, client.right - 15);
  EXPECT_EQ(panel.bottom - panel.top, 240);
}

}  // namespace
}  // namespace screens
