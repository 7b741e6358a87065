/*
 * Runs the application's message loop and start-up steps with services that only write their names
 * into a list. RecordingApp overrides the service hooks, so a test reads the order of the calls
 * from m_steps, and its OnIdle posts the quit message that lets Run return. Other tests change the
 * screen depth, the command line or the variables and look at what the application makes of them.
 * Screen depth, palette mode, the trace responder and the speech check outlast an application
 * object, so the tests set them back. The last test sends throwing messages through both kinds of
 * loop.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/base/AppVariables.h"
#include "framework/drawing/TBackDrop.h"
#include "framework/base/WinApp.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowReset.h"

namespace {

// An application whose service steps record themselves. The services are stand-ins: their
// pointers only say "present", nothing is called through them.
class RecordingApp : public TWinApp {
 public:
  // Made on first use and then kept, so lines parsed in one call are still there in the next.
  AppVariables* GetAppVariables() override {
    if (!m_pAppVariables) m_pAppVariables = std::make_unique<AppVariables>();
    return m_pAppVariables.get();
  }
  void Pretend(bool sounds, bool media, bool speech) {
    m_pSoundManager = sounds ? reinterpret_cast<SoundManager*>(&m_steps) : nullptr;
    m_pMediaManager = media ? reinterpret_cast<TMediaManager*>(&m_steps) : nullptr;
    m_pSpeechServer = speech ? reinterpret_cast<CKVSpeechServer*>(&m_steps) : nullptr;
  }
  // Runs while m_steps still exists. The members go before the base destructor starts, and that
  // must find null pointers, not the address of a vector that is gone.
  ~RecordingApp() override { Pretend(false, false, false); }

  std::vector<std::string> m_steps;
  int m_nIdleCalls = 0;
  int m_nVerifyCalls = 0;
  int m_nVerifyStage = 0;

 protected:
  void ServiceSounds() override { m_steps.push_back("sounds"); }
  void ServiceMediaQueue() override { m_steps.push_back("media"); }
  void ShutDownSounds() override { m_steps.push_back("shut down sounds"); }
  void StopAllMovies() override { m_steps.push_back("stop movies"); }
  void MicrophoneOff() override { m_steps.push_back("microphone off"); }
  void VerifyInitialized(int stage) override {
    ++m_nVerifyCalls;
    m_nVerifyStage = stage;
  }
  bool CreateSpeechServerObject() override {
    // Sets only the speech pointer, which is how a second request finds the server present and
    // does not come here again.
    m_steps.push_back("create speech server");
    Pretend(false, false, true);
    return true;
  }
  BOOL OnIdle(LONG count) override {
    m_steps.push_back("idle " + std::to_string(count));
    // Only the first idle call posts the quit message, so Run ends with 5 after one idle pass.
    // Without it a test that calls Run with nothing else queued would not return.
    if (++m_nIdleCalls == 1) plat::PostQuitMessage(5);
    return FALSE;
  }
};

class WinAppLoop : public ::testing::Test {
 protected:
  void SetUp() override { plat::ResetWindowSystem(); }
  void TearDown() override {
    plat::ResetWindowSystem();
    // The depth belongs to the whole process, and two of the tests change it.
    plat::SetScreenBitsPerPixel(32);
  }
  RecordingApp m_app;
};

TEST_F(WinAppLoop, TheIdlePassServicesSoundsThenMediaThenOnIdle) {
  m_app.Pretend(true, true, false);
  EXPECT_EQ(m_app.Run(), 5);
  EXPECT_EQ(m_app.m_steps, (std::vector<std::string>{"sounds", "media", "idle 0"}));
  m_app.m_steps.clear();
  // Called directly, the service pass does the same two steps in the same order but leaves out
  // OnIdle.
  EXPECT_EQ(m_app.ServiceMedia(), 1);
  EXPECT_EQ(m_app.m_steps, (std::vector<std::string>{"sounds", "media"}));
}

TEST_F(WinAppLoop, AbsentServicesAreSkipped) {
  m_app.Pretend(false, false, false);
  m_app.Run();
  EXPECT_EQ(m_app.m_steps, (std::vector<std::string>{"idle 0"}));
}

TEST_F(WinAppLoop, StopAllFollowsItsTable) {
  struct Case {
    int kind;
    bool speech;
    std::vector<std::string> steps;
  };
  // Kind 0 stops all three, 1 spares the sounds, 2 the movies, 3 the microphone, and 4 stops
  // nothing. Kind 1 turns the microphone off before the movies, the other way round from kind 0.
  // Without a speech server the microphone step is left out.
  const Case cases[] = {
      {0, true, {"shut down sounds", "stop movies", "microphone off"}},
      {1, true, {"microphone off", "stop movies"}},
      {1, false, {"stop movies"}},
      {2, true, {"shut down sounds", "microphone off"}},
      {3, true, {"shut down sounds", "stop movies"}},
      {4, true, {}},
  };
  for (const Case& c : cases) {
    m_app.Pretend(true, false, c.speech);
    m_app.m_steps.clear();
    m_app.StopAll(c.kind);
    EXPECT_EQ(m_app.m_steps, c.steps) << "kind " << c.kind;
  }
}

TEST_F(WinAppLoop, SpeechServerIsMadeOnceAndVerifiedOnce) {
  EXPECT_TRUE(m_app.CreateSpeechServer());
  EXPECT_TRUE(m_app.CreateSpeechServer());
  EXPECT_EQ(std::count(m_app.m_steps.begin(), m_app.m_steps.end(), "create speech server"), 1);
  // The mark that the check has run is static, so an earlier test may already have set it. Without
  // this line the count below would depend on the order of the tests.
  TWinApp::ForgetSpeechSetUp();  // as in a new process
  EXPECT_EQ(m_app.GetSpeechServer(), m_app.GetSpeechServer());
  EXPECT_EQ(m_app.m_nVerifyCalls, 1);
  EXPECT_EQ(m_app.m_nVerifyStage, 2);
  RecordingApp second;  // once in the process, not once per application object
  second.GetSpeechServer();
  EXPECT_EQ(second.m_nVerifyCalls, 0);
}

TEST_F(WinAppLoop, AScreenBelow256ColoursEndsStartUp) {
  plat::MessageBoxRecorder boxes;
  // Four bits give 16 colours, which is below the limit of 256.
  plat::SetScreenBitsPerPixel(4);
  EXPECT_FALSE(m_app.InitializeBramble());
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text,
            L"Orvalis requires 256 color mode to run.  Please adjust your display settings for 256 or more colors "
            L"and re-start.");
}

TEST_F(WinAppLoop, PaletteModeOnlyAtEightBits) {
  plat::MessageBoxRecorder boxes;  // the variables files are missing here
  for (int depth : {8, 16, 24, 32}) {
    plat::SetScreenBitsPerPixel(depth);
    EXPECT_TRUE(m_app.InitializeBramble());
    EXPECT_EQ(TBackDrop::IsPaletteMode(), depth == 8) << depth;
    EXPECT_EQ(m_app.GetScreenDepth(), depth);
  }
  // The mode is static and would otherwise carry over into later tests.
  TBackDrop::SetPaletteMode(false);
}

TEST_F(WinAppLoop, TheDesktopSizeAndTheDebugSwitch) {
  m_app.MeasureDesktop();
  EXPECT_EQ(m_app.GetDesktopSize(), plat::GetScreenSize());
  EXPECT_EQ(GetScreenSize(), plat::GetScreenSize());
  m_app.GetAppVariables()->ParseLine(L"MAIN_FRAME_MIN_WID = 640");
  m_app.GetAppVariables()->ParseLine(L"MAIN_FRAME_MIN_HGT = 480");
  // The switch is found in the middle of an argument, but only in this spelling: /640debug below
  // is not accepted, and the size goes back to the real screen although both variables are still
  // defined.
  const char* args[] = {"orv", "x/640Debugy"};
  m_app.SetCommandLine(2, args);
  m_app.MeasureDesktop();
  EXPECT_EQ(m_app.GetDesktopSize(), (SIZE{640, 480}));
  const char* other[] = {"orv", "/640debug"};
  m_app.SetCommandLine(2, other);
  m_app.MeasureDesktop();
  EXPECT_EQ(m_app.GetDesktopSize(), plat::GetScreenSize());
}

// Uses no fixture, since WinAppLoop would bring an application with it. The size then falls back
// to 800 by 600 and the managers to null.
TEST(WinAppAccessors, WithoutAnApplication) {
  EXPECT_EQ(GetScreenSize(), (SIZE{800, 600}));
  EXPECT_EQ(GetResourceManager(), nullptr);
  EXPECT_EQ(GetMainFrame(), nullptr);
  EXPECT_EQ(GetSoundManager(), nullptr);
}

}  // namespace

// A window whose handler throws for WM_APP + 1 and counts WM_APP + 2.
class ThrowingWnd : public plat::CWnd {
 public:
  int m_nHandled = 0;

 protected:
  bool OnMessage(UINT msg, WPARAM, LPARAM, LRESULT* result) override {
    if (msg == WM_APP + 1) throw std::invalid_argument("icon value past the name array");
    if (msg != WM_APP + 2) return false;
    ++m_nHandled;
    *result = 0;
    return true;
  }
};

// What a handler throws is traced with the message and the window; the loop goes on with the
// next message, in the application's loop and in a modal loop alike.
TEST_F(WinAppLoop, AHandlerThatThrowsEndsOnlyItsMessage) {
  std::vector<std::wstring> errors;
  // The responder holds a reference to the local list, so it has to be removed before the test
  // returns.
  plat::SetTraceResponder([&](plat::TraceChannel channel, std::wstring_view text) {
    if (channel == plat::TraceChannel::Error) errors.emplace_back(text);
  });
  ThrowingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, plat::AfxRegisterWndClass(0), L"thrower", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  wnd.PostMessage(WM_APP + 1, 0, 0);
  wnd.PostMessage(WM_APP + 2, 0, 0);
  // Posted after the two window messages, so Run gets through both before it returns 3.
  plat::PostQuitMessage(3);
  EXPECT_EQ(m_app.Run(), 3);
  EXPECT_EQ(wnd.m_nHandled, 1);
  ASSERT_EQ(errors.size(), 1u);
  // WM_APP is 0x8000, so the throwing message WM_APP + 1 appears as 0x8001.
  EXPECT_NE(errors[0].find(L"0x8001"), std::wstring::npos) << plat::ToUtf8(errors[0]);
  EXPECT_NE(errors[0].find(L"icon value past the name array"), std::wstring::npos);

  wnd.PostMessage(WM_APP + 1, 0, 0);
  wnd.PostMessage(WM_APP + 2, 0, 0);
  // The condition turns true only when the second message is handled, so an exception that ended
  // the modal loop early would leave the count at 1.
  plat::RunModalLoop([&] { return wnd.m_nHandled == 2; });
  EXPECT_EQ(errors.size(), 2u);
  plat::SetTraceResponder({});
  wnd.DestroyWindow();
}
