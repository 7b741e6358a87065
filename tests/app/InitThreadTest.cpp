// The initialisation thread with a scripted recogniser: phase 1 on the thread, phase 2 and the
// waits on the test's (UI) thread.
#include <atomic>
#include <chrono>
#include <thread>

#include "AppTestSupport.h"
#include "platform/core/StringTable.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {

class InitThreadTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    apptest::DefineCourse(m_app);
    plat::RegisterString(61268, L"Errors during initialization");
    plat::RegisterString(61269, L"Couldn't complete initialization!");
    plat::RegisterString(61270, L"Can not initialize Speech Server");
  }
  void TearDown() override {
    m_app.DeleteInitThread();
    ShellTest::TearDown();
  }
  // Waits (bounded) for the thread's end event.
  bool Completed() { return m_app.InitEvent(2).Lock(5000) != 0; }
  std::vector<std::wstring> BoxTexts() const {
    std::vector<std::wstring> texts;
    for (const auto& request : m_boxes.Requests()) texts.push_back(request.text);
    return texts;
  }
  apptest::ScriptedApp m_app;
};

TEST_F(InitThreadTest, DatabaseThatOpensOnTheThirdAttempt) {
  m_app.ScriptSpeech({2, 2, 10, 0});
  m_app.StartInitThread();
  ASSERT_TRUE(Completed());
  for (int attempt = 1; attempt <= 3; ++attempt)
    EXPECT_EQ(m_trace.Count(L"attempt " + std::to_wstring(attempt) + L", result"), 1) << attempt;
  EXPECT_EQ(m_trace.Count(L"attempt 4"), 0);
  EXPECT_TRUE(m_app.InitEvent(1).Lock(0));
  EXPECT_EQ(m_trace.Count(L"ORVInitThread: SR init completed"), 1);
  // The first screen that needs speech completes phase 2 on this thread.
  m_app.VerifyInitialized(2);
  EXPECT_EQ(m_app.SpeechCalls(), 4);
  EXPECT_FALSE(m_app.InitThreadRunning());
  EXPECT_EQ(m_trace.Count(L"DeleteInitThread: Thread dead..."), 1);
  EXPECT_TRUE(m_boxes.Requests().empty());
}

TEST_F(InitThreadTest, FivePhaseOneFailuresAreFinal) {
  m_app.ScriptSpeech({3});
  m_app.StartInitThread();
  ASSERT_TRUE(Completed());
  EXPECT_EQ(m_trace.Count(L"Trying to init SR..."), 5);
  EXPECT_FALSE(m_app.InitEvent(1).Lock(0));
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Can not initialize Speech Server"});
  // Nothing more is tried: the wait for speech ready runs out and the answer is "not ready".
  EXPECT_EQ(m_app.InitAdditional(1), 1);
  EXPECT_EQ(m_app.SpeechCalls(), 5);
}

TEST_F(InitThreadTest, SecondPhaseThatOnlyMakesItsWindowStopsAfterTwoCalls) {
  m_app.ScriptSpeech({10});
  m_app.StartInitThread();
  ASSERT_TRUE(Completed());
  m_app.VerifyInitialized(2);
  EXPECT_EQ(m_app.SpeechCalls(), 3);  // one on the thread, two on this one
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Can not initialize Speech Server"});
  EXPECT_EQ(m_app.InitAdditional(1), 1);
  EXPECT_EQ(m_app.SpeechCalls(), 3);
}

TEST_F(InitThreadTest, StopAskedBeforeTheThreadRunsEndsItAtOnce) {
  m_app.ScriptSpeech({0});
  m_app.InitEvent(2).SetEvent();
  m_app.StartInitThread();
  m_app.DeleteInitThread();
  EXPECT_EQ(m_trace.Count(L"ORVInitThreadFunc: Got Die event"), 1);
  EXPECT_EQ(m_app.SpeechCalls(), 0);
}

TEST_F(InitThreadTest, ThreadThatNeverCompletesClosesTheMainWindow) {
  CORVApp::s_dwInitWaitMs = 50;
  plat::CWnd window;
  ASSERT_TRUE(window.CreateEx(0, plat::AfxRegisterWndClass(0), L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  m_app.m_pMainWnd = &window;
  m_app.VerifyInitialized(2);
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Couldn't complete initialization!"});
  EXPECT_EQ(m_trace.Count(L"VerifyInitialized: Initialization failed, posting Quit message"), 1);
  plat::MSG msg;
  EXPECT_TRUE(plat::PeekMessageW(&msg, window.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  m_app.m_pMainWnd = nullptr;
  window.DestroyWindow();
}

// Phase 1 that holds on until the test lets it go (at most 5 s), as the recogniser does while it
// loads its model, and then fails, so that only a stop ends the attempts.
class SlowSpeechApp : public apptest::ScriptedApp {
 public:
  std::shared_ptr<plat::CEvent> m_release = std::make_shared<plat::CEvent>(FALSE, TRUE);
  std::atomic<int> m_calls{0};
  std::atomic<bool> m_returned{false};

 protected:
  bool CreateSpeechServerObject() override { return true; }
  int InitializeSpeechServer(const std::wstring&, const std::wstring&, int) override {
    ++m_calls;
    m_release->Lock(5000);
    m_returned = true;
    return 3;
  }
};

TEST_F(InitThreadTest, ShutdownLeavesARecogniserStillStartingAndItStopsAfterItsAttempt) {
  SlowSpeechApp app;
  app.StartInitThread();
  for (int i = 0; i < 500 && app.m_calls == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(app.m_calls, 1);
  // Shutdown waits its bound, not for the attempt: the thread is left running.
  app.ReleaseServices();
  EXPECT_TRUE(app.InitThreadAbandoned());
  EXPECT_FALSE(app.m_returned);
  EXPECT_EQ(m_trace.Count(L"DeleteInitThread: the init thread did not end in time"), 1);
  // Once the attempt returns, the asked stop ends the thread: no further attempt, no box. Its last
  // line is traced after everything it does with the application.
  app.m_release->SetEvent();
  for (int i = 0; i < 500 && m_trace.Count(L"ORVInitThread: Complete, setting event") == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(m_trace.Count(L"ORVInitThread: Complete, setting event"), 1);
  EXPECT_EQ(app.m_calls, 1);
  EXPECT_EQ(m_trace.Count(L"ORVInitThreadFunc: Got Die event"), 1);
  EXPECT_TRUE(m_boxes.Requests().empty());
}

TEST_F(InitThreadTest, OtherIndexesOnlyTrace) {
  m_app.VerifyInitialized(7);
  EXPECT_EQ(m_trace.Count(L"VerifyInitialized: Initialization state Complete"), 1);
  EXPECT_TRUE(m_boxes.Requests().empty());
}

}  // namespace
