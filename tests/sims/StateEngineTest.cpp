// The state engine against a recording manager: action strings and keys, retries, rephrases,
// interjections, branches, the silence rule, repeats, and failures, in both variants.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "FakeSimsManager.h"
#include "platform/core/TraceSink.h"
#include "sims/CStateEngine.h"

namespace {

using Calls = std::vector<std::wstring>;

// Collects the error lines (TraceError) while it lives; the Basic variant's timing checkpoints
// ("BSIMS: Pos n : ms", also TraceError) are kept apart.
class ErrorLines {
 public:
  // The responder keeps this object's address, so it must be removed before the object dies, and a
  // copy would not receive any lines. That is why the destructor resets it and copying is deleted.
  ErrorLines() {
    plat::SetTraceResponder([this](plat::TraceChannel channel, std::wstring_view line) {
      const std::lock_guard lock(m_mutex);
      if (channel == plat::TraceChannel::Error && line.starts_with(L"BSIMS: Pos ")) {
        // The prefix is 11 characters long. The rest starts with the number, and stoi stops at the
        // first character after it.
        m_positions.push_back(std::stoi(std::wstring(line.substr(11))));
        return;
      }
      (channel == plat::TraceChannel::Error ? m_errors : m_normal).emplace_back(line);
    });
  }
  ~ErrorLines() { plat::SetTraceResponder({}); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;
  std::vector<std::wstring> Errors() {
    const std::lock_guard lock(m_mutex);
    return m_errors;
  }
  std::vector<std::wstring> Normal() {
    const std::lock_guard lock(m_mutex);
    return m_normal;
  }
  std::vector<int> Positions() {
    const std::lock_guard lock(m_mutex);
    return m_positions;
  }

 private:
  std::mutex m_mutex;
  std::vector<std::wstring> m_errors;
  std::vector<int> m_positions;
  std::vector<std::wstring> m_normal;
};

// The pair for key n of a transition: fields 5 + 2 (n - 1) and 6 + 2 (n - 1).
std::unique_ptr<CDATACSimTRANS> Transition(int owner, int key, int value, int target) {
  // Key 3, for example, has its value in field 9 and its target in field 10; key 10 uses fields 23
  // and 24, the last of the record.
  return MakeSimRecord<CDATACSimTRANS>(kTransSignature,
                                       {{3, N(owner)}, {5 + 2 * (key - 1), N(value)}, {6 + 2 * (key - 1), N(target)}});
}

class StateEngineTest : public ::testing::TestWithParam<SimsVariant> {
 protected:
  void SetUp() override {
    // Several tests call SetUp again for each row of a table, so the manager is emptied first.
    // Otherwise the records would pile up and calls from the row before would remain.
    m_manager = FakeSimsManager();
    auto& s = m_manager.states;
    // Listening state 1: three retries, keys 2 := 7 and bit 3 of key 9 on entry.
    s.push_back(SimState(1, 0, 30, {{5, L"3"}, {6, L"20"}, {7, L"21"}, {15, L"7"}, {22, L"3"}, {24, L"1"}}));
    s.push_back(SimState(5, 3, 12, {{24, L"5"}}));
    // No retries and no next state: one silence here is enough to end the simulation.
    s.push_back(SimState(12, 0, 0, {{5, L"0"}, {6, L"20"}, {7, L"21"}}));
    s.push_back(SimState(13, 0, 0));
    s.push_back(SimState(14, 0, 0));
    s.push_back(SimState(20, 1, 0));
    s.push_back(SimState(21, 2, 0));
    s.push_back(SimState(22, 10, 0));
    // Field 16 would set key 3 to 9. It is there to show that a state of type 4 leaves the keys
    // alone.
    s.push_back(SimState(30, 4, 31, {{16, L"9"}}));
    s.push_back(SimState(31, 9, 40));
    s.push_back(SimState(40, 5, 0));
    // States 60 and 61 name each other as next and neither waits for a movie or an answer, which
    // makes an endless cycle for the pass limit to break.
    s.push_back(SimState(60, 8, 61));
    s.push_back(SimState(61, 4, 60));
    s.push_back(SimState(70, 11, 0));
    auto& t = m_manager.transitions;
    // This transition belongs to another state but comes first, and its condition holds as soon as
    // state 1 has set key 2 to 7. An engine that ignores the owner would take it and go to 50.
    t.push_back(Transition(99, 2, 7, 50));
    t.push_back(Transition(31, 3, 4, 12));
    t.push_back(Transition(31, 9, 2, 13));
    t.push_back(Transition(31, 10, 30, 14));
    ASSERT_EQ(CreateStateEngine(&m_engine, &m_manager, GetParam()), S_OK);
  }

  bool Basic() const { return GetParam() == SimsVariant::Basic; }

  HRESULT Start() {
    const SimsInitEngine init{1};
    return m_engine->InitStateEngine(&init, 0, 0);
  }
  static SimsSRCode Answer(const std::wstring& result, const std::wstring& action, int code = 0, int score = 0) {
    SimsSRCode answer;
    answer.code = code;
    answer.score = static_cast<std::uint16_t>(score);
    SimsSRCode::SetText(answer.Result, result);
    SimsSRCode::SetText(answer.Action, action);
    return answer;
  }
  HRESULT Process(const SimsSRCode& answer, SimsStateRes* verdict = nullptr) {
    SimsStateRes local;
    // ProcessRec refuses a null verdict, so a local one is passed when the caller doesn't want it.
    return m_engine->ProcessRec(&answer, verdict ? verdict : &local);
  }
  HRESULT Change(int state, int command) {
    const SimsChangeState change{state, command};
    return m_engine->ChangeState(&change);
  }
  std::array<int, 10> Keys() {
    SimsEngineData data;
    // The first argument selects what is filled in: 0 the loop counter, 1 the current state and
    // the pending change, 2 the keys. Other fields are not to be relied on after a call.
    EXPECT_EQ(m_engine->GetCurrentData(2, &data), S_OK);
    EXPECT_EQ(data.keyCount, 10);
    std::array<int, 10> keys{};
    for (int i = 0; i < 10; ++i) keys[static_cast<std::size_t>(i)] = data.keys[i];
    return keys;
  }
  int Current() {
    SimsEngineData data;
    EXPECT_EQ(m_engine->GetCurrentData(1, &data), S_OK);
    return data.currentState ? simrec::StateId(*data.currentState) : -1;
  }
  int Loops() {
    SimsEngineData data;
    EXPECT_EQ(m_engine->GetCurrentData(0, &data), S_OK);
    return *data.loopCounter;
  }

  FakeSimsManager m_manager;
  std::unique_ptr<StateEngine> m_engine;
};

INSTANTIATE_TEST_SUITE_P(Variants, StateEngineTest, ::testing::Values(SimsVariant::Basic, SimsVariant::Conversation),
                         [](const auto& info) { return info.param == SimsVariant::Basic ? "Basic" : "Conversation"; });

TEST_P(StateEngineTest, StartEntersStateOneAndSetsItsKeys) {
  EXPECT_EQ(Start(), S_OK);
  EXPECT_EQ(m_manager.TakeCalls(), (Calls{L"init 1", L"media 0"}));
  EXPECT_EQ(Current(), 1);
  const auto keys = Keys();
  EXPECT_EQ(keys[1], 7);
  // Key 9 is a bit mask: the record's 3 sets bit 3, which gives 8.
  EXPECT_EQ(keys[8], 1 << 3);
}

// The action's number is the target and each K item sets a key. The variants differ in two ways:
// Basic accepts a small k and keeps a minus sign before the target, while the conversation engine
// skips both.
TEST_P(StateEngineTest, ActionStringsGiveTargetAndKeys) {
  struct Case {
    const wchar_t* action;
    int basicTarget, convTarget;
    // key number (1-based) and value expected after the answer, per variant; key 9 starts at 8.
    std::vector<std::pair<int, int>> basicKeys, convKeys;
  };
  // In the first row, k9=2 adds bit 2 to the 8 from entry, giving 12 in Basic and 8 in the other.
  // "K3=" without digits stores -1, and "K5" without a sign leaves 0. K11 is out of range and is
  // passed over without harming its neighbours or K3 after it. K9=-1 sets bit 31. Text before the
  // number is skipped, and no number at all gives target 0.
  const Case cases[] = {
      {L"12 K3=4 k9=2", 12, 12, {{3, 4}, {9, 8 | 4}}, {{3, 4}, {9, 8}}},
      {L"-5 K2=1 k3=4", -5, 5, {{2, 1}, {3, 4}}, {{2, 1}, {3, 0}}},
      {L"12 K3=", 12, 12, {{3, -1}}, {{3, -1}}},
      {L"7 K11=5 K3=2", 7, 7, {{3, 2}, {1, 0}, {10, 0}}, {{3, 2}, {1, 0}, {10, 0}}},
      {L"7 K9=-1", 7, 7, {{9, static_cast<int>(0x80000008u)}}, {{9, static_cast<int>(0x80000008u)}}},
      {L"Go to 13 K4=6 K5", 13, 13, {{4, 6}, {5, 0}}, {{4, 6}, {5, 0}}},
      {L"abc", 0, 0, {{2, 7}}, {{2, 7}}},
  };
  for (const Case& c : cases) {
    // Keys survive from one answer to the next, so each row needs a new engine.
    SetUp();
    ASSERT_EQ(Start(), S_OK);
    const SimsSRCode answer = Answer(L"hello", c.action, 0, 4321);
    SimsStateRes verdict;
    EXPECT_EQ(m_engine->GetNextState(&answer, &verdict), S_OK) << c.action;
    EXPECT_EQ(verdict.nextState, Basic() ? c.basicTarget : c.convTarget) << c.action;
    EXPECT_EQ(verdict.score, 4321) << c.action;
    const auto keys = Keys();
    for (const auto& [key, value] : Basic() ? c.basicKeys : c.convKeys)
      EXPECT_EQ(keys[static_cast<std::size_t>(key - 1)], value) << c.action << " key " << key;
  }
}

TEST_P(StateEngineTest, AnActionWithoutANumberEndsTheSimulation) {
  ASSERT_EQ(Start(), S_OK);
  m_manager.TakeCalls();
  // A target of 0 means stop. The manager is not called, so no state is prepared and no movie is
  // started.
  EXPECT_EQ(Process(Answer(L"hello", L"abc")), SIMS_S_STOP);
  EXPECT_TRUE(m_manager.TakeCalls().empty());
}

// State 1 allows three retries. The even loops play the wrong-response state 21, the odd one
// repeats the question, and the fourth miss leaves the state. The loop counter must survive the
// trip through state 21, or the walk would never get past its first step.
TEST_P(StateEngineTest, NoMatchWalksWrongResponseRephraseWrongResponseThenFallsThrough) {
  ASSERT_EQ(Start(), S_OK);
  m_manager.TakeCalls();
  const SimsSRCode miss = Answer(L"###", L"");
  // Loop 0: the wrong-response interjection (type 2) plays, then state 1 listens at once.
  SimsStateRes verdict;
  EXPECT_EQ(Process(miss, &verdict), S_OK);
  EXPECT_EQ(verdict.nextState, 21);
  EXPECT_EQ(m_manager.TakeCalls(), (Calls{L"init 21", L"media 0"}));
  EXPECT_EQ(m_engine->SegmentDone(SIMNTF_MOVIEFINISHED, 0), S_OK);
  EXPECT_EQ(m_manager.TakeCalls(), (Calls{L"init 1", L"listen 1"}));
  EXPECT_EQ(Loops(), 1);
  // Loop 1: the state asks again (its movie again, not prepared anew).
  EXPECT_EQ(Process(miss, &verdict), S_OK);
  EXPECT_EQ(verdict.nextState, 1);
  EXPECT_EQ(m_manager.TakeCalls(), (Calls{L"media 0"}));
  EXPECT_EQ(Loops(), 2);
  EXPECT_EQ(m_engine->SegmentDone(SIMNTF_MOVIEFINISHED, 0), S_OK);
  EXPECT_EQ(m_manager.TakeCalls(), (Calls{L"listen 1"}));
  // Loop 2: wrong response again.
  EXPECT_EQ(Process(miss, &verdict), S_OK);
  EXPECT_EQ(verdict.nextState, 21);
  EXPECT_EQ(m_engine->SegmentDone(SIMNTF_MOVIEFINISHED, 0), S_OK);
  EXPECT_EQ(Loops(), 3);
  m_manager.TakeCalls();
  // Loop 3 of 3: falls through 30 (type 4, keys not set) to the branch 31; no transition
  // holds with key 10 above 30, so it falls through to the stopping state 40.
  const SimsSRCode age = Answer(L"x", L"1 K10=31");
  EXPECT_EQ(m_engine->GetNextState(&age, &verdict), S_OK);
  EXPECT_EQ(Process(miss, &verdict), SIMS_S_STOP);
  // The verdict names the first state of the chain, not the last: states 30, 31 and 40 are all
  // passed within this one call, and the return value reports the stop.
  EXPECT_EQ(verdict.nextState, 30);
  EXPECT_EQ(m_manager.TakeCalls(), (Calls{L"init 30", L"init 31", L"init 40", L"media 3"}));
  EXPECT_EQ(Loops(), 0);
  EXPECT_EQ(Keys()[2], 0) << "a type 4 state sets no keys";
}

TEST_P(StateEngineTest, SilenceGoesToTheNoResponseStateAndHashesWithoutActionAreNoMatch) {
  struct Case {
    const wchar_t* result;
    int next;
  };
  // An empty result and the literal "Repeat. " both count as silence and lead to state 20. Hashes
  // mean that something was heard but not matched, which leads to 21.
  for (const Case& c : {Case{L"", 20}, Case{L"Repeat. ", 20}, Case{L"###", 21}}) {
    SetUp();
    ASSERT_EQ(Start(), S_OK);
    SimsStateRes verdict;
    const SimsSRCode answer = Answer(c.result, L"");
    // SIMS_S_LOOP tells the caller that this is a retry and not a new state. It is a success code
    // of its own, so a comparison with S_OK would miss it.
    EXPECT_EQ(m_engine->GetNextState(&answer, &verdict), SIMS_S_LOOP) << c.result;
    EXPECT_EQ(verdict.nextState, c.next) << c.result;
    EXPECT_EQ(verdict.score, 0);
  }
}

TEST_P(StateEngineTest, SilenceWithoutRetriesFallsThroughAtOnce) {
  ASSERT_EQ(Start(), S_OK);
  ASSERT_EQ(Process(Answer(L"fine", L"12")), S_OK);
  SimsStateRes verdict;
  EXPECT_EQ(Process(Answer(L"", L""), &verdict), SIMS_S_STOP);
  // State 12 has 0 retries, so the answer skips the no-response state 20 and takes the next state,
  // which is 0 and therefore stops.
  EXPECT_EQ(verdict.nextState, 0);
}

TEST_P(StateEngineTest, NoResponseInterjectionReturnsAsANewState) {
  ASSERT_EQ(Start(), S_OK);
  ASSERT_EQ(Process(Answer(L"", L"")), S_OK);
  EXPECT_EQ(Loops(), 1);
  m_manager.TakeCalls();
  EXPECT_EQ(m_engine->SegmentDone(SIMNTF_MOVIEFINISHED, 0), S_OK);
  // Type 1 returns with command 2: the loop counter restarts and state 1 plays its movie.
  EXPECT_EQ(m_manager.TakeCalls(), (Calls{L"init 1", L"media 0"}));
  EXPECT_EQ(Loops(), 0);
}

// State 22 has no next state in its record, yet the engine goes back to state 1: an interjection
// returns to the state it interrupted. As with type 2, the return listens without replaying the
// movie.
TEST_P(StateEngineTest, TypeTenThenListenAtOnce) {
  ASSERT_EQ(Start(), S_OK);
  ASSERT_EQ(Process(Answer(L"ok", L"22")), S_OK);
  m_manager.TakeCalls();
  EXPECT_EQ(m_engine->SegmentDone(SIMNTF_MOVIEFINISHED, 0), S_OK);
  EXPECT_EQ(m_manager.TakeCalls(), (Calls{L"init 1", L"listen 1"}));
}

TEST_P(StateEngineTest, RepeatCommandRepeatsWithoutSettingKeys) {
  ASSERT_EQ(Start(), S_OK);
  // Key 2 is moved from its entry value 7 to 5 first. If the repeat ran the state's entry again,
  // it would be 7 at the end.
  const SimsSRCode keys = Answer(L"x", L"1 K2=5");
  SimsStateRes verdict;
  ASSERT_EQ(m_engine->GetNextState(&keys, &verdict), S_OK);
  m_manager.TakeCalls();
  // Code 1 marks a command result, and the texts are not needed. No "init" call follows, since the
  // state is already prepared, and the score is -1 because no answer was judged.
  EXPECT_EQ(Process(Answer(L"", L"", 1), &verdict), S_OK);
  EXPECT_EQ(verdict.nextState, 1);
  EXPECT_EQ(verdict.score, -1);
  // The Basic engine listens again at once; the conversation engine replays the movie.
  EXPECT_EQ(m_manager.TakeCalls(), Basic() ? Calls{L"listen 1"} : Calls{L"media 0"});
  EXPECT_EQ(Keys()[1], 5);
}

TEST_P(StateEngineTest, BranchTestsOnlyItsOwnTransitionsInOrder) {
  struct Case {
    const wchar_t* keys;
    int reached;
  };
  // Key 10 is 31 in the rows where its own condition, at most 30, must not hold; without that,
  // state 14 would be reached whenever the others failed. The leading 0 is an unused target, since
  // GetNextState alone doesn't move the engine.
  const Case cases[] = {
      {L"0 K3=4 K10=31", 12},          // key 3 equals
      {L"0 K3=5 K9=2 K10=31", 13},     // bit 2 of key 9
      {L"0 K3=5 K10=30", 14},          // key 10 at most 30
      {L"0 K3=5 K10=31", 40},          // nothing holds: falls through to the stop
      {L"0 K2=7 K10=31", 40},          // the other state's transition is never tested
  };
  for (const Case& c : cases) {
    SetUp();
    ASSERT_EQ(Start(), S_OK);
    const SimsSRCode keys = Answer(L"x", c.keys);
    SimsStateRes verdict;
    ASSERT_EQ(m_engine->GetNextState(&keys, &verdict), S_OK);
    // The branch is resolved inside ChangeState, so the state reached is already current on
    // return. State 40 becomes current as well, although the result is a stop.
    EXPECT_EQ(Change(31, SIMCS_NEWSTATE), c.reached == 40 ? SIMS_S_STOP : S_OK) << c.keys;
    EXPECT_EQ(Current(), c.reached) << c.keys;
  }
}

TEST_P(StateEngineTest, PlayingStateMovesOnAfterItsMovie) {
  ASSERT_EQ(Start(), S_OK);
  ASSERT_EQ(Process(Answer(L"x", L"5")), S_OK);
  m_manager.TakeCalls();
  EXPECT_EQ(m_engine->SegmentDone(SIMNTF_MOVIEFINISHED, 0), S_OK);
  // State 5 is of type 3, which does not listen: the end of its movie leads straight to its next
  // state, 12, whose own movie starts.
  EXPECT_EQ(m_manager.TakeCalls(), (Calls{L"init 12", L"media 0"}));
}

TEST_P(StateEngineTest, SoundEndAndPlaybackFollowTheVariant) {
  ASSERT_EQ(Start(), S_OK);
  m_manager.TakeCalls();
  EXPECT_EQ(m_engine->SegmentDone(SIMNTF_SOUNDFINISHED, 1), S_OK);
  // Basic: a sound end listens; conversation: every call is a movie end, and there is no playback.
  EXPECT_EQ(m_manager.TakeCalls(), Calls{L"listen 1"});
  // The second argument asks for playback. Basic then starts medium 2 in place of listening, and
  // the conversation engine ignores it and listens.
  EXPECT_EQ(m_engine->SegmentDone(SIMNTF_MOVIEFINISHED, 1), S_OK);
  EXPECT_EQ(m_manager.TakeCalls(), Basic() ? Calls{L"media 2"} : Calls{L"listen 1"});
}

TEST_P(StateEngineTest, FallThroughCycleEndsAfterAThousandPasses) {
  ErrorLines lines;
  ASSERT_EQ(Start(), S_OK);
  // Start has already counted passes, so the counter is cleared to measure this change alone.
  m_manager.debugPasses = 0;
  EXPECT_EQ(Change(60, SIMCS_NEWSTATE), SIMS_E_STATE);
  EXPECT_EQ(m_manager.debugPasses, CStateEngine::kMaxPasses);
  // The states alternate, so an even number of passes leads from 60 back to 60, which is the state
  // the message names.
  EXPECT_EQ(lines.Errors(), (std::vector<std::wstring>{L"ChangeState: too many passes at state 60 Code 80040201\n"}));
}

TEST_P(StateEngineTest, MissingStateIsLoggedOncePerLevelWithTheFirstCode) {
  ASSERT_EQ(Start(), S_OK);
  // Collection begins after Start, so that the start's own checkpoints don't mix with the
  // positions compared below.
  ErrorLines lines;
  EXPECT_EQ(Process(Answer(L"x", L"77")), E_INVALIDARG);
  // The innermost failure is logged first, then each caller adds a line as it hands the code up.
  // E_INVALIDARG from the lookup must reach the top unchanged.
  EXPECT_EQ(lines.Errors(),
            (std::vector<std::wstring>{
                L"FindSimsData: State Not Found: 77 Code 80070057\n",
                L"Returned error code 80070057 from m_piSimsManager->FindSimsData(&stFindData,&stCurrentData) Code "
                L"80070057\n",
                L"Returned error code 80070057 from ChangeState(&stChangeState) Code 80070057\n"}));
  // The Basic variant times the change from its entry to its leaving, also when it fails.
  const std::vector<int> timed = Basic() ? std::vector<int>{40, 41} : std::vector<int>{};
  EXPECT_EQ(lines.Positions(), timed);
  std::size_t errorLines = 0;
  // Every error is also written to the normal channel with an "ERROR: " mark, so the three lines
  // are counted there again.
  for (const auto& line : lines.Normal()) errorLines += line.find(L"ERROR: ") != std::wstring::npos;
  EXPECT_EQ(errorLines, 3u);
  EXPECT_EQ(Current(), 1) << "the current state stays";
  SimsEngineData data;
  EXPECT_EQ(m_engine->GetCurrentData(1, &data), S_OK);
  // The pending change is cleared even on failure; a leftover 77 would be taken for a change still
  // to be made.
  EXPECT_EQ(data.changeState->m_nState, 0);
}

TEST_P(StateEngineTest, BadArgumentsAreRefused) {
  ErrorLines lines;
  struct Case {
    HRESULT got, expected;
    const wchar_t* text;
  };
  const SimsSRCode wrongCode = Answer(L"", L"", 2);
  SimsStateRes verdict;
  SimsEngineData data;
  const SimsInitEngine badInit{2};
  // The calls run in order as the braces are filled, so message i belongs to row i. No start comes
  // before them: SegmentDone needs the current state to be still null, and must stay ahead of the
  // change to state 70.
  const Case cases[] = {
      {m_engine->GetNextState(&wrongCode, &verdict), E_INVALIDARG, L"GetNextState: wrong SR Code Code 80070057\n"},
      {m_engine->GetNextState(nullptr, &verdict), E_POINTER, L"GetNextState: NULL pointer(s) passed Code 80004003\n"},
      {m_engine->ProcessRec(&wrongCode, nullptr), E_POINTER, L"ProcessRec: NULL pointer for Result passed Code 80004003\n"},
      {m_engine->ChangeState(nullptr), E_POINTER, L"ChangeState: NULL pointer passed Code 80004003\n"},
      {m_engine->GetCurrentData(0, nullptr), E_POINTER, L"GetCurrentData: NULL pointer passed Code 80004003\n"},
      {m_engine->GetCurrentData(3, &data), E_INVALIDARG, L"GetCurrentData: Wrong data Code 80070057\n"},
      {m_engine->InitStateEngine(&badInit, 0, 0), E_INVALIDARG, L"InitStateEngine: Wrong command Code 80070057\n"},
      {m_engine->SegmentDone(SIMNTF_MOVIEFINISHED, 0), E_POINTER, L"SegmentDone: NULL pointer for current state Code 80004003\n"},
      {Change(70, SIMCS_NEWSTATE), SIMS_E_STATE, L"ExecuteCurrentState - unknown state 11 Code 80040201\n"},
  };
  const auto errors = lines.Errors();
  // The count is asserted before the loop, because the loop indexes the table by the number of
  // messages.
  ASSERT_EQ(errors.size(), std::size(cases));
  for (std::size_t i = 0; i < errors.size(); ++i) {
    EXPECT_EQ(cases[i].got, cases[i].expected) << i;
    EXPECT_EQ(errors[i], cases[i].text) << i;
  }
}

TEST(CreateStateEngine, WithoutManagerLeavesTheOutPointerNull) {
  FakeSimsManager manager;
  std::unique_ptr<StateEngine> engine;
  // The pointer is filled by a successful call first. Its being null afterwards then proves that
  // the failing call cleared it and did not merely leave it alone.
  ASSERT_EQ(CreateStateEngine(&engine, &manager, SimsVariant::Basic), S_OK);
  EXPECT_EQ(CreateStateEngine(&engine, nullptr, SimsVariant::Conversation), E_FAIL);
  EXPECT_EQ(engine, nullptr);
  // A missing out pointer is a different error from a missing manager, as there is nowhere to
  // store even a null.
  EXPECT_EQ(CreateStateEngine(nullptr, &manager, SimsVariant::Basic), E_POINTER);
}

// Converting to wstring reads up to the terminating zero, so a length of 255 also shows that the
// cut text is properly terminated.
TEST(SimsSRCode, TextsAreCutTo255) {
  SimsSRCode answer;
  SimsSRCode::SetText(answer.Result, std::wstring(300, L'a'));
  SimsSRCode::SetText(answer.Action, std::wstring(300, L'7'));
  EXPECT_EQ(std::wstring(answer.Result).size(), 255u);
  EXPECT_EQ(std::wstring(answer.Action).size(), 255u);
}

}  // namespace
