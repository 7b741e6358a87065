// A lesson downloaded as the learner does it, in the course program on the sample course: the
// home's note opens the download screen, the sample lesson server (HTTP and FTP on free loopback
// ports) serves the catalogue, a click on lesson 41's link fetches its installer and signature,
// the build's publisher key vouches for it, the installer runs with "<hwnd>;32812" and answers,
// and the lesson is imported: the lesson home lists it as on this computer and opens it, also
// after a restart. A changed installer is refused and runs not.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "app/download/LessonDownloadDlg.h"
#include "app/download/TInternetManager.h"
#include "app/CoursePaths.h"
#include "app/LangEssentialListBox.h"
#include "app/lessons/LessonStatus.h"
#include "data/CDATAGCourseItems.h"
#include "framework/windows/TWebBrowser.h"
#include "lessons/SampleLessonServer.h"
#include "platform/core/PathMap.h"
#include "platform/draw/Surface.h"
#include "platform/window/WindowApi.h"
#include "screens/download/RestartableHomeFixture.h"
#include "screens/lessons/CanvasLessonHome.h"
#include "screens/lessons/CanvasLessonsDownload.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LessonDownloadEndToEndTest : public screens::RestartableHomeFixture {
 protected:
  void SetUp() override {
    GetLessonStatus().Clear();
    // A new learner, then the same learner again: the returning learner's notes.
    m_answers = {L"Anna", L""};
    RestartableHomeFixture::SetUp();
  }
  void TearDown() override {
    RestartableHomeFixture::TearDown();
    GetLessonStatus().Clear();
  }
  // The lesson server's addresses for the running program: the catalogue's server and the
  // lesson list's address, with the internet manager made again as start-up makes it.
  void UseServer(const lessontest::SampleLessonServer& server) const {
    const std::wstring host = L"127.0.0.1:" + std::to_wstring(server.HttpPort());
    SetVariable(L"LESSON_SERVER", host);
    SetVariable(L"URL_CHECKNEWLESSON", L"http://" + host + L"/CompleteLessons.ini?ProgramID=QZ");
    ASSERT_TRUE(m_pApp->CreateInternetManager());
    // The lesson list's file keeps the path of the process's first home; its folder made here.
    fs::create_directories(fs::path(plat::ToHostPath(GetCompleteLessonsIniPath())).parent_path());
  }
  static bool PumpUntil(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      Settle();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
  }
  // The first (or last) pixel of a window's client area in the link colour #0000ee.
  std::optional<POINT> LinkPixel(const plat::CWnd& wnd, bool last) const {
    RECT rc;
    wnd.GetClientRect(&rc);
    const auto shot = Grab(wnd, rc);
    std::optional<POINT> found;
    for (int y = 0; y < shot->Height(); ++y)
      for (int x = 0; x < shot->Width(); ++x) {
        const COLORREF c = shot->ColorAt(x, y);
        if (GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) > 200) {
          if (!last) return POINT{x, y};
          found = POINT{x, y};
        }
      }
    return found;
  }
  // The home's notes, as a returning learner sees them, and a click on their lesson server link.
  CCanvasLessonsDownload* FromTheHomeNote() {
    Navigate(800);
    EXPECT_EQ(Frame()->GetCurrentUser(), L"Anna");
    EXPECT_NE(NotesBytes().find("<a href='orv://SCR:326|PARM:0'>lesson server</a>"), std::string::npos);
    TWebBrowser* notes = Home()->GetNotesBrowser();
    const auto link = LinkPixel(*notes, true);
    if (!link) return nullptr;
    Click(*notes, link->x, link->y);
    return dynamic_cast<CCanvasLessonsDownload*>(Current());
  }
  // Lesson 41's download link on the catalogue page, clicked.
  CLessonDownloadDlg* ClickLessonLink(CCanvasLessonsDownload& screen) const {
    WaitForPage(screen.GetBrowser()->m_hWnd);
    const auto link = LinkPixel(*screen.GetBrowser(), false);
    if (!link) return nullptr;
    Click(*screen.GetBrowser(), link->x, link->y);
    return screen.GetDownloadDialog();
  }
  fs::path ProgramData() const { return fs::path(m_home / "program") / "Data"; }
  static fs::path PublishedLessons() { return fs::path(ORV_BINARY_DIR) / "lesson-server"; }
};

TEST_F(LessonDownloadEndToEndTest, ALessonIsDownloadedCheckedInstalledAndListed) {
  ASSERT_FALSE(GetAppString(L"LESSON_PUBLISHER_KEY").empty()) << "the runtime variables trust no publisher";
  const fs::path log = fs::path(m_home.Path()) / "reports.log";
  lessontest::SampleLessonServer server(PublishedLessons().string(), log.string());
  ASSERT_TRUE(server.Ready()) << "the sample lesson server did not start (python3 with pyftpdlib)";
  UseServer(server);
  ASSERT_FALSE(fs::exists(ProgramData() / "Chapter41.orv"))
      << "the built runtime holds lesson 41 already (a download under make run installs into it)";

  CCanvasLessonsDownload* screen = FromTheHomeNote();
  ASSERT_NE(screen, nullptr) << "the note's link did not open the download screen";
  CLessonDownloadDlg* dialog = ClickLessonLink(*screen);
  ASSERT_NE(dialog, nullptr) << "the click on lesson 41's link opened no download window";
  ASSERT_NE(dialog->GetFlow(), nullptr);
  EXPECT_EQ(dialog->GetFlow()->GetLessonPath(), L"41/orv41setup.sh");
  ASSERT_TRUE(PumpUntil([&] { return dialog->GetState() == 4; }, 60)) << "state " << dialog->GetState();
  EXPECT_EQ(m_boxes.Count(), 0u);

  // Imported: the chapter's data and library beside the course's, nothing left in the import folder.
  EXPECT_TRUE(fs::exists(ProgramData() / "Chapter41.orv"));
  EXPECT_FALSE(fs::exists(ProgramData() / "import" / "Chapter41.orv"));
  EXPECT_FALSE(GetChapterDataPath(L"41").empty());
  const std::string reports = ReadAll(log);
  EXPECT_NE(reports.find("LessonPath=41%2Forv41setup.sh&Status=1"), std::string::npos) << reports;
  EXPECT_NE(reports.find("LessonPath=41%2Forv41setup.sh&Status=2"), std::string::npos) << reports;

  // The lesson home, with the server's lesson list: 41 on this computer (no globe), and it opens.
  const auto lessonHome = [&] {
    Navigate(501);
    auto* home = dynamic_cast<CCanvasLessonHome*>(Current());
    if (home) home->OnORVButtonUp(CCanvasLessonHome::kCheckCommand, 0);
    Settle();
    return home;
  };
  const auto expectInstalled = [&](CCanvasLessonHome& home) {
    ASSERT_TRUE(home.SelectLessonByName(L"41"));
    LangEssentialListBox* list = home.GetLessonList();
    const int row = list->GetCurSel();
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->GetItemValue(row, 1), -1) << "lesson 41 still shows the globe";
    m_requests.clear();
    home.OnORVButtonUp(CCanvasLessonHome::kGoCommand, 0);
    Settle();
    EXPECT_EQ(Frame()->GetCurrentChapterNumber(), L"41");
    EXPECT_EQ(RequestsFor(507).size(), 1u);
  };
  CCanvasLessonHome* home = lessonHome();
  ASSERT_NE(home, nullptr);
  expectInstalled(*home);
  EXPECT_EQ(m_boxes.Count(), 0u) << plat::ToUtf8(m_boxes.Requests().back().text);

  // Started again: still installed, without asking the server.
  Restart();
  ASSERT_NE(Frame(), nullptr);
  EXPECT_EQ(Frame()->GetCurrentUser(), L"Anna");
  Navigate(501);
  home = dynamic_cast<CCanvasLessonHome*>(Current());
  ASSERT_NE(home, nullptr);
  expectInstalled(*home);
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(LessonDownloadEndToEndTest, AChangedInstallerIsRefusedAndNothingRuns) {
  const fs::path lessons = fs::path(m_home.Path()) / "changed-server";
  fs::copy(PublishedLessons(), lessons, fs::copy_options::recursive);
  const fs::path installer = lessons / "Tuvora" / "41" / "orv41setup.sh";
  fs::permissions(installer, fs::perms::owner_write, fs::perm_options::add);
  std::ofstream(installer, std::ios::app) << "touch \"$HOME/changed-installer-ran\"\n";
  lessontest::SampleLessonServer server(lessons.string(), (fs::path(m_home.Path()) / "reports.log").string());
  ASSERT_TRUE(server.Ready());
  UseServer(server);
  CCanvasLessonsDownload* screen = FromTheHomeNote();
  ASSERT_NE(screen, nullptr);
  CLessonDownloadDlg* dialog = ClickLessonLink(*screen);
  ASSERT_NE(dialog, nullptr);
  const HWND close = plat::GetDlgItem(dialog->m_hWnd, IDOK);
  ASSERT_TRUE(PumpUntil([&] { return plat::IsWindowEnabled(close) != FALSE; }, 60));
  EXPECT_EQ(plat::GetWindowTextW(plat::GetDlgItem(dialog->m_hWnd, CLessonDownloadDlg::kStatus)),
            GetAppString(L"DOWNLOAD_DIALOG_UNTRUSTED"));
  EXPECT_FALSE(dialog->GetFlow()->InstallerStarted());
  EXPECT_FALSE(fs::exists(ProgramData() / "Chapter41.orv"));
  EXPECT_FALSE(fs::exists(ProgramData() / "import"));
  EXPECT_TRUE(GetChapterDataPath(L"41").empty());
}

}  // namespace
