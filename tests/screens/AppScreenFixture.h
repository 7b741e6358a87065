// The fixture of the screen tests: the course program started in the test's process on the built
// sample course, as `orv` starts. The course is laid out once (tools/build-course.sh under the
// build folder's course lock) and installed into a temporary ORV_HOME; the program folder is a
// copy of the runtime's (its data and workbook) whose speech database is the scripted recogniser's.
// The application's own start-up then runs on the headless 32-bit display: the real CMainFrame on
// canvas 500.
// Helpers: sign-in by typed keys, navigation requests, clicks at frame points, the desktop as a
// PNG, the trace lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/ORVApp.h"
#include "app/ProgramResources.h"
#include "app/lessons/LessonTypes.h"
#include "framework/windows/TCanvas.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"
#include "platform/core/Registry.h"
#include "platform/draw/Picture.h"
#include "platform/window/Desktop.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"
#include "platform/core/TempHome.h"

namespace screens {

// The course program's application with the program folder of the test's home.
class FixtureApp : public CORVApp {
 public:
  explicit FixtureApp(std::wstring programFolder) : m_strProgram(std::move(programFolder)) {}
  std::wstring GetAppPath() override { return m_strProgram; }

 private:
  std::wstring m_strProgram;
};

class AppScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("ORV_DISPLAY", "headless", 1);
    ASSERT_TRUE(PrepareCourse()) << "the sample course could not be built or installed";
    ASSERT_TRUE(LoadProgramResources());
    BeforeStart();
    plat::RegistryReload();
    plat::ResetWindowSystem();
    CORVApp::s_dwInitWaitMs = 10000;
    CORVApp::s_dwSpeechReadyWaitMs = 3000;
    CORVApp::s_dwThreadEndWaitMs = 5000;
    TWinApp::ForgetSpeechSetUp();
    CMainFrame::ForgetProcessState();
    ForgetLessonTypeNumbers();
    m_pApp = std::make_unique<FixtureApp>(plat::ToWindowsPath(m_home / "program"));
    ASSERT_TRUE(m_pApp->InitInstance()) << "start-up stopped with " << m_pApp->GetStartupExitCode();
    ASSERT_NE(Frame(), nullptr);
    AfterStart();
  }
  // Before the start-up, on the installed course: a fixture may change the program folder here
  // (its speech database, for one).
  virtual void BeforeStart() {}
  // What follows the start-up: everything the program posted handled. A fixture whose first
  // screen opens a modal dialog (the home's sign-in) queues that dialog's input first.
  virtual void AfterStart() { Settle(); }
  // The program folder's speech database: the scripted recogniser's, or (false) the course's own.
  virtual bool UsesScriptedRecogniser() const { return true; }
  void TearDown() override {
    if (m_pApp) {
      m_pApp->ReleaseServices();
      m_pApp.reset();
    }
    ForgetLessonTypeNumbers();
    TCanvas::DeleteBackBuffers();
    plat::ResetWindowSystem();
  }

  CMainFrame* Frame() const { return m_pApp ? m_pApp->GetMainFrameObject() : nullptr; }
  TCanvas* Current() const { return Frame() ? Frame()->GetCurrentCanvas() : nullptr; }
  // Everything the program has to do now done (posted messages, the input queued).
  static void Settle() { plat::RunUntilIdle(); }
  // A navigation request as a screen or menu posts it.
  void Navigate(UINT id, UINT data = 0) const {
    Frame()->PostMessage(WM_NAVIGATE, id, data);
    Settle();
  }
  // Signs in through the dialog (command 800): the name typed into the new-user field, then Enter.
  void SignIn(const std::wstring& name) const {
    Frame()->PostMessage(WM_NAVIGATE, 800, 0);
    for (wchar_t ch : name) plat::InjectChar(ch);
    plat::InjectKey(VK_RETURN, true);
    plat::InjectKey(VK_RETURN, false);
    Settle();
  }
  // Opens a chapter and shows a screen of it, as the lesson line does.
  bool OpenLessonScreen(const std::wstring& chapter, UINT canvasId) const {
    if (!Frame()->OpenChapter(chapter, TRUE)) return false;
    Navigate(canvasId);
    return true;
  }
  // A point of the main frame's client area on the screen.
  POINT OnScreen(const plat::CWnd& wnd, int x, int y) const {
    POINT pt{x, y};
    wnd.ClientToScreen(&pt);
    return pt;
  }
  // A click at a point of a window's client area, with what follows handled.
  void Click(const plat::CWnd& wnd, int x, int y) const {
    const POINT pt = OnScreen(wnd, x, y);
    plat::InjectClick(pt.x, pt.y);
    Settle();
  }
  // A window's rectangle in the client coordinates of another (its screen, as a rule).
  static RECT RectIn(const plat::CWnd& wnd, const plat::CWnd& in) {
    RECT rc;
    wnd.GetWindowRect(&rc);
    in.ScreenToClient(&rc);
    return rc;
  }
  // The desktop as the program shows it, saved as PNG.
  bool SaveDesktop(const std::string& path) const { return plat::Desktop::Get().SavePng(path); }
  // A part of a window's client area as it shows on the desktop.
  std::unique_ptr<plat::Surface> Grab(const plat::CWnd& wnd, const RECT& rc) const {
    const POINT at = OnScreen(wnd, rc.left, rc.top);
    const plat::Surface& screen = plat::Desktop::Get().Screen();
    auto out = std::make_unique<plat::Surface>(rc.right - rc.left, rc.bottom - rc.top, 32, true);
    for (int y = 0; y < out->Height(); ++y)
      for (int x = 0; x < out->Width(); ++x) out->SetValue(x, y, screen.Value(at.x + x, at.y + y));
    return out;
  }
  COLORREF Pixel(const plat::CWnd& wnd, int x, int y) const {
    const POINT pt = OnScreen(wnd, x, y);
    return plat::Desktop::Get().Screen().ColorAt(pt.x, pt.y);
  }

  testing_support::TempHome m_home;
  plat::MessageBoxRecorder m_boxes;
  apptest::TraceLines m_trace;
  std::unique_ptr<FixtureApp> m_pApp;

 private:
  // The course built (again only when a source or tool is newer than the last build, under the
  // build folder's lock) and installed into the home with a program folder of its own.
  bool PrepareCourse() const {
    const std::string build = ORV_BINARY_DIR;
    const std::string top = ORV_SOURCE_DIR;
    const std::string program = m_home / "program";
    // $1 the source tree, $2 the build folder, $3 the home, $4 the program folder, $5 1 for the
    // scripted recogniser.
    static const char* const kScript = R"sh(set -e
stamp="$2/runtime/.screens-built"
if [ ! -e "$stamp" ] || [ -n "$(find "$1/course" "$1/tools" "$2/tools/trlbuild" "$2/tools/databuild" \
    -newer "$stamp" -print -quit)" ]; then
  bash "$1/tools/build-course.sh" "$2"
  touch "$stamp"
fi
bash "$1/tools/install-shared.sh" "$2" "$3"
mkdir -p "$4"
cp -r "$2/runtime/Data" "$4/"
if [ -d "$2/runtime/Workbook" ]; then cp -r "$2/runtime/Workbook" "$4/"; fi
if [ "$5" = 1 ]; then
  rm -rf "$4/Data/Speech/orvalis"
  cp -r "$1/course/speech/orvalis-scripted" "$4/Data/Speech/orvalis"
fi)sh";
    const std::string script = m_home / "prepare-course.sh";
    m_home.Write("prepare-course.sh", kScript);
    const std::string scripted = UsesScriptedRecogniser() ? "1" : "0";
    const std::string cmd = "flock '" + build + "/course.lock' bash '" + script + "' '" + top + "' '" + build +
                            "' '" + m_home.Path() + "' '" + program + "' " + scripted + " > '" + m_home.Path() +
                            "/course.log' 2>&1";
    return std::system(cmd.c_str()) == 0;
  }
};

}  // namespace screens
