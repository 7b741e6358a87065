// Chapter 51's Basic simulation on the scripted recogniser: it runs to its stopping state and
// plays back through the same states and decisions. The stretches are checked against the
// chapter's text sources, read here.
#include "CourseBasicRun.h"

namespace {

using coursebasic::kChapterSource;
using coursebasic::Played;

class CourseBasicRun : public coursebasic::CourseBasicRun {
 public:
  std::string Script() const override {
    return "reject\n"                      // state 3: heard but unusable, "Pardon me?" (9)
           "result 9000 i'm fine\n"        // state 3 after reduction: branch 4 on key 10 to 5, then 6
           "result 9000 coffee please\n";  // state 6: on to 7 and the stopping state 8
  }
};

TEST_F(CourseBasicRun, RunsToTheStoppingStateAndPlaysBackThroughTheSameStates) {
  SpeakTurns(std::vector<std::string>(3, kSpeechData + "/en-us-in-hello.wav"));
  ASSERT_NO_FATAL_FAILURE(StartRun());
  ASSERT_TRUE(RunUntilEnds(1)) << ::testing::PrintToString(PlayedStates());
  // Gender 2 branches to the greeting of a woman (3); "Pardon me?" (9) interrupts and returns;
  // age 15 branches to 5, whose stretch has no length and plays nothing; 7 ends in state 8.
  EXPECT_EQ(PlayedStates(), (std::vector<int>{3, 9, 6, 7}));
  EXPECT_EQ(m_heard, (std::vector<std::wstring>{L"###", L"i'm fine", L"coffee please"}));
  const auto sources = coursesources::ReadSourceStates(kChapterSource, 511);
  for (const Played& p : m_played) {
    SCOPED_TRACE("state " + std::to_string(p.state));
    EXPECT_EQ(p.file, LocateCourseMovie(L"E51BSIM1.MOV"));
    ASSERT_TRUE(sources.count(p.state));
    EXPECT_EQ(sources.at(p.state).takes.count({p.start, p.end - p.start}), 1u) << p.start << " to " << p.end;
  }
  // Situation 1's backgrounds name the frame last: the greeting on 1, the drinks on 2 and the
  // farewell on 3.
  EXPECT_EQ(m_host.backgrounds.front(), L"ANI_BSIM_BCK_51011");
  for (const wchar_t* later : {L"ANI_BSIM_BCK_51012", L"ANI_BSIM_BCK_51013"})
    EXPECT_NE(std::find(m_host.backgrounds.begin(), m_host.backgrounds.end(), later), m_host.backgrounds.end())
        << later;

  // The remembered run: every turn that moved on, the spoken answers with their recordings.
  SimsStateList& list = m_manager.StateList();
  const int entries = list.EntryCount();
  ASSERT_EQ(entries, 4);
  // The unusable answer moved on silently to 9 ("J9"); the others keep the contexts' tags.
  const wchar_t* actions[] = {L"restart", L"J9", L"4 K2=1", L"7 K9=4"};
  for (int i = 0; i < entries; ++i) EXPECT_STREQ(list.EntryAt(i).code.Action, actions[i]) << i;
  for (int i = 1; i < entries; ++i) {
    if (list.EntryAt(i).code.Action[0] != L'J') {
      EXPECT_TRUE(std::filesystem::exists(plat::ToHostPath(list.RecordingPathAt(i)))) << i;
    }
  }

  // Played back: the same stretches, the remembered decisions.
  const std::size_t live = m_played.size();
  ASSERT_TRUE(PlayBack()) << ::testing::PrintToString(PlayedStates(live));
  // No live pass: the one recognition is state 3's, listening again after the interjection, on its
  // recording (wave-file mode); the remembered code replaces what it heard.
  EXPECT_EQ(m_heard.size(), 4u) << ::testing::PrintToString(m_heard);
  std::vector<int> expected = PlayedStates();
  expected.resize(live);
  EXPECT_EQ(PlayedStates(live), expected);
  EXPECT_EQ(list.EntryCount(), entries);
}

}  // namespace
