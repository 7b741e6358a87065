// The main frame: screen registration by class name, navigation, closing.
#include "AppTestSupport.h"
#include "app/LoginDlg.h"
#include "app/MainFrame.h"
#include "app/MainMenuBar.h"
#include "app/UserPreferences.h"
#include "data/CDATAUsrPreferences.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {

// Two test screens that stand for the home screen and the options screen.
class TestScreen : public TCanvas {
  DECLARE_DYNCREATE(TestScreen)
};
IMPLEMENT_DYNCREATE(TestScreen, TCanvas)

const plat::CRuntimeClass kHomeClass = {"CCanvasHome", static_cast<int>(sizeof(TestScreen)), 0xFFFF,
                                        &TestScreen::CreateObject, RUNTIME_CLASS(TCanvas)};
const plat::CRuntimeClass kOptionsClass = {"CCanvasOptions", static_cast<int>(sizeof(TestScreen)), 0xFFFF,
                                           &TestScreen::CreateObject, RUNTIME_CLASS(TCanvas)};
const plat::RuntimeClassRegistrar kHomeRegistrar(&kHomeClass);
const plat::RuntimeClassRegistrar kOptionsRegistrar(&kOptionsClass);

// The frame with its shell and help calls recorded.
class RecordingFrame : public CMainFrame {
 public:
  RecordingFrame(CMainFrame* parent, int embedded) : CMainFrame(parent, embedded, 500) {}
  std::vector<std::wstring> m_opened;
  std::vector<std::wstring> m_help;
  INT_PTR m_shellResult = 42;
  int m_iAbout = 0;
  int m_iSignIn = 0;
  int m_iEnded = 0;

 protected:
  INT_PTR OpenText(const std::wstring& text) override {
    m_opened.push_back(text);
    return m_shellResult;
  }
  void CallHelp(const std::wstring& file, int command, DWORD_PTR data) override {
    m_help.push_back(file + L" " + std::to_wstring(command) + L" " + std::to_wstring(data));
  }
  void ShowAboutBox() override { ++m_iAbout; }
  INT_PTR RunSignIn(CLoginDlg&) override {
    ++m_iSignIn;
    return IDOK;
  }
  void EndRun() override { ++m_iEnded; }
};

// The ids of the navigation requests waiting in the queue, taken out.
std::vector<UINT> PostedRequests() {
  std::vector<UINT> ids;
  plat::MSG msg;
  while (plat::PeekMessageW(&msg, nullptr, WM_NAVIGATE, WM_NAVIGATE, PM_REMOVE))
    ids.push_back(static_cast<UINT>(msg.wParam));
  return ids;
}

class MainFrameTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    m_app.Define({L"URL_HOME = \"http://example.test/?p=home\"", L"PRODUCT_SKU = \"SKU1\"", L"BUILD_NUM = \"7\"",
                  L"URL_ORIENTATION = \"Data\\HTML\\orientation.html\"",
                  L"ADOBE_READER_INSTALL = \"Install a PDF reader.\"", L"GOFISH_MIN_WIDTH = 1032",
                  L"GOFISH_MIN_HEIGHT = 720", L"TUVORAAVAILABLE = \"FALSE\""});
    m_app.SetAppPath(L"C:\\Program");
    m_app.ScriptSpeech({10});
    m_app.MeasureDesktop();
  }
  void TearDown() override {
    if (m_pFrame) m_pFrame->DestroyWindow();
    m_app.m_pMainWnd = nullptr;
    m_pFrame.reset();
    m_app.DeleteInitThread();
    ShellTest::TearDown();
  }
  RecordingFrame& MakeFrame() {
    m_pFrame = std::make_unique<RecordingFrame>(nullptr, 0);
    m_app.m_pMainWnd = m_pFrame.get();
    EXPECT_TRUE(m_pFrame->Create(128));
    return *m_pFrame;
  }
  apptest::ScriptedApp m_app;
  ScopedInfoManager m_store{std::make_unique<InfoManager>()};
  std::unique_ptr<RecordingFrame> m_pFrame;
};

TEST_F(MainFrameTest, RowsAreRegisteredOnlyForScreensThatExist) {
  RecordingFrame& frame = MakeFrame();
  const TCanvasEntry* home = frame.FindCanvasEntry(500);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->m_dwFlags, 0x41u | 0x2000u);
  EXPECT_EQ(home->m_strName, L"BCK_CANVAS");
  ASSERT_NE(frame.FindCanvasEntry(701), nullptr);
  EXPECT_EQ(frame.FindCanvasEntry(701)->m_dwFlags, 0x800u | 0x2000u);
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
  EXPECT_EQ(frame.GetMoviePalette(), L"ENCM01");
}

TEST_F(MainFrameTest, DownloadRowOnlyForTheExactTrue) {
  for (const auto& [value, traced] : std::vector<std::pair<const wchar_t*, int>>{{L"true", 0}, {L"TRUE", 1}}) {
    apptest::TraceLines trace;
    apptest::ScriptedApp app;
    apptest::DefineCourse(app);
    app.Define({(std::wstring(L"TUVORAAVAILABLE = \"") + value + L"\"").c_str()});
    RecordingFrame frame(nullptr, 0);
    app.m_pMainWnd = &frame;
    ASSERT_TRUE(frame.Create(128));
    EXPECT_EQ(trace.Count(L"no screen for canvas 326 (CCanvasLessonsDownload)"), traced) << value;
    frame.DestroyWindow();
    app.m_pMainWnd = nullptr;
  }
}

TEST_F(MainFrameTest, EmbeddedFrameRegistersTheFiveRowsAndShowsNothing) {
  RecordingFrame& main = MakeFrame();
  apptest::TraceLines trace;
  RecordingFrame embedded(&main, 1);
  ASSERT_TRUE(embedded.Create(128));
  EXPECT_EQ(trace.Count(L"CMainFrame: no screen for canvas"), 5);
  EXPECT_EQ(embedded.FindCanvasEntry(500), nullptr);
  EXPECT_EQ(embedded.GetCurrentCanvas(), nullptr);
  embedded.DestroyWindow();
}

TEST_F(MainFrameTest, SettersOfTheMoviePalette) {
  RecordingFrame& frame = MakeFrame();
  for (const auto& [number, name] :
       std::vector<std::pair<int, const wchar_t*>>{{5, L"ENCM05"}, {12, L"ENCM12"}, {100, L"ENCM100"}}) {
    frame.SetMoviePalette(number);
    EXPECT_EQ(frame.GetMoviePalette(), name);
  }
}

struct Request {
  UINT id;
  UINT data;
  int result;
  UINT current;              // the current canvas id afterwards
  const wchar_t* opened;     // what the shell was given, or null
  const wchar_t* help;       // the help call, or null
  std::vector<UINT> posted;  // requests posted to the frame
};

TEST_F(MainFrameTest, NavigationTable) {
  RecordingFrame& frame = MakeFrame();
  PostedRequests();
  const std::vector<Request> table = {
      {701, 0, 1, 701, nullptr, nullptr, {}},
      {701, 5, 1, 701, nullptr, nullptr, {}},
      {803, 0, 0, 701, L"http://example.test/?p=home&sku=SKU1&build=7", nullptr, {}},
      {700, 0, 0, 701, L"C:\\Program\\Data\\HTML\\orientation.html", nullptr, {}},
      {9999, 9999, 0, 701, nullptr, nullptr, {}},
      {0, 0, 0, 701, nullptr, nullptr, {}},
      {61941, 0, 0, 701, nullptr, nullptr, {}},
      {653, 0, 0, 653, nullptr, nullptr, {}},
      {801, 0, 0, 653, nullptr, L"C:\\PROGRAM\\ORVA.chm 15 653", {}},
      {802, 0, 0, 653, nullptr, L"C:\\PROGRAM\\ORVA.chm 0 0", {}},
      {562, 1, 0, 562, nullptr, nullptr, {}},
      {643, 0, 0, 643, nullptr, nullptr, {642}},
      {562, 0, 0, 562, nullptr, nullptr, {560}},
      {562, 0, 1, 562, nullptr, nullptr, {}},
      {500, 0, 1, 500, nullptr, nullptr, {}},
      {901, 0, 0, 500, nullptr, nullptr, {560}},
  };
  m_app.SetHelpPath(L"C:\\Program\\orv.HLP");
  for (const Request& r : table) {
    frame.m_opened.clear();
    frame.m_help.clear();
    EXPECT_EQ(frame.ActivateCanvasDef(r.id, r.data), r.result) << r.id;
    EXPECT_EQ(frame.GetCurrentCanvasId(), r.current) << r.id;
    EXPECT_EQ(frame.m_opened, r.opened ? std::vector<std::wstring>{r.opened} : std::vector<std::wstring>{}) << r.id;
    EXPECT_EQ(frame.m_help, r.help ? std::vector<std::wstring>{r.help} : std::vector<std::wstring>{}) << r.id;
    EXPECT_EQ(PostedRequests(), r.posted) << r.id;
  }
  // A request for the current screen again traces nothing of the switch.
  EXPECT_EQ(m_trace.Count(L"ActivateCanvasDef( BtnID=701"), 1);
  EXPECT_EQ(m_trace.Count(L"ActivateCanvasDef: no screen for 653"), 1);
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(MainFrameTest, ScreenLowerThanTheGamesNeedChoosesTheSmallVersions) {
  apptest::ScriptedApp app;
  app.Define({L"GOFISH_MIN_WIDTH = 1032", L"GOFISH_MIN_HEIGHT = 800"});
  apptest::DefineCourse(app);
  app.MeasureDesktop();
  RecordingFrame frame(nullptr, 0);
  app.m_pMainWnd = &frame;
  ASSERT_TRUE(frame.Create(128));
  PostedRequests();
  frame.ActivateCanvasDef(643, 0);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{644});
  frame.ActivateCanvasDef(562, 0);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{561});
  frame.ActivateCanvasDef(643, 1);
  frame.ActivateCanvasDef(562, 1);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{});
  frame.DestroyWindow();
  app.m_pMainWnd = nullptr;
}

TEST_F(MainFrameTest, CommandsBesideTheScreens) {
  RecordingFrame& frame = MakeFrame();
  PostedRequests();
  frame.m_shellResult = 31;
  EXPECT_EQ(frame.ActivateCanvasDef(604, 0), 0);
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].text, L"Install a PDF reader.");
  frame.m_shellResult = 2;
  frame.ActivateCanvasDef(604, 0);
  EXPECT_EQ(m_boxes.Count(), 1u);
  frame.ActivateCanvasDef(804, 0);
  EXPECT_EQ(frame.m_iAbout, 1);
  frame.ActivateCanvasDef(800, 5);
  EXPECT_EQ(frame.m_iSignIn, 1);
  frame.OnMenuCommand(62000);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{560});
  EXPECT_EQ(m_trace.Count(L"MenuItem ID: 62000 -> 560"), 1);
  frame.SendMessage(WM_KEYUP, VK_F1, 0);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{801});
}

TEST_F(MainFrameTest, DropDownChoicesBecomeTheirCommands) {
  RecordingFrame& frame = MakeFrame();
  PostedRequests();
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
  target.m_strContentKey = L"07";
  target.m_nCanvasId = 501;
  frame.GoToTarget(&target);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{500});
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].text, L"No chapter.");
  frame.m_stNavTarget.m_nCanvasId = 701;
  frame.GoToTarget(nullptr);
  EXPECT_EQ(PostedRequests(), std::vector<UINT>{701});
}

class CloseTest : public MainFrameTest {
 protected:
  CDATAUsrPreferences Stored() {
    CDATAUsrPreferences prefs;
    GetUserPreferences(&prefs);
    return prefs;
  }
};

TEST_F(CloseTest, SignedInUserGetsThePlacementStored) {
  RecordingFrame& frame = MakeFrame();
  frame.SetCurrentUser(L"anna");
  frame.MoveWindow(10, 20, 900, 700);
  frame.SendMessage(WM_CLOSE);
  const CDATAUsrPreferences prefs = Stored();
  EXPECT_EQ(prefs.m_rcWindow.left, 10);
  EXPECT_EQ(prefs.m_rcWindow.top, 20);
  EXPECT_EQ(prefs.m_rcWindow.right, 900);
  EXPECT_EQ(prefs.m_rcWindow.bottom, 700);
  EXPECT_EQ(frame.m_iEnded, 1);
  EXPECT_EQ(frame.m_hWnd, nullptr);
  EXPECT_TRUE(std::filesystem::exists(plat::ToHostPath(UserDataFolder() + L"anna.usr")));
}

TEST_F(CloseTest, MinimisedWindowKeepsThePlacementButSavesTheResults) {
  RecordingFrame& frame = MakeFrame();
  frame.SetCurrentUser(L"anna");
  auto prefs = std::make_unique<CDATAUsrPreferences>();
  GetUserPreferences(prefs.get());
  prefs->m_rcWindow = RECT{1, 2, 800, 600};
  SetUserPreferences(std::move(prefs));
  m_store.Get().GetUserDataManager().AddProgress(L"01", 0, 1, 5, 90, L"today", 0, FALSE, 0);
  ASSERT_TRUE(m_store.Get().GetUserDataManager().HasUnsavedChanges());
  frame.ShowWindow(SW_MINIMIZE);
  frame.SendMessage(WM_CLOSE);
  EXPECT_EQ(Stored().m_rcWindow.left, 1);
  EXPECT_EQ(Stored().m_rcWindow.right, 800);
  EXPECT_FALSE(m_store.Get().GetUserDataManager().HasUnsavedChanges());
  EXPECT_EQ(frame.m_iEnded, 1);
}

TEST_F(CloseTest, NobodySignedInStoresNothing) {
  RecordingFrame& frame = MakeFrame();
  frame.SendMessage(WM_CLOSE);
  EXPECT_EQ(Stored().m_rcWindow.right, 0);
  EXPECT_FALSE(std::filesystem::exists(plat::ToHostPath(UserDataFolder() + L"anna.usr")));
  EXPECT_EQ(frame.m_iEnded, 1);
}

}  // namespace
