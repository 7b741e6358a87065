// The lesson download window as the program runs it: created from its template under the main
// frame with the sample course's variables and art, fetching from the scripted FTP server,
// reporting to a recording HTTP server, starting the checked installer and importing what it
// leaves, with a chapter open meanwhile. Input reaches it as injected pointer clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/ProgramResources.h"
#include "app/download/LessonDownloadDlg.h"
#include "app/download/TInternetManager.h"
#include "data/InfoManager.h"
#include "data/ScopedInfoManager.h"
#include "download/DownloadFixture.h"
#include "download/RecordingHttpServer.h"
#include "download/ScriptedFtpPeer.h"
#include "download/SigningKey.h"
#include "framework/controls/CAnimation.h"
#include "framework/ScreenFixture.h"
#include "platform/controls/ProgressControl.h"
#include "platform/controls/ResourceSource.h"
#include "platform/sound/MessageBeep.h"
#include "platform/window/IconMessages.h"
#include "platform/window/Desktop.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {

namespace fs = std::filesystem;
using downloadtest::RecordingHttpServer;
using downloadtest::SigningKey;
using downloadtest::Wide;

// The variables files of the sample course, as the program reads them, but for the lesson server
// and the publisher's key, which each test names.
void DefineSampleCourse() {
  for (const char* file : {"orvid.orv.txt", "interface.orv.txt"}) {
    std::ifstream in(std::string(ORV_SOURCE_DIR) + "/course/variables/" + file);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("LESSON_SERVER", 0) == 0 || line.rfind("LESSON_PUBLISHER_KEY", 0) == 0) continue;
      GetAppVariables()->ParseLine(plat::FromUtf8(line));
    }
  }
}

// Every progress position the bar is given, whichever thread asks.
class ProgressRecorder {
 public:
  ProgressRecorder() {
    plat::SetWindowProcHook([this](const plat::MSG& m) {
      if (m.message != plat::PBM_SETPOS) return;
      std::lock_guard lock(m_mutex);
      m_positions.push_back(static_cast<long>(m.wParam));
    });
  }
  ~ProgressRecorder() { plat::SetWindowProcHook({}); }
  std::vector<long> Positions() const {
    std::lock_guard lock(m_mutex);
    return m_positions;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<long> m_positions;
};

class LessonDownloadDlgTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    DefineSampleCourse();
    m_app.ScriptSpeech({0});
    m_program = m_home / "program";
    m_download = m_home / "download";
    fs::create_directories(m_download);
    m_app.m_strProgramFolder = plat::ToWindowsPath(m_program.string());
    ASSERT_TRUE(m_app.InitializeBramble());
    ASSERT_TRUE(apptest::BuildLibrary("interface", (m_program / "Data/TRL/interface.trl").string()));
    ASSERT_TRUE(m_app.OpenInterfaceLibrary());
    ASSERT_TRUE(LoadProgramResources());
    m_app.SetRegistryKey(L"Orvalis Learning", L"Orvalis");
    ASSERT_TRUE(m_app.WriteProfileString(L"Path", L"Temp", plat::ToWindowsPath(m_download.string())));
    m_pFrame = std::make_unique<CMainFrame>(nullptr, 0, 500);
    m_app.m_pMainWnd = m_pFrame.get();
    ASSERT_TRUE(m_pFrame->Create(128));
    m_pFrame->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    m_pDialog.reset();
    if (m_pFrame) m_pFrame->DestroyWindow();
    m_app.m_pMainWnd = nullptr;
    m_pFrame.reset();
    m_app.ReleaseServices();
    ShellTest::TearDown();
  }

  // The lesson server's report address and the publisher's key, then the window, shown.
  void OpenDialog(const RecordingHttpServer& http) {
    m_app.Define({(L"LESSON_SERVER = \"" + Wide(http.Server()) + L"\"").c_str(),
                  (L"LESSON_PUBLISHER_KEY = \"" + Wide(m_key.PublicKey()) + L"\"").c_str()});
    ASSERT_EQ(m_boxes.Count(), 0u) << plat::ToUtf8(m_boxes.Requests()[0].text);
    ASSERT_TRUE(m_app.CreateInternetManager());
    m_pDialog = std::make_unique<CLessonDownloadDlg>(m_pFrame.get());
    ASSERT_TRUE(m_pDialog->Create(CLessonDownloadDlg::kTemplate, m_pFrame.get()));
    m_pDialog->ShowWindow(SW_SHOW);
    plat::RunUntilIdle();
  }
  // Runs the UI thread's messages until done answers true or the time is over.
  static bool PumpUntil(const std::function<bool()>& done, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      plat::RunUntilIdle();
      plat::WaitMessageTimeout(10);
    }
    plat::RunUntilIdle();
    return true;
  }
  HWND Item(int id) const { return plat::GetDlgItem(m_pDialog->m_hWnd, id); }
  std::wstring Text(int id) const { return plat::GetWindowTextW(Item(id)); }
  bool Enabled(int id) const { return plat::IsWindowEnabled(Item(id)) != FALSE; }
  bool Shown(int id) const { return plat::IsWindowVisible(Item(id)) != FALSE; }
  std::wstring Caption() const { return plat::GetWindowTextW(m_pDialog->m_hWnd); }
  std::wstring Var(const wchar_t* name) const { return GetAppString(name); }
  std::wstring Address(const ScriptedFtpPeer& peer, const std::string& path) const {
    return L"ftp://" + Wide(peer.Host()) + L"/" + Wide(path);
  }
  // Clicks a control of the window with injected pointer input.
  void Click(int id) const {
    RECT rc{};
    plat::GetWindowRect(Item(id), &rc);
    const int x = (rc.left + rc.right) / 2;
    const int y = (rc.top + rc.bottom) / 2;
    plat::InjectMouseMove(x, y);
    plat::InjectMouseButton(x, y, 0, true);
    plat::InjectMouseButton(x, y, 0, false);
    plat::RunUntilIdle();
  }
  // A fake installer of `size` bytes: it notes its parameter, runs `work`, then answers twice.
  std::string Installer(const std::string& work, size_t size) const {
    const long hwnd = static_cast<long>(reinterpret_cast<std::uintptr_t>(m_pDialog->m_hWnd));
    std::string script = "#!/bin/sh\necho \"$1\" > '" + (m_home / "installer-ran.txt") + "'\n" + work +
                         "echo '" + std::to_string(hwnd) + " 32812' > /proc/self/fd/$ORV_REPLY_FD\n" + "echo '" +
                         std::to_string(hwnd) + " 32813' > /proc/self/fd/$ORV_REPLY_FD\n";
    while (script.size() + 2 <= size) script += std::string(std::min<size_t>(70, size - script.size() - 1), '#') + "\n";
    script.resize(size, '\n');
    return script;
  }

  apptest::ScriptedApp m_app;
  SigningKey m_key;
  fs::path m_program;
  fs::path m_download;
  std::unique_ptr<CMainFrame> m_pFrame;
  std::unique_ptr<CLessonDownloadDlg> m_pDialog;
};

TEST_F(LessonDownloadDlgTest, TheWindowAtStartAndInStateOne) {
  RecordingHttpServer http({200});
  OpenDialog(http);
  EXPECT_EQ(Caption(), L"");
  EXPECT_EQ(Text(CLessonDownloadDlg::kStatus), L"Downloading the lesson");
  EXPECT_EQ(Text(CLessonDownloadDlg::kLabel1), L"Downloading Tuvora ...");
  EXPECT_TRUE(Shown(CLessonDownloadDlg::kLabel1));
  EXPECT_FALSE(Shown(CLessonDownloadDlg::kLabel2));
  EXPECT_FALSE(Shown(CLessonDownloadDlg::kLabel3));
  EXPECT_FALSE(Enabled(IDOK));
  EXPECT_TRUE(Enabled(IDCANCEL));
  EXPECT_EQ(plat::GetClassNameW(Item(CLessonDownloadDlg::kProgress)), L"msctls_progress32");
  for (int state = 1; state <= 3; ++state) {
    CAnimation* animation = m_pDialog->GetAnimation(state);
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->IsPlaying());
  }
  // The download folder is the profile's; no server listens at port 1.
  EXPECT_EQ(fs::path(m_pDialog->GetLocalFolder()), m_download);
  EXPECT_TRUE(m_pDialog->IsFtpMode());
  // The window's small icon is the program's icon 343.
  const HICON icon = plat::LoadResourceIcon(CLessonDownloadDlg::kIcon);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(plat::SendMessageW(m_pDialog->m_hWnd, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(icon));
  m_pDialog->StartDownload(L"ftp://127.0.0.1:1/a/lesson.sh");
  EXPECT_EQ(m_pDialog->GetState(), 1);
  EXPECT_EQ(Caption(), L"Downloading the lesson");
  CAnimation* busy = m_pDialog->GetAnimation(1);
  EXPECT_TRUE(busy->IsPlaying());
  ASSERT_NE(busy->GetAnimation(), nullptr) << "ANI_DOWNLOAD_BUSY is in the interface library";
  EXPECT_EQ(busy->GetLastFrame(), 7);
  // Nobody answers at that port: the login fails, the box says so and the window stays in state 1.
  ASSERT_TRUE(PumpUntil([&] { return Enabled(IDOK); }, 20));
  EXPECT_EQ(m_pDialog->GetState(), 1);
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].text, Var(L"DOWNLOAD_DIALOG_ERROR1"));
  EXPECT_EQ(Text(CLessonDownloadDlg::kStatus), Var(L"DOWNLOAD_DIALOG_FAILED"));
  EXPECT_FALSE(busy->IsPlaying());
  const auto& requests = http.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find("&LessonPath=a%2Flesson.sh&Status=1 "), std::string::npos) << requests[0];
}

// The screen tests' golden pictures.
struct Golden : screentest::ScreenFixture {
  using ScreenFixture::MatchesGolden;
};

// The window after a failed start, as the user sees it once a click on Cancel was answered No:
// its caption and icon, the failure on the status line, Close enabled.
TEST_F(LessonDownloadDlgTest, TheWindowAfterAFailedStart) {
  RecordingHttpServer http({200});
  OpenDialog(http);
  m_pDialog->StartDownload(L"ftp://127.0.0.1:1/a/lesson.sh");
  ASSERT_TRUE(PumpUntil([&] { return Enabled(IDOK); }, 20));
  m_boxes.SetAnswer(IDNO);
  Click(IDCANCEL);
  ASSERT_EQ(m_boxes.Count(), 2u);  // the login failure, then the question
  EXPECT_TRUE(m_pDialog->IsWindowVisible());
  const RECT away{0, 0, 0, 0};
  plat::InjectMouseMove(away.left, away.top);
  plat::RunUntilIdle();
  RECT rc{};
  m_pDialog->GetWindowRect(&rc);
  const plat::Surface& screen = plat::Desktop::Get().Screen();
  plat::Surface shot(rc.right - rc.left, rc.bottom - rc.top, 32, true);
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) shot.SetValue(x, y, screen.Value(rc.left + x, rc.top + y));
  EXPECT_TRUE(Golden::MatchesGolden(shot, "download-failed"));
}

// Builds a course data file with databuild: "global <source> <target>" or "chapter ...".
void DataBuild(const std::string& args) {
  const std::string cmd = "'" + std::string(ORV_BINARY_DIR) + "/tools/databuild' " + args + " > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

TEST_F(LessonDownloadDlgTest, ASignedInstallerImportsItsChapterAndTheOpenLessonKeepsItsOwn) {
  // The course with chapter 01 open in a lesson, and chapter 41's files for the installer to place.
  const std::string data = std::string(ORV_SOURCE_DIR) + "/course/data";
  const fs::path programData = m_program / "Data";
  const fs::path pack = m_home / "pack";
  fs::create_directories(pack / "chap41_html");
  fs::create_directories(pack / "chap41_movie");
  fs::copy(data + "/TXT", programData / "TXT");
  fs::copy(data + "/TXT", m_home / "TXT");
  DataBuild("global '" + data + "/global' '" + (programData / "global.orv").string() + "'");
  DataBuild("chapter '" + data + "/chapter01' '" + (programData / "Chapter01.ORV").string() + "' --text '" +
            programData.string() + "'");
  DataBuild("chapter '" + data + "/chapter41' '" + (pack / "Chapter41.orv").string() + "' --text '" + m_home.Path() + "'");
  std::ofstream(pack / "chap41.trl") << "library of chapter 41";
  std::ofstream(pack / "chap41_html" / "Future.HTML") << "<html>The future</html>";
  std::ofstream(pack / "chap41_movie" / "CHAP41.MOV") << "movie of chapter 41";
  ASSERT_TRUE(apptest::BuildLibrary("global", (programData / "Chapter Libraries" / "Chap01.TRL").string()));
  auto owned = std::make_unique<InfoManager>();
  InfoManager* store = owned.get();
  ScopedInfoManager scoped(std::move(owned));
  store->SetGlobalFilePath(plat::ToWindowsPath((programData / "global.orv").string()));
  store->SetTextFolder(plat::ToWindowsPath(programData.string()) + L"\\");
  ASSERT_EQ(store->GetGlobalDataManager().LoadAll(), 1);
  ASSERT_EQ(m_pFrame->OpenChapter(L"01", TRUE), 1);
  const std::wstring lessonChapter = store->GetChapterFilePath();
  ASSERT_FALSE(lessonChapter.empty());

  RecordingHttpServer http({200, 200});
  OpenDialog(http);
  ProgressRecorder progress;
  const std::string installer = Installer("mkdir -p Data/import && cp -r '" + pack.string() + "/.' Data/import/\n", 25000);
  FtpScript script;
  script.files = {{"lesson.sh", installer}, {"lesson.sh.sig", m_key.Sign(installer, "a/b/lesson.sh")}};
  ScriptedFtpPeer peer(script);
  const int beeps = plat::MessageBeepCalls();
  m_pDialog->StartDownload(Address(peer, "a/b/lesson.sh"));
  ASSERT_TRUE(PumpUntil([&] { return m_pDialog->GetState() == 4; }, 60)) << "state " << m_pDialog->GetState();
  EXPECT_EQ(plat::MessageBeepCalls(), beeps + 1);  // the beep of the end

  // The folders one at a time, the installer and its signature in binary mode.
  const auto verbs = peer.Verbs();
  const auto commands = peer.Commands();
  std::vector<std::string> walked;
  for (const auto& command : commands)
    if (command.rfind("CWD ", 0) == 0) walked.push_back(command.substr(4));
  EXPECT_EQ(walked, (std::vector<std::string>{"Tuvora", "a", "b"}));
  // Every 10,240 bytes of the 25,000 the bar moved on.
  const auto positions = progress.Positions();
  EXPECT_NE(std::find(positions.begin(), positions.end(), 10240), positions.end());
  EXPECT_NE(std::find(positions.begin(), positions.end(), 20480), positions.end());
  // The signature fetched after it leaves the bar and the status line as the installer's
  // transfer left them: 20,480 bytes, that is 20 KB (of a size this server does not list).
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.back(), 20480);
  EXPECT_EQ(Text(CLessonDownloadDlg::kStatus), L"20 KB of 0 KB received");
  // The installer ran with the window's handle and the reply message, and its chapter is in.
  const long hwnd = static_cast<long>(reinterpret_cast<std::uintptr_t>(m_pDialog->m_hWnd));
  EXPECT_EQ(downloadtest::ReadFile(m_home / "installer-ran.txt"), std::to_string(hwnd) + ";32812\n");
  EXPECT_TRUE(fs::exists(programData / "Chapter41.orv"));
  EXPECT_FALSE(fs::exists(programData / "import" / "Chapter41.orv"));
  // The lesson that was open keeps its chapter: the frame and the store agree on 01.
  EXPECT_EQ(m_pFrame->GetCurrentChapterNumber(), L"01");
  EXPECT_EQ(store->GetChapterFilePath(), lessonChapter);
  std::vector<std::wstring> texts;
  store->GetChapterDataManager().GetInfoTexts({1}, texts, TRUE);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], L"01");
  // The reports: started, then imported, each with the installation's id.
  const auto& requests = http.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const std::string id = plat::ToUtf8(GetClientID());
  EXPECT_EQ(requests[0].rfind("GET /Tuvora/downloading.asp?ClientID=" + id + "&SignInName=", 0), 0u) << requests[0];
  EXPECT_NE(requests[0].find("&LessonPath=a%2Fb%2Flesson.sh&Status=1 "), std::string::npos) << requests[0];
  EXPECT_NE(requests[1].find("&Status=2 "), std::string::npos) << requests[1];
  // State 4: Close only, the done texts, no animation left.
  EXPECT_EQ(Caption(), Var(L"DOWNLOAD_DIALOG_DONE"));
  EXPECT_EQ(Text(CLessonDownloadDlg::kLabel1), Var(L"DOWNLOAD_DIALOG_DONELABEL"));
  EXPECT_FALSE(Shown(CLessonDownloadDlg::kLabel2));
  EXPECT_FALSE(Shown(CLessonDownloadDlg::kLabel3));
  EXPECT_TRUE(Enabled(IDOK));
  EXPECT_FALSE(Enabled(IDCANCEL));
  for (int state = 1; state <= 3; ++state) EXPECT_FALSE(m_pDialog->GetAnimation(state)->IsWindowVisible()) << state;
  EXPECT_EQ(m_boxes.Count(), 0u);
  // Close ends the window.
  Click(IDOK);
  EXPECT_FALSE(m_pDialog->IsWindowVisible());
  m_pDialog.reset();
}

struct FailureCase {
  const char* name;
  std::string path;
  bool signedRight;
  const wchar_t* status;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class DownloadFailure : public LessonDownloadDlgTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailure, NothingIsStartedAndTheWindowSaysWhy) {
  const FailureCase& c = GetParam();
  RecordingHttpServer http({200});
  OpenDialog(http);
  const std::string installer = Installer("", 400);
  FtpScript script;
  script.files = {{"lesson.sh", installer},
                  {"lesson.sh.sig", m_key.Sign(c.signedRight ? installer : installer + "tampered", c.path)}};
  // An unsafe name is refused before any connection: no server is needed.
  const bool safe = c.path.find("..") == std::string::npos;
  std::unique_ptr<ScriptedFtpPeer> peer = safe ? std::make_unique<ScriptedFtpPeer>(script) : nullptr;
  m_pDialog->StartDownload(safe ? Address(*peer, c.path) : L"ftp://127.0.0.1:1/" + Wide(c.path));
  ASSERT_TRUE(PumpUntil([&] { return Enabled(IDOK); }, 30));
  EXPECT_EQ(m_pDialog->GetState(), 2);
  EXPECT_EQ(Text(CLessonDownloadDlg::kStatus), Var(c.status));
  EXPECT_FALSE(m_pDialog->GetFlow()->InstallerStarted());
  EXPECT_FALSE(fs::exists(m_home / "installer-ran.txt"));
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(m_download)) files += !entry.is_directory();
  EXPECT_EQ(files, 0u);
  for (int state = 1; state <= 3; ++state) EXPECT_FALSE(m_pDialog->GetAnimation(state)->IsPlaying()) << state;
  EXPECT_TRUE(Enabled(IDCANCEL));
  EXPECT_EQ(http.Requests().size(), 1u);
  m_pDialog.reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, DownloadFailure,
                         ::testing::Values(FailureCase{"tampered", "a/lesson.sh", false, L"DOWNLOAD_DIALOG_UNTRUSTED"},
                                           FailureCase{"unsafe", "a/../lesson.sh", true, L"DOWNLOAD_DIALOG_FAILED"},
                                           FailureCase{"missing", "a/other.sh", true, L"DOWNLOAD_DIALOG_FAILED"}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(LessonDownloadDlgTest, CancelConfirmedDuringTheTransferHidesTheWindowAndStartsNothing) {
  RecordingHttpServer http({200});
  OpenDialog(http);
  ProgressRecorder progress;
  const std::string installer = Installer("", 3000000);
  FtpScript script;
  script.files = {{"lesson.sh", installer}, {"lesson.sh.sig", m_key.Sign(installer, "lesson.sh")}};
  ScriptedFtpPeer peer(script);
  m_pDialog->StartDownload(Address(peer, "lesson.sh"));
  ASSERT_TRUE(PumpUntil([&] { return progress.Positions().size() > 1; }, 30));
  // First No: nothing changes; then Yes.
  m_boxes.SetAnswer(IDNO);
  Click(IDCANCEL);
  ASSERT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(m_boxes.Requests()[0].text, Var(L"DOWNLOAD_CONFIRM_CANCEL"));
  EXPECT_EQ(m_boxes.Requests()[0].flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  EXPECT_TRUE(m_pDialog->IsWindowVisible());
  m_boxes.SetAnswer(IDYES);
  Click(IDCANCEL);
  EXPECT_FALSE(m_pDialog->IsWindowVisible());
  EXPECT_FALSE(PumpUntil([&] { return m_pDialog->GetState() >= 2; }, 2));
  EXPECT_EQ(m_pDialog->GetState(), 1);
  EXPECT_FALSE(m_pDialog->GetFlow()->InstallerStarted());
  EXPECT_FALSE(fs::exists(m_home / "installer-ran.txt"));
  m_pDialog.reset();
}

TEST_F(LessonDownloadDlgTest, TheWindowDeletedDuringTheTransferWaitsForItsWorker) {
  RecordingHttpServer http({200});
  OpenDialog(http);
  ProgressRecorder progress;
  const std::string installer = Installer("", 3000000);
  FtpScript script;
  script.files = {{"lesson.sh", installer}, {"lesson.sh.sig", m_key.Sign(installer, "lesson.sh")}};
  ScriptedFtpPeer peer(script);
  m_pDialog->StartDownload(Address(peer, "lesson.sh"));
  ASSERT_TRUE(PumpUntil([&] { return progress.Positions().size() > 1; }, 30));
  m_pDialog.reset();
  // What the worker posted before it stopped finds no window.
  plat::RunUntilIdle();
  EXPECT_FALSE(fs::exists(m_home / "installer-ran.txt"));
  EXPECT_TRUE(fs::is_empty(m_download));
}

}  // namespace
