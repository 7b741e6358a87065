// Start-up's steps with injected failures: the boxes shown, the exit codes and how far it got.
#include "AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/lessons/NewInstalls.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"

namespace {

// Runs the application's InitInstance with one thing at a time made to fail, and checks how far it
// got. Each row of the table changes the scripted application or the files in the temporary home,
// then states the expected result, exit code, message boxes, movie dialogs and whether a main
// frame exists. The fixture builds the libraries that start-up looks for before a row is applied,
// so a row only has to break what it is about. Two further tests on the same fixture cover the
// full path in a message and the queue of installed packs.
struct StartupCase {
  const char* name;
  void (*arrange)(apptest::ScriptedApp&, const testing_support::TempHome&);
  BOOL result;
  // Compared only when start-up fails; in rows that succeed the value is not looked at.
  int exitCode;
  // An empty list means that no box may appear at all, since the number of boxes is compared too.
  std::vector<std::wstring> boxes;  // the start of each box's text
  int qtDialogs;
  // Can be true although start-up fails: in SoundRefused the frame is already made when the sound
  // is refused.
  bool frame;  // whether the main frame was made
};

void Nothing(apptest::ScriptedApp&, const testing_support::TempHome&) {}

class StartupTest : public apptest::ShellTest, public ::testing::WithParamInterface<StartupCase> {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    m_app.m_strProgramFolder = plat::ToWindowsPath(m_home / "program");
    const std::string trl = apptest::SharedData(m_home) + "/TRL/";
    ASSERT_TRUE(apptest::BuildLibrary("global", trl + "global.trl"));
    ASSERT_TRUE(apptest::BuildLibrary("globalex", trl + "globalex.trl"));
  }
  void TearDown() override {
    // The services are released while the info manager and the base fixture's set-up still exist.
    m_app.ReleaseServices();
    ShellTest::TearDown();
  }
  apptest::ScriptedApp m_app;
  ScopedInfoManager m_store{std::make_unique<InfoManager>()};
};

TEST_P(StartupTest, Steps) {
  const StartupCase& c = GetParam();
  m_app.ScriptSpeech({0});
  c.arrange(m_app, m_home);
  EXPECT_EQ(m_app.InitInstance(), c.result);
  if (!c.result) {
    EXPECT_EQ(m_app.GetStartupExitCode(), c.exitCode);
  }
  const auto requests = m_boxes.Requests();
  // Must stop the test on a mismatch, because the loop below indexes the expected list by the
  // number of boxes shown.
  ASSERT_EQ(requests.size(), c.boxes.size());
  for (std::size_t i = 0; i < requests.size(); ++i)
    EXPECT_EQ(requests[i].text.substr(0, c.boxes[i].size()), c.boxes[i]) << requests[i].text;
  EXPECT_EQ(m_app.m_iQtDialogs, c.qtDialogs);
  EXPECT_EQ(m_app.GetMainFrameObject() != nullptr, c.frame);
  if (c.frame && c.result) {
    EXPECT_TRUE(m_app.GetMainFrameObject()->IsWindowVisible());
    EXPECT_EQ(m_trace.Count(L"InitInstance: Starting init thread"), 1);
    EXPECT_EQ(m_trace.Count(L"+++InitializeBramble: "), 1);
  }
}

// Of the rows that fail, only NoMoviesCancel ends with exit code 0; the others give 1.
const StartupCase kCases[] = {
    {"AllWell", Nothing, TRUE, 0, {}, 0, true},
    {"FrameworkFails", [](apptest::ScriptedApp& a, const testing_support::TempHome&) { a.m_bFramework = false; },
     FALSE, 1, {}, 0, false},
    {"MissingGlobalex",
     [](apptest::ScriptedApp&, const testing_support::TempHome& h) {
       std::filesystem::remove(apptest::SharedData(h) + "/TRL/globalex.trl");
     },
     FALSE, 1, {L"Cannot find "}, 0, false},
    {"OldBrowser", [](apptest::ScriptedApp& a, const testing_support::TempHome&) { a.m_iBrowserCode = 0; }, FALSE,
     1, {L"Browser too old."}, 0, false},
    {"NoMoviesCancel", [](apptest::ScriptedApp& a, const testing_support::TempHome&) { a.m_dwMovieVersion = 0; },
     FALSE, 0, {}, 1, false},
    {"MovieVersionAtTheLimitThenRetryPasses",
     [](apptest::ScriptedApp& a, const testing_support::TempHome&) {
       // Two neighbouring versions mark the limit: 0x064FFFFF is refused and brings up the dialog,
       // OK asks again, and 0x06500000 passes. Start-up therefore succeeds with one dialog
       // counted.
       a.m_movieVersions = {0x064FFFFF, 0x06500000};
       a.m_qtAnswers = {IDOK};
     },
     TRUE, 0, {}, 1, true},
    {"SoundRefused", [](apptest::ScriptedApp& a, const testing_support::TempHome&) { a.m_bSound = false; }, FALSE,
     1, {}, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartupTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, MissingGlobalexNamesItsFullPath) {
  std::filesystem::remove(apptest::SharedData(m_home) + "/TRL/globalex.trl");
  EXPECT_FALSE(m_app.InitInstance());
  ASSERT_EQ(m_boxes.Count(), 1u);
  // The table compares only the start of the text, so the path that follows it is checked here.
  EXPECT_NE(m_boxes.Requests()[0].text.find(L"\\Data\\TRL\\globalex.trl"), std::wstring::npos);
}

// Start-up works off the queue of installed packs: a pack whose chapter does not install is
// still taken off the queue, and its folder stays.
TEST_F(StartupTest, QueuedPacksAreTakenInAtStartUp) {
  m_app.ScriptSpeech({0});
  m_home.Write("packs/one/orvchapter_31/readme.txt", "no chapter file");
  HKEY key = nullptr;
  // Each queued pack is a subkey of its own, whose Path value names the pack's folder in Windows
  // form.
  ASSERT_EQ(plat::RegCreateKeyEx(HKEY_CURRENT_USER, GetNewInstallsKeyPath() + L"\\one", &key), ERROR_SUCCESS);
  plat::RegSetString(key, L"Path", plat::ToWindowsPath(m_home / "packs/one"));
  plat::RegCloseKey(key);
  EXPECT_TRUE(m_app.InitInstance());
  ASSERT_EQ(plat::RegOpenKeyEx(HKEY_CURRENT_USER, GetNewInstallsKeyPath(), &key), ERROR_SUCCESS);
  std::wstring name;
  // Failing at index 0 means that no subkey is left, so the queue is empty.
  EXPECT_NE(plat::RegEnumKeyEx(key, 0, name), ERROR_SUCCESS);
  plat::RegCloseKey(key);
  EXPECT_TRUE(std::filesystem::exists(m_home / "packs/one/orvchapter_31/readme.txt"));
}

}  // namespace
