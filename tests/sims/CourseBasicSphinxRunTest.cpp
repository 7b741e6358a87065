// Chapter 51's Basic simulation on PocketSphinx with the course's model: the learner's spoken
// answers (espeak-ng) reach the recogniser through the live pass, which records each turn; the
// run reaches its stopping state, and the remembered run plays back through the same states
// from its recordings.
#include "CourseBasicRun.h"

namespace {

class CourseBasicSphinxRun : public coursebasic::CourseBasicRun {
 public:
  bool Scripted() const override { return false; }
};

TEST_F(CourseBasicSphinxRun, SpokenAnswersAreRecordedAndPlayedBackThroughTheSameStates) {
  const std::string fixtures = std::string(ORV_SIM_FIXTURES) + "/";
  SpeakTurns({fixtures + "en-us-im-fine.wav", fixtures + "en-us-coffee-please.wav"});
  ASSERT_NO_FATAL_FAILURE(StartRun());
  ASSERT_TRUE(RunUntilEnds(1)) << ::testing::PrintToString(PlayedStates()) << ::testing::PrintToString(m_heard);
  // Gender 2: the greeting of a woman (3); "i'm fine" branches on age 15 through 4 and 5 to the
  // drinks (6); "coffee please" goes on to 7, which ends in the stopping state 8.
  EXPECT_EQ(m_heard, (std::vector<std::wstring>{L"i'm fine", L"coffee please"}));
  EXPECT_EQ(PlayedStates(), (std::vector<int>{3, 6, 7}));

  SimsStateList& list = m_manager.StateList();
  ASSERT_EQ(list.EntryCount(), 3);
  const wchar_t* actions[] = {L"restart", L"4 K2=1", L"7 K9=4"};
  for (int i = 0; i < list.EntryCount(); ++i) EXPECT_STREQ(list.EntryAt(i).code.Action, actions[i]) << i;
  for (int i = 1; i < list.EntryCount(); ++i) {
    const std::filesystem::path recording = plat::ToHostPath(list.RecordingPathAt(i));
    ASSERT_TRUE(std::filesystem::exists(recording)) << i;
    EXPECT_GT(std::filesystem::file_size(recording), 44u) << "turn " << i << " was recorded";
  }

  const std::vector<int> liveStates = PlayedStates();
  const std::size_t heard = m_heard.size();
  ASSERT_TRUE(PlayBack()) << ::testing::PrintToString(PlayedStates(liveStates.size()));
  EXPECT_EQ(PlayedStates(liveStates.size()), liveStates);
  EXPECT_EQ(m_heard.size(), heard) << "playback takes the remembered answers and does not listen";
  EXPECT_EQ(list.EntryCount(), 3);
}

}  // namespace
