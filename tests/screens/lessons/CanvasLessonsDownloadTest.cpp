// The lesson download screen (canvas 326) under the real frame: the catalogue address it asks for,
// the download links it acts on (only on the lesson server's own pages, only with a plain FTP
// address) and the go-back button's state, against scripted loopback servers.
#include <chrono>
#include <string>
#include <thread>

#include "LessonScreensFixture.h"
#include "app/download/LessonDownloadDlg.h"
#include "app/download/TInternetManager.h"
#include "framework/base/AppVariable.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "framework/controls/TButtonFlex.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/LoopbackHttpServer.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/window/WindowApi.h"
#include "screens/lessons/CanvasLessonsDownload.h"

namespace {

using browsertest::LoopbackHttpServer;

std::string Page(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

std::string Redirect(const std::string& to) {
  return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

std::wstring Wide(const std::string& text) { return plat::FromUtf8(text); }

class CanvasLessonsDownloadTest : public lessontest::LessonScreensFixture {
 protected:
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
  // The internet manager made again, as start-up makes it, for a lesson server on a test port.
  void UseLessonServer(const std::wstring& server) const {
    SetVariable(L"LESSON_SERVER", server);
    ASSERT_TRUE(m_pApp->CreateInternetManager());
  }
  CCanvasLessonsDownload* Download() { return Shown<CCanvasLessonsDownload>(326); }
  // The catalogue's path and query as the screen asks for it without a learner.
  static std::string CataloguePath() {
    return "/Tuvora/Catalog.asp?ClientID=" + plat::ToUtf8(GetClientID()) + "&SignInName=&ProgramID=QZFR&Version=9.0";
  }
  // Until the browser has read its page (at most ten seconds).
  static bool Loaded(const CCanvasLessonsDownload& screen) {
    const HWND browser = screen.GetBrowser()->m_hWnd;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      Settle();
      if (!plat::BrowserIsLoading(browser)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }
  // A link followed in the screen's browser: the same event a click sends, then the page read.
  static void Follow(const CCanvasLessonsDownload& screen, const std::wstring& address) {
    plat::BrowserNavigate(screen.GetBrowser()->m_hWnd, address);
    Loaded(screen);
  }
};

// The catalogue address: the values encoded, the program id from the course's language record
// (Info number 0: "EN", "FR"), or from the variables for the phrases edition.
TEST_F(CanvasLessonsDownloadTest, TheCatalogueAddressCarriesTheEncodedValues) {
  const int port = browsertest::FreePort();
  const std::wstring server = L"127.0.0.1:" + std::to_wstring(port);
  UseLessonServer(server);
  const std::wstring base = L"http://" + server + L"/Tuvora/Catalog.asp?ClientID=" + GetClientID();
  ASSERT_FALSE(GetClientID().empty());
  struct Case {
    const char* name;
    const wchar_t* learner;
    const wchar_t* version;
    std::wstring address;
  };
  const std::vector<Case> cases{
      {"no learner", nullptr, L"Orvalis English", base + L"&SignInName=&ProgramID=QZFR&Version=9.0"},
      {"a name with & and #", L"Anne & marie #2", L"Orvalis English",
       base + L"&SignInName=Anne%20%26%20marie%20%232&ProgramID=QZFR&Version=9.0"},
      {"phrases edition", nullptr, L"Phrases Edition",
       base + L"&SignInName=Anne%20%26%20marie%20%232&ProgramID=QZEN_FR&Version=9.0"},
  };
  for (const Case& c : cases) {
    if (c.learner) {
      SignIn(c.learner);
      ASSERT_EQ(Frame()->GetCurrentUser(), c.learner);
    }
    SetVariable(L"Version", c.version);
    Navigate(501);
    CCanvasLessonsDownload* screen = Download();
    ASSERT_NE(screen, nullptr) << c.name;
    EXPECT_EQ(screen->GetCatalogueAddress(), c.address) << c.name;
    EXPECT_EQ(screen->GetCurrentAddress(), c.address) << c.name;
    Loaded(*screen);
    EXPECT_EQ(plat::BrowserLocation(screen->GetBrowser()->m_hWnd), c.address) << c.name;
    ASSERT_NE(screen->GetGoBackButton(), nullptr);
    EXPECT_FALSE(screen->GetGoBackButton()->IsEnabled()) << c.name;
  }
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// A download link opens the download window only on a page the lesson server served, after
// redirects, and only with a plain FTP address; everything else is cancelled and traced.
TEST_F(CanvasLessonsDownloadTest, DownloadLinksActOnlyOnTheLessonServersPages) {
  LoopbackHttpServer lessons;
  LoopbackHttpServer foreign;
  const std::string link = "Download.asp?LessonNum=41&amp;FTP=ftp://127.0.0.1:1/41/orv41setup.sh";
  UseLessonServer(L"127.0.0.1:" + std::to_wstring(lessons.Port()));
  lessons.Reply(CataloguePath(), Page("<a href='" + link + "'>Download</a>"));
  lessons.Reply("/Tuvora/moved", Redirect(foreign.Url("/page")));
  foreign.Reply("/page", Page("<a href='" + link + "'>Download</a>"));
  CCanvasLessonsDownload* screen = Download();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Loaded(*screen));
  const HWND browser = screen->GetBrowser()->m_hWnd;
  const std::wstring catalogue = screen->GetCatalogueAddress();
  ASSERT_EQ(plat::BrowserPageAddress(browser), catalogue);

  // Addresses after "FTP=" that are not "ftp://host/plain-path": nothing starts, the page stays.
  const std::wstring at = Wide(lessons.Url("/Tuvora/Download.asp?LessonNum=41&FTP="));
  for (const wchar_t* bad : {L"", L"http://127.0.0.1:1/41/orv41setup.sh", L"ftp://127.0.0.1:1/41/../x.sh",
                             L"ftp://127.0.0.1:1/41/a.sh?x=1", L"ftp://127.0.0.1:1/41/a b.sh", L"ftp:///41/a.sh",
                             L"ftp://127.0.0.1:1/", L"ftp://127.0.0.1:99999/41/a.sh", L"ftp://u@h/41/a.sh"}) {
    Follow(*screen, at + bad);
    EXPECT_EQ(screen->GetDownloadDialog(), nullptr) << plat::ToUtf8(bad);
    EXPECT_EQ(plat::BrowserLocation(browser), catalogue) << plat::ToUtf8(bad);
  }
  EXPECT_EQ(m_trace.Count(L"without a plain lesson address"), 9);

  // The lesson server's page: the window opens with the lesson's address.
  Follow(*screen, Wide(lessons.Url("/Tuvora/Download.asp?LessonNum=41&FTP=ftp://127.0.0.1:1/41/orv41setup.sh")));
  CLessonDownloadDlg* first = screen->GetDownloadDialog();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsWindowVisible());
  ASSERT_NE(first->GetFlow(), nullptr);
  EXPECT_EQ(first->GetFlow()->GetLessonPath(), L"41/orv41setup.sh");
  EXPECT_EQ(plat::BrowserLocation(browser), catalogue);
  // A second link while it is open: the same window, brought forward.
  const HWND firstWindow = first->m_hWnd;
  Follow(*screen, Wide(lessons.Url("/Tuvora/Download.asp?FTP=ftp://127.0.0.1:1/42/orv42setup.sh")));
  EXPECT_EQ(screen->GetDownloadDialog(), first);
  EXPECT_EQ(m_trace.Count(L"a lesson download is still open"), 1);
  // Closed, it makes way for the next one.
  first->ShowWindow(SW_HIDE);
  Follow(*screen, Wide(lessons.Url("/Tuvora/Download.asp?FTP=ftp://127.0.0.1:1/42/orv42setup.sh")));
  ASSERT_NE(screen->GetDownloadDialog(), nullptr);
  EXPECT_NE(screen->GetDownloadDialog()->m_hWnd, firstWindow);
  EXPECT_FALSE(plat::IsWindow(firstWindow));
  EXPECT_EQ(screen->GetDownloadDialog()->GetFlow()->GetLessonPath(), L"42/orv42setup.sh");
  screen->GetDownloadDialog()->ShowWindow(SW_HIDE);
  const HWND second = screen->GetDownloadDialog()->m_hWnd;

  // Another server's page, reached directly or by a redirect from the lesson server: refused.
  for (const std::string& page : {foreign.Url("/page"), lessons.Url("/Tuvora/moved")}) {
    Follow(*screen, Wide(page));
    ASSERT_EQ(plat::BrowserPageAddress(browser), Wide(foreign.Url("/page"))) << page;
    Follow(*screen, Wide(foreign.Url("/Download.asp?LessonNum=41&FTP=ftp://127.0.0.1:1/41/orv41setup.sh")));
    EXPECT_EQ(screen->GetDownloadDialog()->m_hWnd, second) << page;
    EXPECT_EQ(plat::BrowserPageAddress(browser), Wide(foreign.Url("/page"))) << page;
  }
  EXPECT_EQ(m_trace.Count(L"not of the lesson server"), 2);
  // The only boxes: the windows' own, for the FTP server that is not there.
  for (const auto& box : m_boxes.Requests()) EXPECT_EQ(box.text, GetAppString(L"DOWNLOAD_DIALOG_ERROR1"));
}

// The go-back button is enabled away from the catalogue and disabled on it again; clicking it
// takes the browser back.
TEST_F(CanvasLessonsDownloadTest, GoBackLeadsToTheCatalogueAndIsDisabledThere) {
  LoopbackHttpServer lessons;
  UseLessonServer(L"127.0.0.1:" + std::to_wstring(lessons.Port()));
  Navigate(501);
  lessons.Reply(CataloguePath(), Page("<p>Catalogue</p><a href='more.html'>More lessons</a>"));
  lessons.Reply("/Tuvora/more.html", Page("<p>More</p>"));
  CCanvasLessonsDownload* screen = Download();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Loaded(*screen));
  TButtonFlex* back = screen->GetGoBackButton();
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->IsEnabled());
  const std::wstring more = Wide(lessons.Url("/Tuvora/more.html"));
  Follow(*screen, more);
  EXPECT_EQ(screen->GetCurrentAddress(), more);
  EXPECT_TRUE(back->IsEnabled());
  // The button under the browser, as the learner clicks it.
  const RECT rc = RectIn(*back, *screen);
  Click(*screen, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  ASSERT_TRUE(Loaded(*screen));
  EXPECT_EQ(plat::BrowserLocation(screen->GetBrowser()->m_hWnd), screen->GetCatalogueAddress());
  EXPECT_EQ(screen->GetCurrentAddress(), screen->GetCatalogueAddress());
  EXPECT_FALSE(back->IsEnabled());
  // A link to the same address as the catalogue's disables it too; leaving and coming back
  // builds the address again and starts disabled (the lesson home, shown before this screen, is
  // shown again when asked for).
  Follow(*screen, more);
  EXPECT_TRUE(back->IsEnabled());
  Follow(*screen, screen->GetCatalogueAddress());
  EXPECT_FALSE(back->IsEnabled());
  Follow(*screen, more);
  Navigate(501);
  ASSERT_EQ(Current()->GetCanvasId(), 501);
  ASSERT_EQ(Download(), screen);
  EXPECT_EQ(screen->GetCurrentAddress(), screen->GetCatalogueAddress());
  EXPECT_FALSE(back->IsEnabled());
  // The panel and the button sit under the browser, the button ending at its right edge.
  const RECT browser = RectIn(*screen->GetBrowser(), *screen);
  const RECT panel = RectIn(*screen->GetPanel(), *screen);
  const RECT button = RectIn(*back, *screen);
  EXPECT_EQ(panel.top, browser.bottom);
  EXPECT_EQ(panel.left, browser.left);
  EXPECT_EQ(button.left, panel.right);
  EXPECT_EQ(button.top, panel.top);
  EXPECT_EQ(button.right, browser.right);
}

}  // namespace
