// The Basic simulation manager in a window of its own, driven turn by turn as its queue would
// drive it: matching and recording answers, unusable answers, prompts and the hint, the answer
// timer on the message clock, playback of a remembered run with its recordings and clicked
// answers' sounds, and the list's bad positions.
#include "sims/CBasicSimsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "BasicFakes.h"
#include "SimsTestRecords.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "platform/core/PathMap.h"
#include "platform/sound/MessageBeep.h"
#include "platform/window/CWinThread.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"
#include "sims/SimRecordFields.h"

namespace {

using basictest::BasicHost;
using basictest::FakeBasicQueue;
using basictest::Request;
namespace fs = std::filesystem;
// Each test fills the State and Utter lists in memory, initialises the manager over a fake queue
// and host, and then reports the queue's events by hand. In a spoken turn the movie starts and
// ends, listening starts, and a result is handed in; the manager matches it, records the turn and
// moves to the next state. The tests read the outcome from the current state, the state list, the
// queue's requests and the host's counters. Records have to be in the lists before the manager is
// initialised, and time passes for the timers only when a test moves the clock.
constexpr int kSim = 511;  // simulation 1

// The screen: its WM_TIMER goes to the manager.
class BasicScreen : public plat::CWnd {
 public:
  CBasicSimsManager* manager = nullptr;

 protected:
  // A timer message is consumed here while a manager is attached. With none attached it goes to
  // the base class like other messages, which is why TearDown can clear the pointer before it
  // destroys the window.
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_TIMER && manager) {
      manager->OnTimerMsg(wParam);
      return 0;
    }
    return plat::CWnd::WindowProc(msg, wParam, lParam);
  }
};

class BasicManager : public testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    // The clock function captures the fixture, so TearDown has to replace it before the fixture is
    // destroyed.
    plat::SetMessageClock([this] { return m_clock; });
    ASSERT_TRUE(m_screen.CreateEx(0, plat::AfxRegisterWndClass(0), L"screen", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    m_thread.m_pMainWnd = &m_screen;
    m_screen.manager = &m_manager;
    m_host.info = &m_info;
    m_host.window = &m_screen;
    fs::create_directories(m_folder);
  }
  // The manager shuts down while its window still exists, and the messages left by destroying the
  // window are run before the clock is taken away. The error code keeps a failed folder removal
  // from throwing.
  void TearDown() override {
    m_manager.ShutDown();
    m_screen.manager = nullptr;
    m_screen.DestroyWindow();
    plat::RunUntilIdle();
    plat::SetMessageClock({});
    std::error_code ec;
    fs::remove_all(m_folder, ec);
  }

  OwningRecordList& List(const wchar_t* name) { return *m_info.GetChapterDataManager().GetObjectList(name); }
  // A listening state of simulation 1 whose utterance group is its id, label = id.
  void AddListening(int id, int noResponse, int maxLoops, const std::wstring (&answers)[6], int duration = 180,
                    const std::wstring& keys = L"") {
    // Field 24 is the label and field 7 the utterance group; both get the id, so state 2 can be
    // reached by number or by label 2.
    SimFields more{{1, N(kSim)}, {5, N(maxLoops)}, {6, N(noResponse)}, {7, N(id)}, {11, L"1"}, {12, L"Ctx"},
                   {24, N(id)}, {25, L"talk"}};
    List(L"State").AddTail(SimState(id, 0, 0, more));
    // The six answer strings go to fields 22 to 26 and then 13. A shorter braced list leaves the
    // rest empty. Field 5 is 100 times the id, so the lines differ: 100, 200, 300.
    SimFields u{{1, N(kSim)}, {3, N(id)}, {5, N(100 * id)}, {6, N(duration)}, {11, L"Line " + N(id)},
                {16, L"Ligne " + N(id)}, {22, answers[0]}, {23, answers[1]}, {24, answers[2]},
                {25, answers[3]}, {26, answers[4]}, {13, answers[5]}, {9, keys}};
    List(L"Utter").AddTail(MakeSimRecord<CDATACSimUTTER>(kUtterSignature, u));
  }
  // The three-state run: 1 asks, 2 falls to 3 on silence, 3 ends.
  void ThreeStates() {
    AddListening(1, 1, 2, {L"Hello\\nI'm fine (thanks)"});
    AddListening(2, 3, 2, {L"Yes\\nNo"});
    AddListening(3, 3, 2, {L"Goodbye"});
  }
  // Initialises over the records added so far, resets the state list and gives command 1, the
  // start. A failed ASSERT leaves this helper but not the test that called it.
  void Start() {
    const SimsInitManager init{};
    ASSERT_GE(m_manager.InitSimsManager(&init), 0);
    m_manager.StateList().Restart();
    const int start = 1;
    ASSERT_EQ(m_manager.HandleCommand(&start), S_OK);
  }
  int State() const {
    const CDATACSimSTATE* s = m_manager.GetCurrentData().State();
    return s ? simrec::StateId(*s) : -1;
  }
  // The movie ends and listening starts.
  void Listen() {
    // The order is that of a real turn. A state whose stretch has length 0 needs just OnStartSR,
    // because its listening has already been asked for.
    m_manager.OnStartMovie();
    ASSERT_GE(m_manager.MovieSegmentDone(std::make_unique<SimsMovieDone>()), 0);
    m_manager.OnStartSR();
  }
  // With both text and action empty the result stays null, which is how silence is handed in. The
  // score is cut to 16 bits, so one answer can carry at most 65,535. Source 1 is used for a spoken
  // command.
  HRESULT Answer(const std::wstring& text, const std::wstring& action, int score, int source = 0) {
    auto output = std::make_unique<SimsSROutput>();
    output->source = source;
    if (!text.empty() || !action.empty())
      output->result = std::make_unique<SimsSRResult>(SimsSRResult{text, action, static_cast<std::uint16_t>(score)});
    return m_manager.HandleSROutputInternal(std::move(output));
  }
  // The recording pass mode would have written for turn i.
  void Touch(int i) { std::ofstream(m_folder / HostName(i)) << "RIFF"; }
  bool Exists(int i) const { return fs::exists(m_folder / HostName(i)); }
  // Pads the number with spaces to three places: 1 gives "sim  1.wav" and 12 gives "sim 12.wav".
  // The number may have at most three digits, because the padding length is unsigned and would
  // wrap.
  static std::string HostName(int i) {
    std::string n = std::to_string(i);
    return "sim" + std::string(3 - n.size(), ' ') + n + ".wav";
  }
  // Moving the clock alone fires nothing; a timer that has come due is delivered when the messages
  // are run.
  void Jump(DWORD ms) {
    m_clock += ms;
    plat::RunUntilIdle();
  }
  const Request& Last() const { return m_queue.requests.back(); }
  // A spoken run: "I'm fine" (state 2), "maybe" (silence, to 3), "goodbye" (the end).
  void RecordRun() {
    ThreeStates();
    Start();
    // The file has to exist before the answer is handed in, because the manager then decides
    // whether the turn's recording stays.
    Touch(1);
    Listen();
    EXPECT_EQ(Answer(L"i'm fine", L"2", 9000), S_OK);
    ASSERT_EQ(State(), 2);
    Touch(2);
    Listen();
    // The text is checked against the offered answers first. "maybe" is neither "Yes" nor "No", so
    // its action "1" is not followed and the turn counts as silence, which leads from state 2 to
    // 3.
    Answer(L"maybe", L"1", 7000);
    ASSERT_EQ(State(), 3);
    Touch(3);
    Listen();
    // Action "0" ends the run instead of naming a state.
    Answer(L"Goodbye", L"0", 8000);
    ASSERT_EQ(m_host.ends, 1);
  }

  DWORD m_clock = 1000;
  fs::path m_folder = fs::temp_directory_path() / ("orv-basic-" + std::to_string(getpid()));
  plat::CWinThread m_thread;
  BasicScreen m_screen;
  InfoManager m_info;
  BasicHost m_host;
  FakeBasicQueue m_queue;
  // Declared last because its initialiser uses the host, the queue and the folder. Members are
  // destroyed in reverse order, so the manager also goes before them.
  CBasicSimsManager m_manager{m_host, m_queue, plat::ToWindowsPath(m_folder.string())};
};

TEST_F(BasicManager, ARunRecordsEveryTurnAndItsDecision) {
  RecordRun();
  const SimsStateList& list = m_manager.StateList();
  // Entry 0 belongs to the start and the three turns follow, so turn i is entry i.
  ASSERT_EQ(list.EntryCount(), 4);
  EXPECT_STREQ(list.EntryAt(1).code.Action, L"2");
  EXPECT_EQ(list.EntryAt(1).answerIndex, 1) << "I'm fine (thanks) matched after reduction";
  EXPECT_EQ(list.EntryAt(1).answerMode, 900);
  EXPECT_EQ(list.EntryAt(1).texts[0], L"Line 2") << "the line that followed the turn";
  EXPECT_STREQ(list.EntryAt(2).code.Action, L"J3") << "an unusable answer that moved the conversation";
  EXPECT_EQ(list.EntryAt(2).answerCount, 1);
  // An entry holds the totals from before its own answer: at turn 2 that is turn 1's 9,000 over
  // one answer.
  EXPECT_EQ(list.EntryAt(2).score, 9000);
  EXPECT_STREQ(list.EntryAt(3).code.Action, L"0");
  EXPECT_TRUE(Exists(1));
  EXPECT_FALSE(Exists(2)) << "the unusable answer's recording goes";
  EXPECT_TRUE(Exists(3));
  // The listening requests carried each turn's recording and no wave-file flag.
  std::vector<std::wstring> paths;
  for (const Request& r : m_queue.requests)
    if (r.kind == L"listen") {
      paths.push_back(r.extra);
      EXPECT_EQ(r.a, 0);
      EXPECT_EQ(r.name, L"Ctx");
    }
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0], list.RecordingPathAt(1));
  EXPECT_EQ(paths[2], list.RecordingPathAt(3));
  EXPECT_EQ(m_queue.requests.front().name, L"E51talk");
}

TEST_F(BasicManager, ARememberedRunPlaysBackWithTheSameDecisions) {
  RecordRun();
  SimsStateList& list = m_manager.StateList();
  // Position 1 is the first turn, since entry 0 is the start.
  list.m_iPlayBack = 1;
  list.m_sPosition = 1;
  // Cleared so that the final loop sees the playback's requests alone; the recorded run did ask
  // for listening.
  m_queue.requests.clear();
  const int restart = 0;
  ASSERT_EQ(m_manager.HandleCommand(&restart), S_OK);
  ASSERT_EQ(State(), 1);
  // Turn 1: its recording plays, then the remembered decision.
  m_manager.OnStartMovie();
  m_manager.MovieSegmentDone(std::make_unique<SimsMovieDone>());
  // In playback the end of the movie asks for the turn's recording where a live run would ask for
  // listening. The remembered decision is held as the pending substitute until that sound is
  // reported done.
  ASSERT_EQ(Last().kind, L"sound");
  EXPECT_EQ(Last().name, list.RecordingPathAt(1));
  EXPECT_EQ(Last().a, kSoundFromFile);
  EXPECT_EQ(Last().b, kReplayedAnswer);
  EXPECT_TRUE(m_manager.HasPendingSubstitute());
  ASSERT_EQ(m_manager.SoundSegmentDone(std::make_unique<SimsSoundDone>(SimsSoundDone{kReplayedAnswer, 0, {}})), S_OK);
  EXPECT_FALSE(m_manager.HasPendingSubstitute());
  EXPECT_EQ(m_manager.GetAnswerTimer(), 0u) << "no answer timer in playback";
  ASSERT_EQ(State(), 2);
  // Turn 2 lost its recording: it completes at once and replays "J3".
  m_manager.OnStartMovie();
  // RecordRun's unusable second answer had its file deleted, so no sound is waited for and this
  // one call already applies "J3".
  m_manager.MovieSegmentDone(std::make_unique<SimsMovieDone>());
  ASSERT_EQ(State(), 3);
  // Turn 3's recording plays and ends the run; nothing listened on the way.
  m_manager.MovieSegmentDone(std::make_unique<SimsMovieDone>());
  ASSERT_EQ(Last().kind, L"sound");
  EXPECT_EQ(Last().name, list.RecordingPathAt(3));
  m_manager.SoundSegmentDone(std::make_unique<SimsSoundDone>(SimsSoundDone{kReplayedAnswer, 0, {}}));
  // One end comes from the recorded run and one from its playback.
  EXPECT_EQ(m_host.ends, 2);
  for (const Request& r : m_queue.requests) EXPECT_NE(r.kind, L"listen");
  EXPECT_EQ(list.GetPlayBackMode(), 0);
  EXPECT_EQ(list.EntryCount(), 4) << "playback adds nothing";
}

TEST_F(BasicManager, AClickedAnswerReplaysItsResponseSound) {
  ThreeStates();
  Start();
  // Set before the movie ends, because that is when the manager chooses between listening and
  // waiting for a click.
  m_manager.m_iAnswerMode = CBasicSimsManager::kAnswerClicked;
  m_manager.OnStartMovie();
  m_manager.MovieSegmentDone(std::make_unique<SimsMovieDone>());
  EXPECT_EQ(Last().kind, L"movie") << "a clicked answer waits for the click";
  EXPECT_EQ(m_manager.GetDisplayPhase(), 2);
  EXPECT_EQ(m_host.labels[1], L"I'm fine (thanks)");
  SimsSRCode click;
  SimsSRCode::SetText(click.Action, L"2");
  click.score = 5000;
  std::int32_t index = 0;
  // The click is recorded before the jump, while state 1 is still current. Mode 901 marks a
  // clicked answer, where a spoken one has 900, and index 0 is "Hello".
  m_manager.StateList().Record(nullptr, click, 901, index, 0, 0);
  EXPECT_EQ(m_manager.JumpToState(click), S_OK);
  ASSERT_EQ(State(), 2);
  SimsStateList& list = m_manager.StateList();
  list.m_iPlayBack = 1;
  list.m_sPosition = 1;
  const int restart = 0;
  m_manager.HandleCommand(&restart);
  m_manager.MovieSegmentDone(std::make_unique<SimsMovieDone>());
  ASSERT_EQ(Last().kind, L"sound");
  // A clicked answer has no recording, so playback uses the sound resource of the answer. The last
  // part of the name is the index plus one: index 0 gives 01.
  EXPECT_EQ(Last().name, L"SND_BSIM_EBSIM_01_001_01");
  EXPECT_EQ(Last().a, kSoundFromResource);
  m_manager.SoundSegmentDone(std::make_unique<SimsSoundDone>(SimsSoundDone{kReplayedAnswer, 0, {}}));
  EXPECT_EQ(State(), 2);
}

TEST_F(BasicManager, NoSpeechWithinFiveSecondsPrompts802) {
  ThreeStates();
  Start();
  Listen();
  ASSERT_NE(m_manager.GetAnswerTimer(), 0u);
  // 4,990 ms is still inside the five seconds. The next 20 make it 5,010, and the timer fires once
  // and is gone.
  Jump(4990);
  EXPECT_EQ(m_manager.GetPrompt(), CBasicSimsManager::kPromptNormal);
  Jump(20);
  EXPECT_EQ(m_manager.GetPrompt(), CBasicSimsManager::kPromptNoSpeech);
  EXPECT_EQ(m_manager.GetAnswerTimer(), 0u);
  EXPECT_EQ(Last().kind, L"listen") << "the recognition goes on";
  // Heard speech keeps the prompt.
  Answer(L"", L"", 0);
  Listen();
  m_manager.OnRecogniserState(4);
  Jump(5010);
  EXPECT_EQ(m_manager.GetPrompt(), CBasicSimsManager::kPromptNormal);
}

TEST_F(BasicManager, UnusableAnswersBeepPromptAndShowTheHint) {
  ThreeStates();
  Start();
  // The beep counter is not reset between tests, so the checks use the difference from this value.
  const int beepsBefore = plat::MessageBeepCalls();
  Listen();
  m_manager.OnRecogniserState(4);
  // Action "2" names a real state, but the text is not among the offered answers. The turn is
  // treated as silence and its 9,000 is not added to the score.
  Answer(L"something else", L"2", 9000);
  EXPECT_EQ(m_manager.GetPrompt(), CBasicSimsManager::kPromptUnusable);
  EXPECT_EQ(plat::MessageBeepCalls() - beepsBefore, 1);
  EXPECT_EQ(m_host.hints, 0);
  EXPECT_EQ(State(), 1) << "the engine saw silence";
  Listen();
  // The second failed try brings the hint. No further beep follows, because this time nothing was
  // said.
  Answer(L"", L"", 0);  // silent second try
  EXPECT_EQ(m_host.hints, 1);
  EXPECT_EQ(plat::MessageBeepCalls() - beepsBefore, 1);
  EXPECT_EQ(m_manager.GetAnswerCount(), 2) << "silent turns count with score 0";
  EXPECT_EQ(m_manager.GetScore(), 0);
}

TEST_F(BasicManager, ACommandCountsNothingAndAZeroStretchCompletesAtOnce) {
  AddListening(1, 1, 2, {L"Hello"}, 0);
  Start();
  ASSERT_FALSE(m_queue.requests.empty());
  EXPECT_EQ(Last().kind, L"listen") << "no movie for a stretch of duration 0";
  // No movie was requested, so the turn begins directly with the start of listening.
  m_manager.OnStartSR();
  Answer(L"repeat", L"repeat", 9000, 1);
  EXPECT_EQ(m_manager.GetAnswerCount(), 0);
  EXPECT_EQ(m_manager.GetScore(), 0);
}

TEST_F(BasicManager, StatesThatMoveOnThroughStretchesOfLengthZeroStopAfterAThousandPasses) {
  // States 1 and 2 play a stretch of length 0 and move on to each other: every stretch ends at
  // once, inside the change that asked for it, so nothing waits and the run never stops.
  for (int id : {1, 2}) {
    SimFields more{{1, N(kSim)}, {24, N(id)}, {25, L"talk"}};
    // The next state is 3 - id: 1 leads to 2 and 2 leads to 1.
    List(L"State").AddTail(SimState(id, 3, 3 - id, more));
    SimFields u{{1, N(kSim)}, {3, N(id)}, {5, N(0)}, {6, N(0)}, {11, L"Line " + N(id)}};
    List(L"Utter").AddTail(MakeSimRecord<CDATACSimUTTER>(kUtterSignature, u));
  }
  const SimsInitManager init{};
  ASSERT_GE(m_manager.InitSimsManager(&init), 0);
  m_manager.StateList().Restart();
  const int start = 1;
  // The whole chain of changes runs inside this call, so the start itself returns the error.
  EXPECT_EQ(m_manager.HandleCommand(&start), SIMS_E_STATE);
  EXPECT_TRUE(m_queue.requests.empty()) << "no movie was asked for";
}

TEST_F(BasicManager, TheScoreGoesPastSixteenBitsInTheManagerAndTheRun) {
  AddListening(1, 1, 2, {L"Hello"});
  Start();
  // Nine matched answers of 9,000 that keep the conversation at state 1.
  for (int i = 0; i < 9; ++i) {
    Listen();
    // Matching ignores case, so "hello" fits "Hello", and action "1" returns to the same state for
    // the next round.
    ASSERT_EQ(Answer(L"hello", L"1", 9000), S_OK) << i;
  }
  EXPECT_EQ(m_manager.GetAnswerCount(), 9);
  // 9 times 9,000 is 81,000, above the 65,535 that 16 bits can hold. The 72,000 stored in the last
  // entry is above it too, so both the manager's total and the list's field are tested.
  EXPECT_EQ(m_manager.GetScore(), 81000u);
  const SimsStateList& list = m_manager.StateList();
  ASSERT_EQ(list.EntryCount(), 10);
  EXPECT_EQ(list.EntryAt(9).score, 72000u) << "the totals before the ninth answer was counted";
  EXPECT_EQ(list.EntryAt(9).answerCount, 8);
}

TEST_F(BasicManager, FindsStatesOfItsSimulationByIdOrLabel) {
  ThreeStates();
  // This state carries the same label 9 but belongs to simulation 512, so a search that ignored
  // the simulation could return state 7 instead of 8.
  SimFields other{{1, N(kSim + 1)}, {24, L"9"}};
  List(L"State").AddTail(SimState(7, 3, 0, other));
  SimFields labelled{{1, N(kSim)}, {24, L"9"}, {25, L"talk"}};
  List(L"State").AddTail(SimState(8, 3, 0, labelled));
  const SimsInitManager init{};
  ASSERT_GE(m_manager.InitSimsManager(&init), 0);
  SimsAllData data;
  // A negative number searches by label: -9 means label 9, while a positive number is the state's
  // id.
  const SimsFindData byLabel{1, -9, L""};
  ASSERT_EQ(m_manager.FindSimsData(&byLabel, &data), S_OK);
  EXPECT_EQ(simrec::StateId(*data.State()), 8);
  const SimsFindData foreign{1, 7, L""};
  EXPECT_EQ(m_manager.FindSimsData(&foreign, &data), E_INVALIDARG) << "another simulation's state";
  const SimsFindData two{1, 2, L""};
  ASSERT_EQ(m_manager.FindSimsData(&two, &data), S_OK);
  EXPECT_EQ(data.utterances.size(), 1u);
}

TEST_F(BasicManager, APlaybackPositionOutsideTheListIsAnInvalidArgument) {
  ThreeStates();
  Start();
  SimsStateList& list = m_manager.StateList();
  list.m_iPlayBack = 1;
  // No turn has been answered yet, so position 5 lies beyond the entries in the list.
  list.m_sPosition = 5;
  const SimsMedia replay{2, 0};
  EXPECT_EQ(m_manager.HandleMedia(&replay), E_INVALIDARG);
  // This request does not use the playback position, so it succeeds although the position is still
  // out of range.
  const SimsMedia nothing{3, 0};
  EXPECT_EQ(m_manager.HandleMedia(&nothing), S_OK);
}

TEST_F(BasicManager, RestartThroughJumpToState) {
  ThreeStates();
  Start();
  Listen();
  Answer(L"Hello", L"2", 9000);
  ASSERT_EQ(State(), 2);
  SimsSRCode restart;
  SimsSRCode::SetText(restart.Action, L"restart");
  // The word "restart" in place of a state number goes back to the first state and clears the
  // totals, so the answer counted just before is gone.
  EXPECT_EQ(m_manager.JumpToState(restart), S_OK);
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(m_host.runState, 701);
  EXPECT_EQ(m_manager.GetAnswerCount(), 0);
}

// A click on an offered answer: its sound plays with the number of a replayed answer, and its
// end hands the answer text with the key list's jump to the engine as the learner's answer.
TEST_F(BasicManager, AClickedAnswerPlaysItsSoundThenJumpsByItsKey) {
  // The key list has one entry per offered answer, parted by commas. Spaces and a leading j are
  // ignored, and the number becomes a jump to a label: "3, j2" gives J-3 for answer 0 and J-2 for
  // answer 1.
  AddListening(1, 1, 2, {L"Hello\\nI'm fine (thanks)"}, 180, L"3, j2");
  AddListening(2, 3, 2, {L"Yes\\nNo"});
  AddListening(3, 3, 2, {L"Goodbye"});
  Start();
  m_manager.m_iAnswerMode = CBasicSimsManager::kAnswerClicked;
  Listen();
  EXPECT_EQ(m_manager.ClickedAnswerKey(0), L"J-3");
  EXPECT_EQ(m_manager.ClickedAnswerKey(1), L"J-2");
  EXPECT_EQ(m_manager.ClickedAnswerKey(2), L"") << "two answers offered";
  // Two answers are offered, so index 2 is refused before any sound is requested, and the pending
  // count stays 0.
  EXPECT_EQ(m_manager.PlayClickedAnswer(2, L"J-2"), E_INVALIDARG);
  EXPECT_EQ(m_manager.m_iPendingSounds, 0);
  ASSERT_EQ(m_manager.PlayClickedAnswer(1, L"J-2"), S_OK);
  ASSERT_EQ(Last().kind, L"sound");
  EXPECT_EQ(Last().name, L"SND_BSIM_EBSIM_01_001_02");
  EXPECT_EQ(Last().a, kSoundFromResource);
  EXPECT_EQ(Last().b, kReplayedAnswer);
  EXPECT_EQ(m_manager.m_iPendingSounds, 1);
  EXPECT_EQ(State(), 1) << "nothing moves before the sound ends";
  // The end of the sound has to carry the number it was requested with. It releases the held
  // answer, which is then recorded and followed like a spoken one.
  ASSERT_EQ(m_manager.SoundSegmentDone(std::make_unique<SimsSoundDone>(SimsSoundDone{kReplayedAnswer, 0, {}})), S_OK);
  EXPECT_EQ(m_manager.m_iPendingSounds, 0);
  EXPECT_FALSE(m_manager.HasPendingSubstitute());
  ASSERT_EQ(State(), 2) << "J-2 is the state labelled 2";
  const SimsStateList& list = m_manager.StateList();
  ASSERT_EQ(list.EntryCount(), 2);
  EXPECT_STREQ(list.EntryAt(1).code.Action, L"J-2");
  EXPECT_EQ(list.EntryAt(1).answerMode, 901);
  EXPECT_EQ(list.EntryAt(1).answerIndex, 1);
  // A clicked answer has no recognition score, so the manager counts it with 8,000.
  EXPECT_EQ(m_manager.GetScore(), 8000u);
  // Hint and translation already belong to the state jumped to: they are fields 11 and 16 of state
  // 2's line.
  EXPECT_EQ(m_manager.GetHintText(), L"Line 2");
  EXPECT_EQ(m_manager.GetTranslation(), L"Ligne 2");
  EXPECT_EQ(m_manager.ClickedAnswerKey(0), L"") << "state 2 has no key list";
}

// Ending the listening segment: the engine listens again from the same state; before the
// engine exists it is an error code, nothing thrown.
TEST_F(BasicManager, EndingTheListeningSegmentListensAgain) {
  EXPECT_EQ(m_manager.EndListening(), SIMS_E_NOTINIT);
  ThreeStates();
  Start();
  Listen();
  auto listens = [this] {
    int n = 0;
    // The comparison adds 1 for a listening request and 0 for others.
    for (const Request& r : m_queue.requests) n += r.kind == L"listen";
    return n;
  };
  ASSERT_EQ(listens(), 1);
  // No result is handed in here, yet a second listening request follows, because silence in state
  // 1 leads back to state 1.
  EXPECT_EQ(m_manager.EndListening(), S_OK);
  EXPECT_EQ(listens(), 2);
  EXPECT_EQ(State(), 1);
}

}  // namespace
