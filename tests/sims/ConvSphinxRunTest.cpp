// A whole conversation on PocketSphinx with the course's model: the learner's recorded answers
// fed to the recogniser's own acquisition, one per turn.
#include <gtest/gtest.h>

#include "ConvManagerFixture.h"

namespace {

constexpr int kStretch = 180;

class ConvSphinxRun : public ConvManagerBench {
 public:
  bool Scripted() const override { return false; }
  void SetUp() override {
    ConvManagerBench::SetUp();
    WriteFile(m_temp / "dbs" / "sims" / "Talk.bnf",
              "!grammar Talk;\n!language \"American English GI\";\n!start <Talk>;\n<Talk> {again}\n"
              ": \"hello\" {6 K3=4}\n| \"how are you\" {1}\n| \"i am fine\" {1}\n| \"see you later\" {0}\n;\n");
    WriteFile(m_temp / "dbs" / "sims" / "Bye.bnf",
              "!grammar Bye;\n!language \"American English GI\";\n!start <Bye>;\n<Bye> {again}\n"
              ": \"i am fine\" {0}\n;\n");
    // 1 asks; 4 (no answer) and 5 (a wrong answer) are interjections; 6 branches on key 3 to 2,
    // which hears "i am fine" and ends.
    AddListening(1, L"Talk", 0, 3, 4, 5);
    AddUtterance(1, 0, kStretch, L"Hi, how are you?", L"Hello");
    AddState(SimState(4, 1, 0, {{25, L"talk"}}));
    AddUtterance(4, 600, kStretch, L"Say something!", L"");
    AddState(SimState(5, 2, 0, {{25, L"talk"}}));
    AddUtterance(5, 1200, kStretch, L"Sorry?", L"");
    AddState(SimState(6, 9, 3));
    List(L"Trans").AddTail(MakeSimRecord<CDATACSimTRANS>(kTransSignature, {{3, L"6"}, {9, L"4"}, {10, L"2"}}));
    AddListening(2, L"Bye", 0, 0, 0, 0);
    AddUtterance(2, 1800, kStretch, L"Are you well?", L"I am fine");
  }

  // Waits until the manager listens, feeds the answer and waits until it was handled.
  void Turn(const std::string& path) {
    ASSERT_TRUE(Until([&] { return m_manager.GetSpeakingTimer() != nullptr; }, 20000)) << path;
    const std::size_t before = m_heard.size();
    if (path.empty()) {
      Jump(SimsQueue::kRecognitionTimeoutMs);
    } else {
      Feed(4000);
    }
    ASSERT_TRUE(Until([&] { return m_heard.size() > before; }, 30000)) << path;
  }
};

TEST_F(ConvSphinxRun, AConversationTurnByTurnToTheEnd) {
  const std::string speech = kSpeechData + "/";
  const std::string turns[] = {
      speech + "en-us-out-purple-elephants-dance-slowly.wav",  // wrong: interjection 5, then listen
      speech + "en-us-out-purple-elephants-dance-slowly.wav",  // wrong again: state 1 rephrases
      "",                                                      // silence: interjection 4, state 1 again
      std::string(ORV_SIM_FIXTURES) + "/en-us-repeat.wav",     // repeat: state 1 plays again
      speech + "en-us-in-hello.wav",                           // branch 6 on key 3 to state 2
      speech + "en-us-in-i-am-fine.wav",                       // state 0
  };
  SayFile(turns[0]);
  ASSERT_EQ(Init(), S_OK);
  ASSERT_EQ(Command(1), S_OK);
  for (std::size_t i = 0; i < std::size(turns); ++i) {
    Turn(turns[i]);
    if (HasFatalFailure()) break;
    if (i + 1 < std::size(turns) && !turns[i + 1].empty()) SayFile(turns[i + 1]);
  }
  Pump();
  EXPECT_EQ(m_heard, (std::vector<std::wstring>{L"###|again", L"###|again", L"(none)", L"repeat|repeat",
                                                L"hello|6 K3=4", L"i am fine|0"}));
  EXPECT_EQ(m_sources, (std::vector<int>{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(m_host.ends, 1);
  for (HRESULT r : m_results) EXPECT_GE(r, 0);
  EXPECT_EQ(CurrentState(), 1) << "the end prepares state 1 again";
}

}  // namespace
