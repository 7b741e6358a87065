// The main frame: screen registration by class name, navigation, closing.
#include <chrono>
#include <fstream>

#include "AppTestSupport.h"
#include "LoopbackHttpServer.h"
#include "app/ActivityMenuPanel.h"
#include "app/download/TInternetManager.h"
#include "app/HomeScreen.h"
#include "app/LoginDlg.h"
#include "app/MainFrame.h"
#include "app/MainMenuBar.h"
#include "app/UserPreferences.h"
#include "data/CDATAUsrPreferences.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "framework/controls/TButtonFlex.h"
#include "framework/controls/TButtonText.h"
#include "framework/windows/TWebBrowser.h"
#include "framework/base/TimingCounters.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/core/Clock.h"
#include "platform/core/FileSystem.h"
#include "platform/draw/IconFile.h"
#include "platform/window/IconMessages.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {

// Two test screens that stand for the home screen and the options screen.
class TestScreen : public TCanvas {
  DECLARE_DYNCREATE(TestScreen)

 public:
  // The links offered while the screen hosts the shared browser; the program's own are taken.
  BOOL OnLink(const std::wstring& url) override {
    Links().push_back(url);
    return url.rfind(L"ORV://", 0) == 0;
  }
  // The list is static because the frame creates the screens itself and the tests hold no instance
  // beforehand. It outlives a test, so a test that reads it clears it first.
  static std::vector<std::wstring>& Links() {
    static std::vector<std::wstring> links;
    return links;
  }
};
IMPLEMENT_DYNCREATE(TestScreen, TCanvas)

// The home screen's stand-in counts its refreshes and notes the window's size at each.
class TestHome : public TestScreen, public CHomeScreen {
  DECLARE_DYNCREATE(TestHome)

 public:
  void Refresh() override {
    // The window's rectangle at this moment lets a test tell whether the refresh came before or
    // after a move of the window.
    RECT rc{};
    GetMainFrame()->GetWindowRect(&rc);
    Refreshes().push_back(rc);
  }
  // Shared by all instances and kept between tests, like the links; SignInTest clears it in its
  // SetUp.
  static std::vector<RECT>& Refreshes() {
    static std::vector<RECT> refreshes;
    return refreshes;
  }
};
IMPLEMENT_DYNCREATE(TestHome, TestScreen)

const plat::CRuntimeClass kHomeClass = {"CCanvasHome", static_cast<int>(sizeof(TestHome)), 0xFFFF,
                                        &TestHome::CreateObject, RUNTIME_CLASS(TestScreen)};
const plat::CRuntimeClass kOptionsClass = {"CCanvasOptions", static_cast<int>(sizeof(TestScreen)), 0xFFFF,
                                           &TestScreen::CreateObject, RUNTIME_CLASS(TCanvas)};
// The registrars are built during static initialisation, so both names can be found before the
// first test makes a frame. Names that are not registered are what the frame traces as having no
// screen.
const plat::RuntimeClassRegistrar kHomeRegistrar(&kHomeClass);
const plat::RuntimeClassRegistrar kOptionsRegistrar(&kOptionsClass);

// The frame with its shell and help calls recorded.
class RecordingFrame : public CMainFrame {
 public:
  RecordingFrame(CMainFrame* parent, int embedded) : CMainFrame(parent, embedded, 500) {}
  std::vector<std::wstring> m_opened;
  std::vector<std::wstring> m_help;
  // Follows the ShellExecute convention, where a result above 32 means success; a test sets a
  // lower one to play a failure.
  INT_PTR m_shellResult = 42;
  // What the sign-in returns without any dialog being run; set it before asking for canvas 800.
  INT_PTR m_signInResult = IDOK;
  int m_iAbout = 0;
  int m_iSignIn = 0;
  int m_iEnded = 0;

 protected:
  // Nothing is opened outside the test: the text is kept and the scripted result handed back to
  // the frame.
  INT_PTR OpenText(const std::wstring& text) override {
    m_opened.push_back(text);
    return m_shellResult;
  }
  void CallHelp(const std::wstring& file, int command, DWORD_PTR data) override {
    // One call becomes one string of file, command and data, so command 15 with data 701 reads
    // "... 15 701" in the navigation table.
    m_help.push_back(file + L" " + std::to_wstring(command) + L" " + std::to_wstring(data));
  }
  void ShowAboutBox() override { ++m_iAbout; }
  INT_PTR RunSignIn(CLoginDlg&) override {
    // The dialog passed in is left alone; only the number of calls and the scripted result matter
    // to the frame.
    ++m_iSignIn;
    return m_signInResult;
  }
  // Counted instead of ending the run, so the test goes on after the frame has closed.
  void EndRun() override { ++m_iEnded; }
};

// The ids of the navigation requests waiting in the queue, taken out.
std::vector<UINT> PostedRequests() {
  // The filter takes WM_NAVIGATE alone, for any window of the thread, and leaves other messages
  // queued. Because the requests are removed, a call whose result is ignored serves to empty the
  // queue before the step under test.
  std::vector<UINT> ids;
  plat::MSG msg;
  while (plat::PeekMessageW(&msg, nullptr, WM_NAVIGATE, WM_NAVIGATE, PM_REMOVE))
    ids.push_back(static_cast<UINT>(msg.wParam));
  return ids;
}

// SetUp prepares the application but makes no frame. A test calls MakeFrame itself, so that it can
// still change definitions or the help path that the frame reads while it is created.
class MainFrameTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    // These values turn up in the expectations: the sku and build number are appended to the home
    // address, the orientation page is joined to the application path, and the two GOFISH minimums
    // decide which game screens are asked for.
    m_app.Define({L"URL_HOME = \"http://example.test/?p=home\"", L"PRODUCT_SKU = \"SKU1\"", L"BUILD_NUM = \"7\"",
                  L"URL_ORIENTATION = \"Data\\HTML\\orientation.html\"",
                  L"ADOBE_READER_INSTALL = \"Install a PDF reader.\"", L"GOFISH_MIN_WIDTH = 1032",
                  L"GOFISH_MIN_HEIGHT = 720", L"TUVORAAVAILABLE = \"FALSE\""});
    m_app.SetAppPath(L"C:\\Program");
    m_app.ScriptSpeech({10});
    m_app.MeasureDesktop();
  }
  void TearDown() override {
    // The window goes first, then the application's pointer to the frame, then the frame itself,
    // so the application is not left pointing at a deleted object. A test that has released its
    // frame already leaves m_pFrame null, which is allowed.
    if (m_pFrame) m_pFrame->DestroyWindow();
    m_app.m_pMainWnd = nullptr;
    m_pFrame.reset();
    m_app.DeleteInitThread();
    ShellTest::TearDown();
  }
  // Makes a main frame, not an embedded one, and registers it with the application before its
  // window is created. The fixture owns one frame at a time, so a test that loops destroys and
  // resets the old one before calling this again.
  RecordingFrame& MakeFrame() {
    m_pFrame = std::make_unique<RecordingFrame>(nullptr, 0);
    m_app.m_pMainWnd = m_pFrame.get();
    EXPECT_TRUE(m_pFrame->Create(128));
    return *m_pFrame;
  }
  // Members are destroyed in reverse order, so the frame goes before the information store and the
  // store before the application.
  apptest::ScriptedApp m_app;
  ScopedInfoManager m_store{std::make_unique<InfoManager>()};
  std::unique_ptr<RecordingFrame> m_pFrame;
};

TEST_F(MainFrameTest, RowsAreRegisteredOnlyForScreensThatExist) {
  RecordingFrame& frame = MakeFrame();
  // Canvas 500 is found because CCanvasHome was registered above; 701 is found through
  // CCanvasOptions in the same way.
  const TCanvasEntry* home = frame.FindCanvasEntry(500);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->m_dwFlags, 0x41u | 0x2000u);
  EXPECT_EQ(home->m_strName, L"BCK_CANVAS");
  ASSERT_NE(frame.FindCanvasEntry(701), nullptr);
  EXPECT_EQ(frame.FindCanvasEntry(701)->m_dwFlags, 0x800u | 0x2000u);
  // Both ids are missing, for different reasons: 642 was tried and its class not found, which
  // leaves a trace, while 326 was never tried because TUVORAAVAILABLE is "FALSE".
  EXPECT_EQ(frame.FindCanvasEntry(642), nullptr);
  EXPECT_EQ(frame.FindCanvasEntry(326), nullptr);
  // 49 rows: two found, the download row left out, 46 traced.
  EXPECT_EQ(m_trace.Count(L"CMainFrame: no screen for canvas"), 46);
  EXPECT_EQ(m_trace.Count(L"no screen for canvas 326"), 0);
  EXPECT_EQ(m_trace.Count(L"no screen for canvas 642 (CCanvasGoFish)"), 1);
  // The home screen is shown first and remembered.
  ASSERT_NE(frame.GetCurrentCanvas(), nullptr);
  EXPECT_EQ(frame.GetCurrentCanvas()->GetCanvasId(), 500);
  EXPECT_EQ(frame.GetHomeCanvas(), frame.GetCurrentCanvas());
  EXPECT_EQ(frame.GetWindowText(), L"Orvalis");
  // The palette a new frame starts with, before any call of SetMoviePalette.
  EXPECT_EQ(frame.GetMoviePalette(), L"ENCM01");
}

// No class is registered for the download screen, so a trace line for 326 is the sign that its row
// was tried. Upper case "TRUE" gives one line; lower case "true" gives none, as the comparison is
// by exact case.
TEST_F(MainFrameTest, DownloadRowOnlyForTheExactTrue) {
  for (const auto& [value, traced] : std::vector<std::pair<const wchar_t*, int>>{{L"true", 0}, {L"TRUE", 1}}) {
    // Each pass has its own trace and application, so its count starts at zero and its definition
    // does not reach the next pass.
    apptest::TraceLines trace;
    apptest::ScriptedApp app;
    apptest::DefineCourse(app);
    app.Define({(std::wstring(L"TUVORAAVAILABLE = \"") + value + L"\"").c_str()});
    RecordingFrame frame(nullptr, 0);
    app.m_pMainWnd = &frame;
    ASSERT_TRUE(frame.Create(128));
    EXPECT_EQ(trace.Count(L"no screen for canvas 326 (CCanvasLessonsDownload)"), traced) << value;
    // The frame and the application are locals here, out of TearDown's reach, so the window and
    // the pointer are undone by hand before they go out of scope.
    frame.DestroyWindow();
    app.m_pMainWnd = nullptr;
  }
}

TEST_F(MainFrameTest, EmbeddedFrameRegistersTheFiveRowsAndShowsNothing) {
  RecordingFrame& main = MakeFrame();
  // Started after the main frame exists, so the 46 lines of that frame are not in the count and
  // the 5 belong to the embedded one.
  apptest::TraceLines trace;
  RecordingFrame embedded(&main, 1);
  ASSERT_TRUE(embedded.Create(128));
  EXPECT_EQ(trace.Count(L"CMainFrame: no screen for canvas"), 5);
  EXPECT_EQ(embedded.FindCanvasEntry(500), nullptr);
  EXPECT_EQ(embedded.GetCurrentCanvas(), nullptr);
  // The embedded frame's window goes before its parent's, which TearDown destroys.
  embedded.DestroyWindow();
}

TEST_F(MainFrameTest, SettersOfTheMoviePalette) {
  RecordingFrame& frame = MakeFrame();
  for (const auto& [number, name] :
       std::vector<std::pair<int, const wchar_t*>>{{5, L"ENCM05"}, {12, L"ENCM12"}, {100, L"ENCM100"}}) {
    // The number is padded to two digits and not cut: 5 gives 05, 12 stays as it is, and 100 keeps
    // its three digits.
    frame.SetMoviePalette(number);
    EXPECT_EQ(frame.GetMoviePalette(), name);
  }
}

// One row of the navigation table: the request, then all that may be seen of it afterwards. A
// field left null or empty is checked too, and means that nothing of that kind happened.
struct Request {
  UINT id;
  UINT data;
  // 1 when the screen asked for is the one shown afterwards, 0 when the request did something else
  // or nothing.
  int result;
  UINT current;              // the current canvas id afterwards
  const wchar_t* opened;     // what the shell was given, or null
  const wchar_t* help;       // the help call, or null
  std::vector<UINT> posted;  // requests posted to the frame
};

// The rows run in order on one frame, so each starts from the screen the row before left. That is
// why 701 stays current through the commands until the row for 500 switches back; moving a row may
// change what the others must expect.
TEST_F(MainFrameTest, NavigationTable) {
  RecordingFrame& frame = MakeFrame();
  // Drops what creating the frame may have posted, so the first row sees its own requests only.
  PostedRequests();
  // Ids fall into groups: screens that are shown (701, 500), pages given to the shell (803, 700),
  // help calls (801, 802), and ids answered by posting another one (643 posts 642, 562 posts 560).
  // Help 801 carries the current canvas, hence its 701. The row for 562 stands twice to show that
  // a repeated request is posted again.
  const std::vector<Request> table = {
      {701, 0, 1, 701, nullptr, nullptr, {}},
      {701, 5, 1, 701, nullptr, nullptr, {}},
      {803, 0, 0, 701, L"http://example.test/?p=home&sku=SKU1&build=7", nullptr, {}},
      {700, 0, 0, 701, L"C:\\Program\\Data\\HTML\\orientation.html", nullptr, {}},
      {9999, 9999, 0, 701, nullptr, nullptr, {}},
      {0, 0, 0, 701, nullptr, nullptr, {}},
      {61941, 0, 0, 701, nullptr, nullptr, {}},
      // An id without a screen leaves the shown screen current.
      {653, 0, 0, 701, nullptr, nullptr, {}},
      {801, 0, 0, 701, nullptr, L"C:\\PROGRAM\\ORVA.chm 15 701", {}},
      {802, 0, 0, 701, nullptr, L"C:\\PROGRAM\\ORVA.chm 0 0", {}},
      {562, 1, 0, 701, nullptr, nullptr, {}},
      {643, 0, 0, 701, nullptr, nullptr, {642}},
      {562, 0, 0, 701, nullptr, nullptr, {560}},
      {562, 0, 0, 701, nullptr, nullptr, {560}},
      {500, 0, 1, 500, nullptr, nullptr, {}},
      {901, 0, 0, 500, nullptr, nullptr, {560}},
  };
  // The help calls name ORVA.chm in the upper-cased folder of this path, not the file given here.
  m_app.SetHelpPath(L"C:\\Program\\orv.HLP");
  for (const Request& r : table) {
    frame.m_opened.clear();
    frame.m_help.clear();
    EXPECT_EQ(frame.ActivateCanvasDef(r.id, r.data), r.result) << r.id;
    EXPECT_EQ(frame.GetCurrentCanvasId(), r.current) << r.id;
    EXPECT_EQ(frame.m_opened, r.opened ? std::vector<std::wstring>{r.opened} : std::vector<std::wstring>{}) << r.id;
    EXPECT_EQ(frame.m_help, r.help ? std::vector<std::wstring>{r.help} : std::vector<std::wstring>{}) << r.id;
    // Reading the queue empties it as well, so no request carries over into the next row.
    EXPECT_EQ(PostedRequests(), r.posted) << r.id;
  }
  // A request for the current screen again traces nothing of the switch.
  EXPECT_EQ(m_trace.Count(L"ActivateCanvasDef( BtnID=701"), 1);
  // Only 653 is traced as lacking a screen.
  EXPECT_EQ(m_trace.Count(L"ActivateCanvasDef: no screen for 653"), 1);
  // Neither an unknown id nor a missing screen may bring up a message box.
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// A request for an id without a screen (a later section's icon) leaves the shown screen shown
// and current; asking for that screen afterwards keeps it shown.
TEST_F(MainFrameTest, IdWithoutAScreenLeavesTheShownScreenShown) {
  RecordingFrame& frame = MakeFrame();
  // A child window counts as visible only when its parents are, so the checks below need the frame
  // itself shown.
  frame.ShowWindow(SW_SHOW);
  TCanvas* home = frame.GetCurrentCanvas();
  ASSERT_NE(home, nullptr);
  // Going back to 500 after each failed request matters: had the frame hidden or forgotten the
  // screen, it would show here.
  for (const UINT id : {520u, 653u}) {
    EXPECT_EQ(frame.ActivateCanvasDef(id, 0), 0) << id;
    EXPECT_EQ(m_trace.Count(L"ActivateCanvasDef: no screen for " + std::to_wstring(id)), 1) << id;
    EXPECT_EQ(frame.GetCurrentCanvasId(), 500u) << id;
    EXPECT_EQ(frame.ActivateCanvasDef(500, 0), 1) << id;
    // The same object, not a new screen with the same id.
    EXPECT_EQ(frame.GetCurrentCanvas(), home) << id;
    EXPECT_TRUE(plat::IsWindowVisible(home->m_hWnd)) << id;
  }
  // The frame base asked for the canvas it shows keeps it shown too.
  ASSERT_NE(frame.SwitchToCanvas(500, 0), nullptr);
  EXPECT_EQ(frame.GetCurrentCanvas(), home);
  EXPECT_TRUE(plat::IsWindowVisible(home->m_hWnd));
  // A real switch still hides the old screen.
  EXPECT_EQ(frame.ActivateCanvasDef(701, 0), 1);
  // The home screen's window still exists after the switch, so its handle can still be asked.
  EXPECT_FALSE(plat::IsWindowVisible(home->m_hWnd));
  EXPECT_TRUE(plat::IsWindowVisible(frame.GetCurrentCanvas()->m_hWnd));
}

class SignInTest : public MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    // The list is static and may hold refreshes from earlier tests.
    TestHome::Refreshes().clear();
  }
  // Signs in as the dialog would (the user is set), with the placement stored for that user.
  RecordingFrame& SignIn(const RECT& stored, INT_PTR result) {
    RecordingFrame& frame = MakeFrame();
    frame.ShowWindow(SW_SHOW);
    // A known place that differs from the stored placements, so a left edge of 30 and a width of
    // 900 mean the window has not been moved since.
    frame.MoveWindow(30, 40, 900, 700);
    // The user comes before the preferences, because these are read and stored for whoever is
    // current.
    frame.SetCurrentUser(L"anna");
    auto prefs = std::make_unique<CDATAUsrPreferences>();
    GetUserPreferences(prefs.get());
    // In a stored placement right and bottom hold the width and height, not edges; only this field
    // is replaced in the preferences read above.
    prefs->m_rcWindow = stored;
    SetUserPreferences(std::move(prefs));
    // Must be set before the request below, which runs the sign-in and uses the result at once.
    frame.m_signInResult = result;
    frame.ActivateCanvasDef(800, 6);
    return frame;
  }
  // Gives the window's edges in screen coordinates, so width and height have to be worked out
  // before comparing with a stored placement.
  static RECT Window(const plat::CWnd& wnd) {
    RECT rc{};
    wnd.GetWindowRect(&rc);
    return rc;
  }
  static CDATAUsrPreferences Stored() {
    CDATAUsrPreferences prefs;
    GetUserPreferences(&prefs);
    return prefs;
  }
};

// After OK the home screen shows the learner first, then the window takes the learner's
// placement (left, top, width, height; a top above the screen becomes 0).
TEST_F(SignInTest, OkRefreshesTheHomeThenMovesTheWindowToTheStoredPlacement) {
  // The stored 12, -30, 800, 600 has to give a window with its left edge at 12, its top at 0 and a
  // size of 800 by 600: the top is corrected without making the window any lower.
  RecordingFrame& frame = SignIn(RECT{12, -30, 800, 600}, IDOK);
  ASSERT_EQ(TestHome::Refreshes().size(), 1u);
  // The refresh saw the left edge at 30, where SignIn had put the window; a 12 would mean the move
  // came first.
  EXPECT_EQ(TestHome::Refreshes()[0].left, 30) << "refreshed before the move";
  const RECT rc = Window(frame);
  EXPECT_EQ(rc.left, 12);
  EXPECT_EQ(rc.top, 0);
  EXPECT_EQ(rc.right - rc.left, 800);
  EXPECT_EQ(rc.bottom - rc.top, 600);
  EXPECT_FALSE(plat::IsZoomed(frame.m_hWnd));
}

// No placement yet (a width or height of 0, or the -4, -4 of a maximised window): the window is
// maximised and its rectangle stored as the learner's placement.
TEST_F(SignInTest, NoStoredPlacementMaximisesAndStoresTheWindow) {
  // Both sizes zero, the height alone, the width alone, and the maximised position with a good
  // size: each one by itself must count as no placement.
  for (const RECT& stored : {RECT{0, 0, 0, 0}, RECT{10, 10, 800, 0}, RECT{10, 10, 0, 600}, RECT{-4, -4, 800, 600}}) {
    RecordingFrame& frame = SignIn(stored, IDOK);
    EXPECT_TRUE(plat::IsZoomed(frame.m_hWnd)) << stored.left << "," << stored.right << "," << stored.bottom;
    const RECT rc = Window(frame);
    // Read back through the preferences, with right and bottom as width and height, so they are
    // compared with differences of the window's edges.
    const RECT kept = Stored().m_rcWindow;
    EXPECT_EQ(kept.left, rc.left);
    EXPECT_EQ(kept.top, rc.top);
    EXPECT_EQ(kept.right, rc.right - rc.left);
    EXPECT_EQ(kept.bottom, rc.bottom - rc.top);
    // A width above 0 is needed for the next sign-in to find a placement at all.
    EXPECT_GT(kept.right, 0);
    // Each pass makes a new frame, so this one is taken down in the same order as in TearDown.
    frame.DestroyWindow();
    m_app.m_pMainWnd = nullptr;
    m_pFrame.reset();
  }
  // One refresh for each of the four sign-ins; maximising adds none.
  EXPECT_EQ(TestHome::Refreshes().size(), 4u);
}

TEST_F(SignInTest, CancelledSignInChangesNothing) {
  RecordingFrame& frame = SignIn(RECT{12, 20, 800, 600}, IDCANCEL);
  // Shows that the sign-in was really run and cancelled, without which the unchanged window would
  // prove nothing.
  EXPECT_EQ(frame.m_iSignIn, 1);
  // The stored placement was there to be used, so a refresh or a move here could only come from
  // ignoring the cancel.
  EXPECT_TRUE(TestHome::Refreshes().empty());
  const RECT rc = Window(frame);
  EXPECT_EQ(rc.left, 30);
  EXPECT_EQ(rc.right - rc.left, 900);
}

// A kept lesson menu that says when it is deleted.
class CountedMenu : public ORVActivityMenuPanel {
 public:
  explicit CountedMenu(int& deleted) : m_iDeleted(deleted) {}
  // The frame holds the menu through a pointer to its base class; the virtual destructor makes the
  // deletion arrive here.
  ~CountedMenu() override { ++m_iDeleted; }

 private:
  // Refers to a counter in the test, which must outlive the menu.
  int& m_iDeleted;
};

// The kept lesson menus: one slot per kind, empty at first, deleted with the frame.
TEST_F(MainFrameTest, LessonMenuSlotsAreSeparateAndOwned) {
  RecordingFrame& frame = MakeFrame();
  // References to the slots themselves, not to their contents, so assigning through them fills the
  // frame's own slots.
  auto& comprehensive = frame.GetActivityMenuSlot(TRUE);
  auto& basic = frame.GetActivityMenuSlot(FALSE);
  EXPECT_EQ(comprehensive, nullptr);
  EXPECT_EQ(basic, nullptr);
  EXPECT_NE(&comprehensive, &basic);
  int deleted = 0;
  for (auto* slot : {&comprehensive, &basic}) {
    auto menu = std::make_unique<CountedMenu>(deleted);
    // The menu is created as a child of the current canvas before the slot takes ownership of it.
    ASSERT_TRUE(menu->Create(0, WS_CHILD, RECT{0, 0, 185, 160}, frame.GetCurrentCanvas(), 2000, 0));
    *slot = std::move(menu);
  }
  // Asking again gives the same slot, so filling it did not move it.
  EXPECT_EQ(&frame.GetActivityMenuSlot(FALSE), &basic);
  m_app.m_pMainWnd = nullptr;
  // Deleting the frame deletes both menus. The two references are dead from here on; only the
  // local counter may still be read.
  m_pFrame.reset();
  EXPECT_EQ(deleted, 2);
}

TEST_F(MainFrameTest, ScreenLowerThanTheGamesNeedChoosesTheSmallVersions) {
  apptest::ScriptedApp app;
  // The minimum height is 800 here against 720 in the fixture, and that alone changes the answer:
  // 643 now leads to 644 instead of 642, and 562 to 561 instead of 560.
  app.Define({L"GOFISH_MIN_WIDTH = 1032", L"GOFISH_MIN_HEIGHT = 800"});
  apptest::DefineCourse(app);
  // The desktop is measured for this application too, since the fixture's measurement belongs to
  // another object.
  app.MeasureDesktop();
  RecordingFrame frame(nullptr, 0);
  app.m_pMainWnd = &frame;
  ASSERT_TRUE(frame.Create(128));
  PostedRequests();
  frame.ActivateCanvasDef(643, 0);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{644});
  frame.ActivateCanvasDef(562, 0);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{561});
  // With data 1 neither request posts anything, whichever version the screen's height calls for;
  // the queue is read once for both.
  frame.ActivateCanvasDef(643, 1);
  frame.ActivateCanvasDef(562, 1);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{});
  frame.DestroyWindow();
  app.m_pMainWnd = nullptr;
}

TEST_F(MainFrameTest, CommandsBesideTheScreens) {
  RecordingFrame& frame = MakeFrame();
  PostedRequests();
  // In the ShellExecute convention 31 means that no program is associated with the file type, so
  // the learner is told to install a reader.
  frame.m_shellResult = 31;
  EXPECT_EQ(frame.ActivateCanvasDef(604, 0), 0);
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].text, L"Install a PDF reader.");
  // 2 means file not found. An installed reader would not help, so no second box appears and the
  // count stays at 1.
  frame.m_shellResult = 2;
  frame.ActivateCanvasDef(604, 0);
  EXPECT_EQ(m_boxes.Count(), 1u);
  frame.ActivateCanvasDef(804, 0);
  EXPECT_EQ(frame.m_iAbout, 1);
  // Asking for canvas 800 runs the sign-in once, through RunSignIn.
  frame.ActivateCanvasDef(800, 5);
  EXPECT_EQ(frame.m_iSignIn, 1);
  // A menu command's id is the canvas id plus 61440, so 62000 becomes 560. It is posted as a
  // request and not carried out at once.
  frame.OnMenuCommand(62000);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{560});
  EXPECT_EQ(m_trace.Count(L"MenuItem ID: 62000 -> 560"), 1);
  // Releasing F1 asks for 801, the help on the current screen.
  frame.SendMessage(WM_KEYUP, VK_F1, 0);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{801});
}

TEST_F(MainFrameTest, DropDownChoicesBecomeTheirCommands) {
  RecordingFrame& frame = MakeFrame();
  PostedRequests();
  // Taking 61440 from each id gives the canvas: 62160 is 720, 62140 is 700, 61944 is 504 and 62244
  // is 804. The messages are sent, so all four requests are waiting, in this order, once the loop
  // ends.
  for (const UINT id : {62160u, 62140u, 61944u, 62244u}) frame.SendMessage(WM_COMMAND, id, 0);
  EXPECT_EQ(PostedRequests(), (std::vector<UINT>{720, 700, 504, 804}));
  // Without the bar's art the frame goes on without a bar, and says so.
  EXPECT_EQ(frame.GetMenuBar(), nullptr);
  EXPECT_EQ(m_trace.Count(L"CMainFrame: no menu bar (DEFAULT)"), 1);
}

TEST_F(MainFrameTest, TargetWithAChapterThatCannotOpenGoesHome) {
  RecordingFrame& frame = MakeFrame();
  PostedRequests();
  NavTarget target;
  // The chapter with this key cannot be opened, so the screen 501 asked for below is given up in
  // favour of the home screen.
  target.m_strContentKey = L"07";
  target.m_nCanvasId = 501;
  frame.GoToTarget(&target);
  // The box is the explanation to the user; the posted 500 replaces 501, which is not requested at
  // all.
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{500});
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].text, L"No chapter.");
  // With a null target the frame goes by its own m_stNavTarget, so the canvas set here is the one
  // requested.
  frame.m_stNavTarget.m_nCanvasId = 701;
  frame.GoToTarget(nullptr);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{701});
}

class CloseTest : public MainFrameTest {
 protected:
  // Reads the preferences afresh from the store, so a check sees what closing left there and not a
  // copy made earlier.
  CDATAUsrPreferences Stored() {
    CDATAUsrPreferences prefs;
    GetUserPreferences(&prefs);
    return prefs;
  }
};

TEST_F(CloseTest, SignedInUserGetsThePlacementStored) {
  RecordingFrame& frame = MakeFrame();
  frame.SetCurrentUser(L"anna");
  // Left, top, width and height, the same form in which the placement is stored.
  frame.MoveWindow(10, 20, 900, 700);
  // Sent and not posted, so closing is finished when the call returns.
  frame.SendMessage(WM_CLOSE);
  const CDATAUsrPreferences prefs = Stored();
  EXPECT_EQ(prefs.m_rcWindow.left, 10);
  EXPECT_EQ(prefs.m_rcWindow.top, 20);
  // The width; the window's right edge would be 910.
  EXPECT_EQ(prefs.m_rcWindow.right, 900);
  EXPECT_EQ(prefs.m_rcWindow.bottom, 700);
  EXPECT_EQ(frame.m_iEnded, 1);
  // The window is gone while the frame object lives on in the fixture, which is why its counters
  // can still be read.
  EXPECT_EQ(frame.m_hWnd, nullptr);
  // Closing also writes the user's data file, named after the signed-in user.
  EXPECT_TRUE(std::filesystem::exists(plat::ToHostPath(UserDataFolder() + L"anna.usr")));
}

TEST_F(CloseTest, MinimisedWindowKeepsThePlacementButSavesTheResults) {
  RecordingFrame& frame = MakeFrame();
  frame.SetCurrentUser(L"anna");
  // Gives the learner a placement that differs from the window's, so that overwriting it would be
  // noticed.
  auto prefs = std::make_unique<CDATAUsrPreferences>();
  GetUserPreferences(prefs.get());
  prefs->m_rcWindow = RECT{1, 2, 800, 600};
  SetUserPreferences(std::move(prefs));
  m_store.Get().GetUserDataManager().AddProgress(L"01", 0, 1, 5, 90, L"today", 0, FALSE, 0);
  // Without unsaved results the check after closing would pass even if nothing were saved.
  ASSERT_TRUE(m_store.Get().GetUserDataManager().HasUnsavedChanges());
  frame.ShowWindow(SW_MINIMIZE);
  frame.SendMessage(WM_CLOSE);
  // The rectangle of a minimised window is no use as a placement, so the stored one has to survive
  // the close.
  EXPECT_EQ(Stored().m_rcWindow.left, 1);
  EXPECT_EQ(Stored().m_rcWindow.right, 800);
  // Saving the results does not depend on the placement being stored.
  EXPECT_FALSE(m_store.Get().GetUserDataManager().HasUnsavedChanges());
  EXPECT_EQ(frame.m_iEnded, 1);
}

TEST_F(CloseTest, NobodySignedInStoresNothing) {
  RecordingFrame& frame = MakeFrame();
  frame.SendMessage(WM_CLOSE);
  // A width of 0 is what counts as no placement at the next sign-in.
  EXPECT_EQ(Stored().m_rcWindow.right, 0);
  EXPECT_FALSE(std::filesystem::exists(plat::ToHostPath(UserDataFolder() + L"anna.usr")));
  EXPECT_EQ(frame.m_iEnded, 1);
}

// The frame's icon comes from the icon file beside the help file, named after the language
// prefix and the version; without that file the window has none.
TEST_F(MainFrameTest, IconFileBesideTheHelpFileBecomesTheWindowsIcon) {
  // The icon is drawn with ImageMagick's convert, so a machine without it skips the test instead
  // of failing it.
  if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is not installed";
  // The version supplies the 3 in QZEN3.ICO. It, the help path and the file must all be in place
  // before MakeFrame, since the frame picks up its icon while it is created.
  m_app.Define({L"ORV_VERSION = 3"});
  m_app.SetHelpPath(L"C:\\Program\\ORV.HLP");
  // The folder comes back in upper case, and the icon must be written under that spelling to be
  // found by a host that tells cases apart.
  ASSERT_EQ(m_app.GetHelpFolder(), L"C:\\PROGRAM");
  const std::string icon = plat::ToHostPath(m_app.GetHelpFolder() + L"\\QZEN3.ICO");
  std::filesystem::create_directories(std::filesystem::path(icon).parent_path());
  // 5 by 3 is no usual icon size, and not square, so the picture found can only be this one and
  // swapped sides would show.
  ASSERT_EQ(std::system(("convert -size 5x3 xc:'#FF8000' '" + icon + "'").c_str()), 0);
  RecordingFrame& frame = MakeFrame();
  const auto big = reinterpret_cast<HICON>(frame.SendMessage(WM_GETICON, ICON_BIG));
  const plat::Picture* picture = plat::GetIconPicture(big);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 5);
  EXPECT_EQ(picture->height, 3);
  // One icon serves for both sizes.
  EXPECT_EQ(reinterpret_cast<HICON>(frame.SendMessage(WM_GETICON, ICON_SMALL)), big);
  frame.DestroyWindow();
  m_pFrame.reset();

  // With the file removed, a second frame shows that the icon is read anew for each frame and that
  // its absence does not stop the creation.
  std::filesystem::remove(icon);
  RecordingFrame& bare = MakeFrame();
  EXPECT_EQ(reinterpret_cast<HICON>(bare.SendMessage(WM_GETICON, ICON_BIG)), nullptr);
  EXPECT_EQ(reinterpret_cast<HICON>(bare.SendMessage(WM_GETICON, ICON_SMALL)), nullptr);
}

// Clicks on the band: inside the minimise area the window is minimised, inside the close area
// it closes; elsewhere, or with no areas set, nothing happens.
TEST_F(MainFrameTest, ClicksOnTheMinimiseAndCloseAreas) {
  // The minimised and closed values hold when the areas are set; without areas the same clicks
  // must do nothing.
  struct Case {
    POINT click;  // client coordinates
    bool minimised;
    bool closed;
  };
  const RECT minimise{900, 4, 920, 24};
  const RECT close{930, 4, 950, 24};
  // Left and top edges belong to an area, right and bottom edges do not: 900, 4 minimises but x
  // 920 does not, and 949, 23 closes but x 950 does not.
  const Case cases[] = {
      {{905, 10}, true, false}, {{900, 4}, true, false},   {{920, 10}, false, false}, {{940, 20}, false, true},
      {{949, 23}, false, true}, {{950, 23}, false, false}, {{100, 10}, false, false},
  };
  for (bool areas : {true, false}) {
    for (const Case& c : cases) {
      // A new frame for each click, because the one before may be closed or minimised.
      RecordingFrame& frame = MakeFrame();
      frame.ShowWindow(SW_SHOW);
      frame.MoveWindow(0, 0, 1000, 740);  // the screen goes below the band
      if (areas) frame.SetCaptionButtonRects(minimise, close);
      // Lets the move and the new layout be worked off before the click is aimed.
      plat::RunUntilIdle();
      POINT at = c.click;
      // The cases are in client coordinates, while the injected click takes screen coordinates.
      frame.ClientToScreen(&at);
      RECT wr{};
      const HWND hit = plat::WindowFromPoint(at);
      plat::GetWindowRect(hit, &wr);
      // The point must lie on the frame itself. If a child window covered it, the click would go
      // there and the cases that expect nothing would pass for the wrong reason.
      ASSERT_EQ(hit, frame.m_hWnd) << wr.left << "," << wr.top << "," << wr.right << "," << wr.bottom << " at " << at.x << "," << at.y;
      plat::InjectClick(at.x, at.y);
      // The injected click is only queued; it takes effect while the messages are worked off.
      plat::RunUntilIdle();
      const bool closed = frame.m_hWnd == nullptr;
      EXPECT_EQ(closed, areas && c.closed) << c.click.x << "," << c.click.y;
      EXPECT_EQ(frame.m_iEnded, closed ? 1 : 0);
      // Whether the window is minimised can be asked only while it still exists.
      if (!closed) {
        EXPECT_EQ(plat::IsIconic(frame.m_hWnd) != FALSE, areas && c.minimised) << c.click.x << "," << c.click.y;
      }
      if (frame.m_hWnd) frame.DestroyWindow();
      m_app.m_pMainWnd = nullptr;
      m_pFrame.reset();
    }
  }
}

// A screen and controls that take a known least time in each timed stage.
constexpr DWORD kStageMs = 30;

class SlowLabel : public TButtonText {
 public:
  SlowLabel() : TButtonText(0) {}
  // Waits inside the creation of the label, so the time must appear in the text counter as well as
  // in that for construction.
  void SetStateCount(int count) override {
    plat::Sleep(kStageMs);
    TButtonText::SetStateCount(count);
  }
};

class SlowFlex : public TButtonFlex {
 public:
  // Waits where the button would build its images, and ComposeAll does nothing, so the button adds
  // a known time without drawing.
  void BuildLabelImages() override { plat::Sleep(kStageMs); }
  void ComposeAll() override {}
};

class SlowScreen : public TCanvas {
  DECLARE_DYNCREATE(SlowScreen)

 public:
  int OnCreate(plat::CREATESTRUCTW* cs) override {
    plat::Sleep(kStageMs);
    return TCanvas::OnCreate(cs);
  }
  BOOL SelectLibrary(int kind) override {
    plat::Sleep(kStageMs);
    return TCanvas::SelectLibrary(kind);
  }
  // Three waits fall within this stage, its own and one from each control, so construction must
  // take at least 90 ms.
  void ConstructObjects() override {
    plat::Sleep(kStageMs);
    m_label.CreateLabel(0, L"Label", 0, 0, 40, 10, this);
    m_flex.CreateButton(L"Button", 0, 20, 40, 30, this, -1, -1, 4, L"", L"", 0);
  }
  void UpdateObjects() override { plat::Sleep(kStageMs); }
  void OnCanvasSetActive() override { plat::Sleep(kStageMs); }

 private:
  SlowLabel m_label;
  SlowFlex m_flex;
};
IMPLEMENT_DYNCREATE(SlowScreen, TCanvas)

// Each stage of making and activating a screen adds its time to its counter: only least times
// are checked, so a loaded machine cannot fail the test.
TEST_F(MainFrameTest, TimingCountersTakeTheStagesOfAScreen) {
  RecordingFrame& frame = MakeFrame();
  // Registered directly with its class, so no entry in the list of class names is needed.
  frame.RegisterCanvas(RUNTIME_CLASS(SlowScreen), 900, 0, L"Slow");
  // A copy on purpose: the counters go on running, and a reference would show the new values on
  // both sides of the comparison.
  const TimingCounters before = GetTimingCounters();
  ASSERT_NE(frame.SwitchToCanvas(900, 0), nullptr);
  const TimingCounters& after = GetTimingCounters();
  EXPECT_EQ(after.m_iCreates, before.m_iCreates + 1);
  // Unsigned subtraction stays right when a counter wraps: from 4294967290 to 10 gives 16.
  const auto grew = [](DWORD from, DWORD to) { return static_cast<DWORD>(to - from); };
  EXPECT_GE(grew(before.m_dwTotalTime, after.m_dwTotalTime), kStageMs);
  EXPECT_GE(grew(before.m_dwStartActivate, after.m_dwStartActivate), kStageMs);
  // Construction holds the screen's own objects and both controls.
  EXPECT_GE(grew(before.m_dwConstructObjects, after.m_dwConstructObjects), 3 * kStageMs);
  EXPECT_GE(grew(before.m_dwTextCreate, after.m_dwTextCreate), kStageMs);
  EXPECT_GE(grew(before.m_dwFlexCreate, after.m_dwFlexCreate), kStageMs);
  EXPECT_GE(grew(before.m_dwLoadData, after.m_dwLoadData), kStageMs);
  EXPECT_GE(grew(before.m_dwOnSetActive, after.m_dwOnSetActive), kStageMs);
  // The canvas's activation holds all of its stages; the frame's holds the canvas's.
  const DWORD canvas = grew(before.m_dwCanvasActivate, after.m_dwCanvasActivate);
  // 180 ms, for six of the seven waits: the library, the three of construction, the update and the
  // activation. The wait in OnCreate is not asked for here.
  EXPECT_GE(canvas, 6 * kStageMs);
  // Compared with the measured canvas time instead of a fixed one, since the outer stage must
  // contain the inner one however slow the machine is.
  EXPECT_GE(grew(before.m_dwActivateCanvas, after.m_dwActivateCanvas), canvas);
}

// The frame's shared browser, shown by a screen as the internet manager shows it: the course's
// own pages and http pages open, the program's own links go to the screen and no further; once
// the screen hides it, nothing opens.
TEST_F(MainFrameTest, TheSharedBrowserNavigatesWhereItsScreenLetsIt) {
  RecordingFrame& frame = MakeFrame();
  ASSERT_TRUE(m_app.CreateInternetManager());
  TInternetManager* manager = GetInternetManager();
  ASSERT_NE(manager, nullptr);
  TCanvas* screen = frame.GetCurrentCanvas();
  ASSERT_NE(screen, nullptr);
  TWebBrowser* browser = manager->ShowBrowser(screen, 0, 0, 300, 200);
  ASSERT_NE(browser, nullptr);
  const HWND window = browser->m_hWnd;
  // Starts the list afresh, so the three links checked below are those of this test.
  TestScreen::Links().clear();

  const std::string page = m_home / "Data/HTML/grammar01.html";
  std::filesystem::create_directories(std::filesystem::path(page).parent_path());
  std::ofstream(page) << "<html><body>A course page</body></html>";
  // The file is written under its host path, but the browser is given the Windows form of it.
  const std::wstring local = plat::ToWindowsPath(page);
  plat::BrowserNavigate(window, local);
  plat::RunUntilIdle();
  EXPECT_EQ(plat::BrowserLocation(window), local);
  EXPECT_FALSE(plat::BrowserShowsErrorPage(window));

  // Lives until the end of the test, so the page stays available while the browser may still ask
  // for it.
  apptest::LoopbackHttpServer server;
  server.Answer("/news.html", apptest::HttpAnswer{200, "<html><body>news</body></html>", {}, 0});
  plat::BrowserNavigate(window, server.Url("/news.html"));
  // An http page arrives over a socket from another thread, so one round of messages is not
  // enough. The loop waits up to 20 ms at a time to spare the processor and gives up after 10
  // seconds.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (plat::BrowserIsLoading(window) && std::chrono::steady_clock::now() < end) {
    plat::RunUntilIdle();
    plat::WaitMessageTimeout(20);
  }
  // Works off what was queued by the end of the loading.
  plat::RunUntilIdle();
  EXPECT_EQ(plat::BrowserLocation(window), server.Url("/news.html"));
  EXPECT_EQ(server.Requests().size(), 1u);

  // OnLink returns TRUE for this one, so the browser must stay on the news page.
  plat::BrowserNavigate(window, L"ORV://CHAP:05|SCR:507");
  plat::RunUntilIdle();
  EXPECT_EQ(plat::BrowserLocation(window), server.Url("/news.html")) << "the screen took its own link";
  // All three links were offered to the screen in order, including the two it let through.
  EXPECT_EQ(TestScreen::Links(), (std::vector<std::wstring>{local, server.Url("/news.html"), L"ORV://CHAP:05|SCR:507"}));

  manager->HideBrowser();
  // The page opened without trouble before, so it can fail to open now only because the browser is
  // hidden.
  plat::BrowserNavigate(window, local);
  plat::RunUntilIdle();
  EXPECT_EQ(plat::BrowserLocation(window), server.Url("/news.html")) << "no screen hosts it";
  // Still three: without a hosting screen the link is not offered to anyone.
  EXPECT_EQ(TestScreen::Links().size(), 3u);
}

}  // namespace
