// The conversation manager hosted in a window of its own, on the scripted recogniser and the
// generated movie: a run turn by turn to state 0, the indicator, the speaking timer, the hint
// text, the totals, the reset and the failures.
#include <gtest/gtest.h>

#include "ConvManagerFixture.h"

namespace {

constexpr int kStretch = 180;

class ConvSimsManagerTest : public ConvManagerBench {
 public:
  std::string Script() const override { return "result 9000 hello\nresult 8000 i am fine\n"; }
  void SetUp() override {
    ConvManagerBench::SetUp();
    // A grammar whose tags are the conversation's action strings.
    WriteFile(m_temp / "dbs" / "sims" / "Talk.bnf",
              "!grammar Talk;\n!language \"American English GI\";\n!start <Talk>;\n<Talk> {again}\n"
              ": \"hello\" {2 K3=4}\n| \"i am fine\" {0}\n| \"how are you\" {3}\n;\n");
    // State 1 greets, state 2 asks how the learner is, state 3 asks again and again.
    AddListening(1, L"Talk", 0, 2, 1, 1, {{10, L"1"}});
    AddUtterance(1, 0, kStretch, L"Hi, how are you?", L"Hello OR: Hi");
    AddListening(2, L"Talk", 0, 0, 0, 0, {{10, L"2"}});
    AddUtterance(2, kStretch, kStretch, L"Are you well?", L"I am fine");
    AddListening(3, L"Talk", 0, 0, 0, 0);
    AddUtterance(3, 0, kStretch, L"Again?", L"How are you");
  }
};

TEST_F(ConvSimsManagerTest, AScriptedRunGoesTurnByTurnToTheEnd) {
  ASSERT_EQ(Init(), S_OK);
  EXPECT_EQ(CurrentState(), -1) << "initialisation prepares no state";
  ASSERT_EQ(Command(1), S_OK);
  EXPECT_EQ(CurrentState(), 1);
  EXPECT_EQ(m_manager.GetSpeakingTimer(), nullptr);
  // The greeting plays, the learner says "hello" (state 2), then "i am fine" (the end).
  ASSERT_TRUE(Until([&] { return m_host.ends > 0; }));
  Pump();
  EXPECT_EQ(m_host.ends, 1);
  // State 1, state 2, and state 1 again as the reset prepares it.
  EXPECT_EQ(m_host.backgrounds,
            (std::vector<std::wstring>{L"ANI_CONV_BCK_1", L"ANI_CONV_BCK_2", L"ANI_CONV_BCK_1"}));
  EXPECT_EQ(m_host.playModeChecks, 2);
  EXPECT_EQ(m_screen.commands.size(), 0u);
  // The indicator over the two turns (listen, speak, the recogniser hears, wait), then the reset.
  const std::vector<int> order{1, 2, 4, 3, 1, 2, 4, 3, 0};
  EXPECT_TRUE(std::search(m_host.indicators.begin(), m_host.indicators.end(), order.begin(), order.begin() + 2) !=
              m_host.indicators.end());
  std::size_t next = 0;
  for (int kind : m_host.indicators)
    if (next < order.size() && kind == order[next]) ++next;
  EXPECT_EQ(next, order.size()) << ::testing::PrintToString(m_host.indicators);
  // The end resets: state 1 prepared again, nothing queued or playing, totals cleared.
  EXPECT_EQ(CurrentState(), 1);
  EXPECT_EQ(m_queue.WaitingCount(), 0u);
  EXPECT_FALSE(m_queue.MovieWindow()->IsPlaying());
  EXPECT_EQ(m_manager.GetAnswerCount(), 0);
  EXPECT_EQ(m_manager.GetScoreTotal(), 0u);
  EXPECT_EQ(m_manager.GetMovieName(), L"talk");
  for (HRESULT r : m_results) EXPECT_GE(r, 0);
}

TEST_F(ConvSimsManagerTest, TheHintOffersTheExpectedAnswerWithItsAlternatives) {
  ASSERT_EQ(Init(), S_OK);
  ASSERT_EQ(Command(2), S_OK);
  EXPECT_EQ(CurrentState(), 1);
  SimsSR hint{0, 0, nullptr};
  ASSERT_EQ(m_manager.HandleSR(&hint), S_OK);
  ASSERT_NE(hint.text, nullptr);
  EXPECT_EQ(std::wstring(hint.text), L"Screen character said:\n- Hi, how are you?\n\nYou might say:\n- Hello - Hi");
  EXPECT_EQ(m_manager.GetHintTranslation(), L"(fr) Hi, how are you?");
}

TEST_F(ConvSimsManagerTest, TotalsGoPastSixteenBits) {
  ASSERT_EQ(Init(), S_OK);
  ASSERT_EQ(Command(1), S_OK);
  for (int i = 0; i < 8; ++i) ASSERT_EQ(Answer(L"how are you", L"3", 9000), S_OK) << i;
  EXPECT_EQ(m_manager.GetAnswerCount(), 8);
  EXPECT_EQ(m_manager.GetScoreTotal(), 72000u);
  // A repeat command is no answer.
  ASSERT_EQ(Answer(L"repeat", L"repeat", 8000, 1), S_OK);
  EXPECT_EQ(m_manager.GetAnswerCount(), 8);
  EXPECT_EQ(CurrentState(), 3);
}

TEST_F(ConvSimsManagerTest, AFailureIsLoggedOncePerLevelAndHoldsTheQueue) {
  ASSERT_EQ(Init(), S_OK);
  ASSERT_EQ(Command(1), S_OK);
  const std::size_t before = m_trace.size();
  m_queue.ResetReady();
  EXPECT_EQ(Answer(L"hello", L"9", 9000), E_INVALIDARG);
  std::vector<std::wstring> errors;
  for (std::size_t i = before; i < m_trace.size(); ++i)
    if (const auto at = m_trace[i].find(L"ERROR: "); at != std::wstring::npos) errors.push_back(m_trace[i].substr(at));
  EXPECT_EQ(errors, (std::vector<std::wstring>{
                        L"ERROR: FindSimsData: State Not Found: 9 Code 80070057\n",
                        L"ERROR: Returned error code 80070057 from "
                        L"m_piSimsManager->FindSimsData(&stFindData,&stCurrentData) Code 80070057\n",
                        L"ERROR: Returned error code 80070057 from ChangeState(&stChangeState) Code 80070057\n",
                        L"ERROR: Returned error code 80070057 from "
                        L"m_piStateEngine->ProcessRec(&stSRCodeStruct,&stStateRes) Code 80070057\n"}));
  EXPECT_FALSE(m_queue.IsReady());
  EXPECT_EQ(CurrentState(), 1);
}

TEST_F(ConvSimsManagerTest, CallsBeforeInitialisationAndBadArgumentsAreRefused) {
  SimsSR listen{1, 0, L""};
  const SimsMedia media{0, 0};
  EXPECT_EQ(m_manager.HandleSR(&listen), SIMS_E_NOTINIT);
  EXPECT_EQ(m_manager.HandleMedia(&media), SIMS_E_NOTINIT);
  EXPECT_EQ(Command(1), SIMS_E_NOTINIT);
  EXPECT_EQ(m_manager.InitSimsManager(nullptr), E_POINTER);
  ASSERT_EQ(Init(), S_OK);
  EXPECT_EQ(Init(), S_FALSE) << "already initialised";
  EXPECT_EQ(Command(7), SIMS_E_COMMAND);
  const SimsMedia nothing{2, 0};
  EXPECT_EQ(m_manager.HandleMedia(&nothing), S_OK);
  EXPECT_EQ(m_queue.WaitingCount(), 0u);
  const SimsMedia wrong{4, 0};
  EXPECT_EQ(m_manager.HandleMedia(&wrong), SIMS_E_COMMAND);
  const SimsFindData negative{1, -1, L""};
  SimsAllData data;
  EXPECT_EQ(m_manager.FindSimsData(&negative, &data), E_INVALIDARG);
  const SimsFindData other{4, 1, L""};
  EXPECT_EQ(m_manager.FindSimsData(&other, &data), S_OK);
  EXPECT_EQ(data.State(), nullptr);
  const SimsFindData unknown{6, 1, L""};
  EXPECT_EQ(m_manager.FindSimsData(&unknown, &data), E_POINTER);
  EXPECT_EQ(m_manager.HandleSROutputInternal(nullptr), E_POINTER);
}

TEST_F(ConvSimsManagerTest, StatesWithoutTheirDataAreRefusedByType) {
  AddState(SimState(20, 0, 0));   // a listening state without utterances
  AddState(SimState(21, 9, 0));   // a branch without transitions
  AddState(SimState(22, 6, 0));   // a playback state
  AddState(SimState(23, 12, 0));  // an unknown type
  AddState(SimState(24, 8, 1));   // a fall-through needs nothing
  ASSERT_EQ(Init(), S_OK);
  struct Case {
    int state;
    HRESULT code;
  };
  for (const Case& c : {Case{20, E_INVALIDARG}, Case{21, E_INVALIDARG}, Case{22, SIMS_E_STATE},
                        Case{23, SIMS_E_STATE}, Case{24, S_OK}}) {
    const SimsFindData find{1, c.state, L""};
    SimsAllData data;
    EXPECT_EQ(m_manager.FindSimsData(&find, &data), c.code) << c.state;
  }
  EXPECT_TRUE(std::any_of(m_trace.begin(), m_trace.end(), [](const std::wstring& line) {
    return line.find(L"Not all data found for state 21, Type 9. Trans flag: 0, Utter flag: 0, Trans required") !=
           std::wstring::npos;
  }));
}

TEST_F(ConvSimsManagerTest, AnimatedObjectsAppearAtTheMovieOriginAndGo) {
  List(L"SimAOSrc").AddTail(MakeSimRecord<CDATACSimAOSRC>(kAoSrcSignature, {{3, L"1"}, {5, L"5"}, {6, L"7"}}));
  List(L"SimAOAct").AddTail(MakeSimRecord<CDATACSimAOACT>(kAoActSignature, {{3, L"1"}, {4, L"1"}, {5, L"3"}}));
  List(L"SimAOAct").AddTail(MakeSimRecord<CDATACSimAOACT>(kAoActSignature, {{3, L"2"}, {4, L"1"}, {5, L"2"}}));
  List(L"SimAOAct").AddTail(MakeSimRecord<CDATACSimAOACT>(kAoActSignature, {{3, L"3"}, {4, L"9"}, {5, L"3"}}));
  ASSERT_EQ(Init(), S_OK);
  ASSERT_EQ(Command(2), S_OK);
  ASSERT_EQ(m_manager.GetAOWindows().size(), 1u);
  const CAnimation& ao = *m_manager.GetAOWindows().at(1);
  RECT rc{};
  ao.GetWindowRect(&rc);
  POINT corner{rc.left, rc.top};
  m_screen.ScreenToClient(&corner);
  EXPECT_EQ(corner.x, 25);
  EXPECT_EQ(corner.y, 37);
  EXPECT_EQ(m_host.libraries, (std::vector<int>{0, 1}));
  // State 2 removes it; state 3's object has no source.
  ASSERT_EQ(Command(1), S_OK);
  ASSERT_EQ(Answer(L"hello", L"2", 9000), S_OK);
  EXPECT_TRUE(m_manager.GetAOWindows().empty());
  EXPECT_EQ(m_host.refreshes, 1);
  EXPECT_EQ(Answer(L"how are you", L"3", 9000), E_INVALIDARG);
}

}  // namespace
