// The shared browser window in the main frame: its BeforeNavigate2 reaches the frame from
// wherever it is shown, the frame asks the hosting screen's OnLink (TRUE cancels) and cancels
// with no host; pages of the sample course and the screens' generated forms drawn as goldens
// (table page with stretched columns and no scroll bar, notes page with a hovered link, a long
// page turned by the wheel).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "framework/CanvasFixtures.h"
#include "framework/windows/BrowserHost.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/draw/GoldenImage.h"
#include "platform/window/Desktop.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

using namespace canvastest;

// Stands in for a screen that hosts the browser: it notes each address it is asked about and gives
// a fixed answer. The frame creates it from its runtime class, hence the DYNCREATE macros.
class LinkScreen : public TCanvas {
  DECLARE_DYNCREATE(LinkScreen)

 public:
  BOOL OnLink(const std::wstring& url) override {
    m_links.push_back(url);
    return m_bCancel;
  }
  std::vector<std::wstring> m_links;
  // TRUE by default, so a test that wants a page to load has to set this to FALSE before it
  // navigates.
  BOOL m_bCancel = TRUE;
};

IMPLEMENT_DYNCREATE(LinkScreen, TCanvas)

constexpr UINT kScreen = 1;

class WebBrowserTest : public ::testing::Test {
 protected:
  // The order matters: the library is finished before it is opened, the picture and cache setting
  // are in place before the frame, and the screen is registered before the switch to it. The
  // browser comes last because the frame is its first parent.
  void SetUp() override {
    plat::ResetWindowSystem();
    m_library.AddPicture(BackDrop, "BCK_CANVAS", "Canvas", 8, 8, 10, 20, 30);
    m_library.Finish();
    m_app.OpenLibrary(m_library.Win());
    m_app.Define({L"CANVAS_CACHE_COUNT = 3"});
    m_frame = std::make_unique<LoggingFrame>();
    ASSERT_TRUE(m_frame->Create(0));
    m_frame->ShowWindow(SW_SHOW);
    m_frame->RegisterCanvas(RUNTIME_CLASS(LinkScreen), kScreen, 0, L"BCK_CANVAS");
    ASSERT_NE(m_frame->SwitchToCanvas(kScreen, 0), nullptr);
    // Borrowed from the frame, which can drop the canvas when its cache is trimmed.
    m_screen = static_cast<LinkScreen*>(m_frame->GetCurrentCanvas());
    m_browser = std::make_unique<TWebBrowser>();
    ASSERT_TRUE(m_browser->Create(nullptr, L"TWebBrowser", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, m_frame.get(),
                                  kWebBrowserId));
    // The process id in the name keeps test programs running side by side out of each other's
    // files.
    m_folder = std::filesystem::temp_directory_path() / ("orv-webbrowser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder);
  }
  // The host query holds this fixture's pointer, so it goes first. The browser is a child window
  // of the frame or of one of its screens and goes before them; the back buffers follow once no
  // canvas is left.
  void TearDown() override {
    SetBrowserHostQuery({});
    m_browser.reset();
    m_frame.reset();
    TCanvas::DeleteBackBuffers();
    plat::ResetWindowSystem();
    std::filesystem::remove_all(m_folder);
  }

  // The browser shown in the screen at (x, y), size w x h, as the internet manager shows it.
  void ShowInScreen(int x, int y, int w, int h) {
    // The new parent is set before the move so that x and y count from the screen's corner.
    m_browser->SetParent(m_screen);
    m_browser->MoveWindow(x, y, w, h);
    // The query reads m_screen each time it is called, so a test that points m_screen at another
    // canvas changes the host as well.
    SetBrowserHostQuery([this] { return static_cast<TCanvas*>(m_screen); });
  }
  std::wstring Write(const std::string& name, const std::string& text) {
    // Binary mode keeps line ends as written. The temporary stream closes at the end of this
    // statement, so the file is complete before its path is returned.
    std::ofstream(m_folder / name, std::ios::binary) << text;
    return plat::ToWindowsPath((m_folder / name).string());
  }
  static std::wstring CourseHtml(const std::string& name) {
    return plat::ToWindowsPath(std::string(ORV_SOURCE_DIR) + "/course/html/" + name);
  }
  // Copies the browser's rectangle from the desktop, so the picture is what was really shown
  // there, scroll bar included. Pending paints must have run first, which is why the tests call
  // RunUntilIdle before it.
  plat::Surface Shot() {
    RECT rc{};
    plat::GetWindowRect(*m_browser, &rc);
    plat::Surface& screen = plat::Desktop::Get().Screen();
    plat::Surface shot(rc.right - rc.left, rc.bottom - rc.top, 32, true);
    for (int y = 0; y < shot.Height(); ++y) {
      // Four bytes a pixel: a left edge of 10 skips 40 bytes of each desktop row. Nothing is
      // clipped, so the browser must lie wholly on the desktop.
      std::memcpy(shot.Row(y), screen.Row(rc.top + y) + static_cast<std::size_t>(rc.left) * 4,
                  static_cast<std::size_t>(shot.Width()) * 4);
    }
    return shot;
  }
  // The tests give points in the browser's client area, while injected mouse input takes desktop
  // coordinates.
  POINT ScreenPoint(int x, int y) {
    POINT pt{x, y};
    plat::ClientToScreen(*m_browser, &pt);
    return pt;
  }

  FolderLibrary m_library;
  ScreenApp m_app;
  std::unique_ptr<LoggingFrame> m_frame;
  LinkScreen* m_screen = nullptr;
  std::unique_ptr<TWebBrowser> m_browser;
  std::filesystem::path m_folder;
};

// The page a lesson-table screen writes: three columns with headings 60, 80 and 70 pixels wide,
// a title column of 120 in a browser area of 500 (stretched: 82, 110, 96).
std::string LessonTablePage(const std::string& styleSheet) {
  // Used in both the heading table and the data table, since two tables line up only if their
  // columns have the same widths. These add up to 10 + 120 + 82 + 110 + 96 = 418, less than a
  // 500-pixel browser, so the tables' 100% width has to stretch them.
  const std::string cols = "\n        <colgroup span = \"5\">\n          <col width=\"10px\"></col>\n          <col "
                           "width=\"120px\"></col>\n          <col width=\"82px\"></col>\n          <col "
                           "width=\"110px\"></col>\n          <col width=\"96px\"></col>\n        </colgroup>";
  std::string page = "<html>\n  <head>\n    <link rel=\"stylesheet\" type=\"text/css\" href=\"" + styleSheet +
                     "\" />\n  </head>  <body scroll=\"no\">\n    <div class=\"header\">\n      <table cellspacing=\"0\" "
                     "border=\"0\" cellpading=\"0\" width=\"100%\">" +
                     cols +
                     "\n        <tr>\n          <td class=\"pad\"><b>&nbsp;</b></td>\n          <td "
                     "class=\"padmiddle\"><b><img src=\"transparent.gif\" width=\"120\" height=\"1px\"></b></img></td>"
                     "\n          <td class=\"topleft\">Words</td>\n          <td class=\"topmiddle\">Phrases</td>"
                     "\n          <td class=\"topboth\">Talk</td>\n        </tr>\n      </table>\n    </div>"
                     "\n    <div class=\"data\">\n      <table cellspacing=\"0\" border=\"0\" cellpadding=\"0\" "
                     "width=\"100%\">" +
                     cols +
                     "\n        <tr height=\"1px\">\n          <td></td>\n          <td><img src=\"transparent.gif\" "
                     "width=\"120\" height=\"1px\"></img></td>\n          <td></td>\n          <td></td>\n          "
                     "<td></td></tr>";
  page += "\n        <tr>\n          <td class=\"ltrack\" colspan=\"5\">Chapter 1</td>\n        </tr>";
  const char* titles[] = {"At the airport", "In a hotel", "Shopping"};
  // Three rows with links CHAP:01 to CHAP:03 and scores of 40, 60 and 80%. Only the second row has
  // the grey middle cell, so both forms of that cell are drawn.
  for (int k = 0; k < 3; ++k) {
    const std::string link = "ORV://CHAP:0" + std::to_string(k + 1);
    page += "\n        <tr>\n          <td class=\"padleft\">&nbsp;</td>\n          <td class=\"ltitle\"><a href=\"" +
            link + "|SCR:507\">" + titles[k] + "</a></td>";
    page += "\n          <td class=\"left\"><a href=\"" + link + "|SCR:1\"><img src=\"checkmark.gif\"></img></a></td>";
    page += k == 1 ? "\n          <td class=\"middlegray\"></td>"
                   : "\n          <td class=\"middle\">&nbsp;</td>";
    page += "\n          <td class=\"bothlower\"><b>" + std::to_string(40 + 20 * k) + "%</b></td>\n        </tr>";
  }
  return page + "\n      </table>\n    </div>\n  </body>\n</html>";
}

TEST_F(WebBrowserTest, TheFrameAsksTheHostingScreenAndCancelsWithoutOne) {
  const std::wstring page = Write("a.html", "<html><body>a</body></html>");
  m_browser->Navigate(page);
  EXPECT_TRUE(plat::BrowserLocation(*m_browser).empty()) << "no screen hosts the browser: cancelled";
  ShowInScreen(0, 0, 300, 200);
  m_browser->Navigate(page);
  // One entry, not two: the first Navigate was cancelled before any screen was asked.
  EXPECT_EQ(m_screen->m_links, std::vector<std::wstring>{page}) << "asked through the frame, whoever the parent is";
  EXPECT_TRUE(plat::BrowserLocation(*m_browser).empty()) << "OnLink answered TRUE: cancelled";
  m_screen->m_bCancel = FALSE;
  m_browser->Navigate(page);
  EXPECT_EQ(plat::BrowserLocation(*m_browser), page);
}

// Destroying a window destroys its children too, so a browser still inside a dropped screen would
// be lost. It has to be moved back to the frame, hidden, and stay a live window.
TEST_F(WebBrowserTest, AScreenLeavingTheCacheGivesTheBrowserBackToTheFrame) {
  m_frame->RegisterCanvas(RUNTIME_CLASS(LinkScreen), 2, 0, L"BCK_CANVAS");
  m_frame->RegisterCanvas(RUNTIME_CLASS(LinkScreen), 3, 0, L"BCK_CANVAS");
  ASSERT_NE(m_frame->SwitchToCanvas(2, 0), nullptr);
  // Screen 2 becomes the host, as it is the one that the next switch drops.
  m_screen = static_cast<LinkScreen*>(m_frame->GetCurrentCanvas());
  ShowInScreen(0, 0, 300, 200);
  ASSERT_NE(m_frame->SwitchToCanvas(3, 0), nullptr);
  ASSERT_EQ(m_frame->FindCanvasEntry(2)->m_pCanvas, nullptr) << "the trim dropped screen 2";
  EXPECT_TRUE(plat::IsWindow(*m_browser));
  EXPECT_EQ(plat::GetParent(*m_browser), m_frame->GetSafeHwnd());
  EXPECT_FALSE(plat::IsWindowVisible(*m_browser));
  // The query would still return m_screen, which points at the dropped canvas.
  SetBrowserHostQuery({});
}

TEST_F(WebBrowserTest, GoBackGoesThroughTheFrameToo) {
  m_screen->m_bCancel = FALSE;
  ShowInScreen(0, 0, 300, 200);
  const std::wstring a = Write("a.html", "<html><body>a</body></html>");
  const std::wstring b = Write("b.html", "<html><body>b</body></html>");
  m_browser->Navigate(a);
  m_browser->Navigate(b);
  m_browser->GoBack();
  // Going back raises a question of its own, so a is asked about twice.
  EXPECT_EQ(m_screen->m_links, (std::vector<std::wstring>{a, b, a}));
  EXPECT_EQ(plat::BrowserLocation(*m_browser), a);
}

TEST_F(WebBrowserTest, TheLessonTablePageStretchesItsColumnsAndHasNoScrollBar) {
  m_screen->m_bCancel = FALSE;
  ShowInScreen(10, 10, 500, 150);
  // The page names this picture without a folder, so it must lie beside the page; the style sheet
  // is given by its full path.
  std::filesystem::copy_file(std::string(ORV_SOURCE_DIR) + "/course/html/checkmark.gif", m_folder / "checkmark.gif");
  m_browser->Navigate(Write("objectives.html", LessonTablePage(plat::ToUtf8(CourseHtml("mystyle.css")))));
  plat::RunUntilIdle();
  EXPECT_FALSE(plat::BrowserHasScrollBar(*m_browser)) << "scroll=\"no\"";
  EXPECT_TRUE(plat::test::MatchesGolden(Shot(), "../browser/lesson-table"));
}

TEST_F(WebBrowserTest, TheNotesPageColoursTheLinkUnderTheMouse) {
  m_screen->m_bCancel = FALSE;
  ShowInScreen(10, 10, 320, 120);
  const std::string notes =
      "<html><head><STYLE TYPE=\"text/css\" MEDIA=\"screen\">body, html {margin:0px; padding: 0px;}"
      "a:link{color:#0000ee}a:visited{color:#0000ee}a:hover{color:#FF0000}a:active{color:#0000ee}"
      "body{font-family: Arial, San-serif; font-size:14px}.item{font-size:13px}"
      ".title{font-weight:bold;font-size:13px}</STYLE></head>\n<body oncontextmenu=\"return false;\">\n"
      "<table border=\"0\"><tr><td colspan=\"2\" class=\"title\">Notes and Reminders</td></tr>\n"
      "<tr><td valign=\"top\">*</td><td class=\"item\">Start with <a href=\"ORV://CHAP:01|SCR:507\">Lesson 1"
      "</a> today.</td></tr>\n<tr><td valign=\"top\">*</td><td class=\"item\">Practise every day.</td></tr>\n"
      "</table></body></html>";
  m_browser->Navigate(Write("notes.html", notes));
  plat::RunUntilIdle();
  // Takes a fresh picture on each call. The limits let in shades near the hover red #FF0000 but
  // not the link's blue #0000ee, which has no red, nor the white page, whose blue is 255.
  auto redPixels = [this] {
    const plat::Surface shot = Shot();
    int count = 0;
    for (int y = 0; y < shot.Height(); ++y)
      for (int x = 0; x < shot.Width(); ++x)
        if (GetRValue(shot.ColorAt(x, y)) > 180 && GetBValue(shot.ColorAt(x, y)) < 100) ++count;
    return count;
  };
  EXPECT_EQ(redPixels(), 0);
  // A point on the words Lesson 1 in the second table row.
  const POINT over = ScreenPoint(95, 26);
  plat::InjectMouseMove(over.x, over.y);
  plat::RunUntilIdle();
  EXPECT_GT(redPixels(), 20) << "the hover colour";
  EXPECT_EQ(plat::GetCursor(), plat::LoadCursorW(nullptr, IDC_HAND));
  EXPECT_TRUE(plat::test::MatchesGolden(Shot(), "../browser/notes-hover"));
}

TEST_F(WebBrowserTest, ALongPageTurnsThreeLinesAWheelNotch) {
  m_screen->m_bCancel = FALSE;
  ShowInScreen(10, 10, 300, 160);
  std::string page = "<html><body style=\"font-family: Arial; font-size: 13px\">";
  // Forty lines of 13-pixel type are well over the 160-pixel window, so the page must scroll.
  for (int i = 1; i <= 40; ++i) page += "<p style=\"margin: 2px\">Line " + std::to_string(i) + " of the long page</p>";
  m_browser->Navigate(Write("long.html", page + "</body></html>"));
  plat::RunUntilIdle();
  EXPECT_TRUE(plat::BrowserHasScrollBar(*m_browser));
  EXPECT_TRUE(plat::test::MatchesGolden(Shot(), "../browser/long-top"));
  // Key presses go to the window with the focus, so the browser needs it for the Page Down and End
  // keys below.
  plat::SetFocus(*m_browser);
  const POINT at = ScreenPoint(100, 80);
  plat::InjectMouseWheel(at.x, at.y, -WHEEL_DELTA);
  plat::RunUntilIdle();
  // Three lines of 16 pixels.
  EXPECT_EQ(plat::BrowserScrollPosition(*m_browser), 48);
  EXPECT_TRUE(plat::test::MatchesGolden(Shot(), "../browser/long-wheel"));
  plat::InjectKey(VK_NEXT, true);
  plat::InjectKey(VK_NEXT, false);
  plat::RunUntilIdle();
  // Page Down moves 160 - 16 = 144, from 48 to 192, so one line of the old view stays in sight.
  EXPECT_EQ(plat::BrowserScrollPosition(*m_browser), 48 + 160 - 16) << "a page less one line";
  plat::InjectKey(VK_END, true);
  plat::RunUntilIdle();
  // At the end the page's last 160 pixels fill the window.
  EXPECT_EQ(plat::BrowserScrollPosition(*m_browser), plat::BrowserPageHeight(*m_browser) - 160);
}

TEST_F(WebBrowserTest, TheCourseGrammarPageAndItsSoundLink) {
  m_screen->m_bCancel = FALSE;
  ShowInScreen(10, 10, 400, 260);
  const std::wstring page = CourseHtml("grammar01.html");
  m_browser->Navigate(page);
  plat::RunUntilIdle();
  EXPECT_TRUE(plat::test::MatchesGolden(Shot(), "../browser/grammar-page"));
  // Loading the page was itself asked about, so that entry is cleared and the next one can only
  // come from the click.
  m_screen->m_links.clear();
  m_screen->m_bCancel = TRUE;
  const POINT link = ScreenPoint(60, 210);
  plat::InjectClick(link.x, link.y);
  plat::RunUntilIdle();
  ASSERT_EQ(m_screen->m_links.size(), 1u);
  // The link's relative address is resolved against the page's folder: the 14 characters of
  // grammar01.html are cut off and the link's own text takes their place.
  EXPECT_EQ(m_screen->m_links[0], page.substr(0, page.size() - std::wstring(L"grammar01.html").size()) +
                                      L"sound=GRAM_0001_A");
  // The screen took the link itself and cancelled, so the page stays.
  EXPECT_EQ(plat::BrowserLocation(*m_browser), page);
}

TEST_F(WebBrowserTest, TheCourseGrammarPageOnAPaletteDisplay) {
  // The depth changes after the frame and browser exist, and the page is loaded under it. This
  // drawing has a golden picture of its own.
  plat::SetScreenBitsPerPixel(8);
  m_screen->m_bCancel = FALSE;
  ShowInScreen(10, 10, 400, 260);
  m_browser->Navigate(CourseHtml("grammar01.html"));
  plat::RunUntilIdle();
  EXPECT_TRUE(plat::test::MatchesGolden(Shot(), "../browser/grammar-page-8bit"));
  // The check above is an EXPECT, which does not leave the test on a mismatch, so the depth is put
  // back either way.
  plat::SetScreenBitsPerPixel(32);
}

}  // namespace
