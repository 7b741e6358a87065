// The debug panel of a Basic simulation, driven by injected clicks while the simulation stands
// still: a script of steps runs from messages the screen receives inside the panel's wait, each
// step when the window it expects is the active one.
#include "sims/CSimsDebugPanel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "BasicFakes.h"
#include "PanelScript.h"
#include "SimsTestRecords.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "platform/controls/ButtonControlTypes.h"
#include "platform/controls/Dialog.h"
#include "platform/controls/ResourceSource.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/Text.h"
#include "platform/window/CWinThread.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"
#include "sims/CBasicSimsManager.h"
#include "sims/SimRecordFields.h"
#include "sims/SimsDebugDialogs.h"

namespace {

using panelscript::PanelScreen;

// Runs a small simulation of three states under the debug panel and checks what the panel shows,
// what its dialogs write back and when the engine stops. A test first queues steps in
// m_screen.script, then calls Start, which initialises the manager, arms the screen and sends the
// start command. That call stays inside the panel's wait while the steps run, so each script has
// to end by clicking Step. What can be seen only during the wait is copied to locals by the steps
// and checked after Start returns.
constexpr int kSim = 511;

std::wstring ItemText(HWND dialog, int id) { return plat::GetWindowTextW(plat::GetDlgItem(dialog, id)); }
void SetItemText(HWND dialog, int id, const std::wstring& text) {
  plat::SetWindowTextW(plat::GetDlgItem(dialog, id), text.c_str());
}

// Holds the simulation's records, its manager and the scripted screen. State 1 leads back to
// itself when there is no response, and states 2 and 3 lead to state 3; a wrong response keeps
// each state where it is. The debug switch is on unless a test turns it off before Start.
class SimsDebugPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    std::ifstream in(std::string(ORV_SOURCE_DIR) + "/src/app/resources/orv.rsrc", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::wstring error;
    ASSERT_TRUE(plat::LoadResourceSource(plat::FromUtf8(text), &error)) << plat::ToUtf8(error);
    ASSERT_TRUE(m_screen.CreateEx(0, plat::AfxRegisterWndClass(0), L"screen", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                                  nullptr, nullptr));
    m_thread.m_pMainWnd = &m_screen;
    m_screen.manager = &m_manager;
    m_host.info = &m_info;
    m_host.window = &m_screen;
    m_manager.m_bSimsDebug = true;
    AddListening(1, 1, {L"Hello"});
    AddListening(2, 3, {L"Yes"});
    AddListening(3, 3, {L"Goodbye"});
  }
  void TearDown() override {
    m_manager.ShutDown();
    m_screen.manager = nullptr;
    m_screen.DestroyWindow();
    plat::RunUntilIdle();
  }

  OwningRecordList& List(const wchar_t* name) { return *m_info.GetChapterDataManager().GetObjectList(name); }
  // Adds a state and the utterance that belongs to it, tied by the same id in the state's field 24
  // and the utterance's field 3. The segment start is 100 times the id, so state 2 starts at 200.
  // A shorter braced list leaves the other answers empty, and only the first is written, to field
  // 22.
  void AddListening(int id, int noResponse, const std::wstring (&answers)[6]) {
    SimFields more{{1, N(kSim)}, {5, L"2"}, {6, N(noResponse)}, {7, N(id)}, {11, L"1"}, {12, L"Ctx"},
                   {24, N(id)}, {25, L"talk"}};
    List(L"State").AddTail(SimState(id, 0, 0, more));
    SimFields u{{1, N(kSim)}, {3, N(id)}, {5, N(100 * id)}, {6, L"180"}, {11, L"Line " + N(id)},
                {22, answers[0]}};
    List(L"Utter").AddTail(MakeSimRecord<CDATACSimUTTER>(kUtterSignature, u));
  }
  // Returns the first utterance of the group, still owned by the list, or null if there is none.
  // The cast skips records of other types.
  CDATACSimUTTER* Utterance(int id) {
    for (const auto& record : List(L"Utter").Records())
      if (auto* u = dynamic_cast<CDATACSimUTTER*>(record.get()); u && simrec::UtterGroup(*u) == id) return u;
    return nullptr;
  }
  HRESULT Start() {
    const SimsInitManager init{};
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_GE(m_manager.InitSimsManager(&init), 0);
    m_screen.Arm();
    const int start = 1;
    return m_manager.HandleCommand(&start);
  }
  // Gives -1 as long as the engine has no current state, which is how a test sees that the first
  // pass has not been prepared yet.
  int State() const {
    const CDATACSimSTATE* s = m_manager.GetCurrentData().State();
    return s ? simrec::StateId(*s) : -1;
  }
  // The movie ends, the learner answers "Yes"-state's way: on to state 2.
  HRESULT AnswerToState2() {
    // Reports to the manager in the order of a real turn: movie started, movie done, recogniser
    // started, result. The screen is armed again before the result because handling it can stop in
    // the panel once more.
    m_manager.OnStartMovie();
    m_manager.MovieSegmentDone(std::make_unique<SimsMovieDone>());
    m_manager.OnStartSR();
    auto output = std::make_unique<SimsSROutput>();
    output->result = std::make_unique<SimsSRResult>(SimsSRResult{L"Hello", L"2", 9000});
    m_screen.Arm();
    return m_manager.HandleSROutputInternal(std::move(output));
  }
  HWND Panel() const { return m_manager.GetDebugPanel() ? m_manager.GetDebugPanel()->m_hWnd : nullptr; }
  static void Click(HWND dialog, int id) { PanelScreen::ClickItem(dialog, id); }
  static void StepOn(HWND panel) { Click(panel, CSimsDebugPanel::kStep); }

  plat::CWinThread m_thread;
  PanelScreen m_screen;
  InfoManager m_info;
  basictest::BasicHost m_host;
  basictest::FakeBasicQueue m_queue;
  // Built from references to m_host and m_queue, so it has to stay below them.
  CBasicSimsManager m_manager{m_host, m_queue};
};

TEST_F(SimsDebugPanelTest, TheSimulationStopsBeforeEachPassUntilStep) {
  std::wstring activeTitle;
  bool stepEnabled = false;
  bool mainEnabled = true;
  m_screen.script.push_back({0, [&](HWND panel) {
                               activeTitle = plat::GetWindowTextW(panel);
                               // Read during the wait because both states are reversed afterwards:
                               // Step is disabled and the main window enabled again once the
                               // simulation goes on.
                               stepEnabled = plat::IsWindowEnabled(plat::GetDlgItem(panel, CSimsDebugPanel::kStep));
                               mainEnabled = plat::IsWindowEnabled(m_screen.m_hWnd);
                               EXPECT_EQ(State(), -1) << "stopped before state 1 was prepared";
                               ASSERT_FALSE(m_queue.paused.empty());
                               EXPECT_EQ(m_queue.paused.back(), 1) << "the queue pauses while the author looks";
                               StepOn(panel);
                             }});
  ASSERT_EQ(Start(), S_OK);
  EXPECT_EQ(m_screen.stops, 1);
  EXPECT_EQ(m_screen.unplanned, 0);
  EXPECT_EQ(activeTitle, L"Basic SimsDebug Panel - Active");
  EXPECT_TRUE(stepEnabled);
  EXPECT_FALSE(mainEnabled) << "the main window is disabled during the wait";
  EXPECT_TRUE(plat::IsWindowEnabled(m_screen.m_hWnd));
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(m_queue.paused.back(), 0);
  EXPECT_EQ(plat::GetWindowTextW(Panel()), L"Basic SimsDebug Panel");
  EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(Panel(), CSimsDebugPanel::kStep)));
  // The answer's state change has one pass: one more stop.
  AnswerToState2();
  EXPECT_EQ(m_screen.stops, 2);
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(m_manager.GetDebugMode(), 2);
}

TEST_F(SimsDebugPanelTest, RunDoesNotStopAndAResetReturnsToStepMode) {
  std::wstring label;
  // Switches from step mode (2) to run mode (1), but the stop already in progress still has to be
  // ended with the button, now labelled "Run".
  m_screen.script.push_back({0, [&](HWND panel) { Click(panel, CSimsDebugPanel::kStepExecute); }});
  m_screen.script.push_back({0, [&](HWND panel) {
                               label = ItemText(panel, CSimsDebugPanel::kStep);
                               EXPECT_EQ(m_manager.GetDebugMode(), 1);
                               StepOn(panel);
                             }});
  ASSERT_EQ(Start(), S_OK);
  EXPECT_EQ(label, L"Run");
  EXPECT_EQ(m_screen.stops, 2);
  AnswerToState2();
  // Both scripted steps were counted during Start; the count staying at 2 through another state
  // change shows that the panel was passed without a wait.
  EXPECT_EQ(m_screen.stops, 2) << "Run does not stop";
  EXPECT_EQ(State(), 2);
  EXPECT_FALSE(ItemText(Panel(), CSimsDebugPanel::kLog).empty()) << "the engine's lines reach the log";
  // Command 2 resets the simulation, which also brings back mode 2, the ticked box and an empty
  // log.
  const int reset = 2;
  ASSERT_EQ(m_manager.HandleCommand(&reset), S_OK);
  EXPECT_EQ(m_manager.GetDebugMode(), 2);
  EXPECT_EQ(ItemText(Panel(), CSimsDebugPanel::kStep), L"Step");
  EXPECT_EQ(plat::SendMessageW(plat::GetDlgItem(Panel(), CSimsDebugPanel::kStepExecute), plat::BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(ItemText(Panel(), CSimsDebugPanel::kLog), L"");
}

TEST_F(SimsDebugPanelTest, KeysShowAsUnsignedAndOkWritesThemBack) {
  std::wstring first;
  m_screen.script.push_back({0, [&](HWND panel) {
                               SimsEngineData data;
                               m_manager.GetStateEngine()->GetCurrentData(2, &data);
                               // data is a local, yet the dialog shows this value, so keys refers
                               // to the engine's own storage and writing here changes the running
                               // simulation.
                               data.keys[0] = -1;
                               Click(panel, CSimsDebugPanel::kKeys);
                             }});
  m_screen.script.push_back({286, [&](HWND dialog) {
                               first = ItemText(dialog, 1581);
                               SetItemText(dialog, 1582, L"4294967294");
                               // The control ids do not run on with the key index: 1581 and 1582
                               // are keys 0 and 1, but 1594 is key 9, not 1590.
                               SetItemText(dialog, 1594, L"7");
                               Click(dialog, IDOK);
                             }});
  m_screen.script.push_back({0, [&](HWND panel) { StepOn(panel); }});
  ASSERT_EQ(Start(), S_OK);
  EXPECT_EQ(first, L"4294967295");
  SimsEngineData data;
  m_manager.GetStateEngine()->GetCurrentData(2, &data);
  // The 32 bits are kept and only the sign is read differently: 4294967294 is 2^32 - 2, which
  // comes back as -2.
  EXPECT_EQ(data.keys[1], -2);
  EXPECT_EQ(data.keys[9], 7);
  EXPECT_EQ(m_screen.unplanned, 0);
}

TEST_F(SimsDebugPanelTest, TheStateDialogRefusesAValueBeyondTheRangeAndChangesNothing) {
  // Has to exist before the refused OK, so that the message box is recorded and can be checked.
  plat::MessageBoxRecorder boxes;
  std::wstring current, type, next;
  m_screen.script.push_back({0, [&](HWND panel) { Click(panel, CSimsDebugPanel::kState); }});
  m_screen.script.push_back({287, [&](HWND dialog) {
                               current = ItemText(dialog, CSimsDebugStateDlg::kCurrent);
                               next = ItemText(dialog, CSimsDebugStateDlg::kNext);
                               type = ItemText(dialog, CSimsDebugStateDlg::kNextType);
                               // A valid value next to an invalid one: 3 must not be taken over
                               // when the loop count, one above the limit of 10000, is refused.
                               SetItemText(dialog, CSimsDebugStateDlg::kNext, L"3");
                               SetItemText(dialog, CSimsDebugStateDlg::kLoop, L"10001");
                               Click(dialog, IDOK);
                             }});
  // The refused OK leaves the dialog open, so the next step finds 287 active again and has to
  // cancel it before the panel can be reached.
  m_screen.script.push_back({287, [&](HWND dialog) { Click(dialog, IDCANCEL); }});
  m_screen.script.push_back({0, [&](HWND panel) { StepOn(panel); }});
  ASSERT_EQ(Start(), S_OK);
  EXPECT_EQ(next, L"1") << "the pending change goes to state 1";
  EXPECT_EQ(type, L"NORMAL");
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, L"Please enter an integer between 0 and 10000.");
  EXPECT_EQ(State(), 1) << "the refused OK left the next state alone";
  SimsEngineData data;
  m_manager.GetStateEngine()->GetCurrentData(1, &data);
  EXPECT_EQ(*data.loopCounter, 0);
  EXPECT_EQ(m_screen.unplanned, 0);
}

TEST_F(SimsDebugPanelTest, TheStateDialogRedirectsTheChange) {
  m_screen.script.push_back({0, [&](HWND panel) { Click(panel, CSimsDebugPanel::kState); }});
  m_screen.script.push_back({287, [&](HWND dialog) {
                               // Replaces the pending change to state 1 before the pass is made,
                               // so the simulation enters state 3 without having been in state 1.
                               SetItemText(dialog, CSimsDebugStateDlg::kNext, L"3");
                               Click(dialog, IDOK);
                             }});
  m_screen.script.push_back({0, [&](HWND panel) { StepOn(panel); }});
  ASSERT_EQ(Start(), S_OK);
  EXPECT_EQ(State(), 3);
}

TEST_F(SimsDebugPanelTest, AVideoOkKeepsWholeFramesOnly) {
  // Times are in 1/600 s and a frame is 20 units, so 37510 is 1875.5 frames. The dialog shows 1875
  // frames as text, and OK writes back 1875 * 20 = 37500 though nothing was edited.
  simrec::SetSegmentStart(*Utterance(1), 37510);
  std::wstring shown;
  m_screen.script.push_back({0, [&](HWND panel) { Click(panel, CSimsDebugPanel::kVideo); }});
  m_screen.script.push_back({283, [&](HWND dialog) {
                               shown = ItemText(dialog, CSimsDebugVideoDlg::kStart);
                               Click(dialog, IDOK);
                             }});
  m_screen.script.push_back({0, [&](HWND panel) { StepOn(panel); }});
  ASSERT_EQ(Start(), S_OK);
  EXPECT_EQ(shown, L"01-02-15");  // 62.5167 s: 1 minute, 2 seconds, frame 15
  EXPECT_EQ(simrec::SegmentStart(*Utterance(1)), 37500);
  EXPECT_EQ(m_screen.unplanned, 0);
}

TEST_F(SimsDebugPanelTest, WithoutTheSwitchThereIsNoPanel) {
  // Without the panel there is no wait, so no script is needed: Start runs straight into state 1
  // and the debug mode stays 0.
  m_manager.m_bSimsDebug = false;
  ASSERT_EQ(Start(), S_OK);
  EXPECT_EQ(m_manager.GetDebugPanel(), nullptr);
  EXPECT_EQ(m_manager.GetDebugMode(), 0);
  EXPECT_EQ(m_screen.stops, 0);
  EXPECT_EQ(State(), 1);
}

}  // namespace
