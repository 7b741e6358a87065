// Chapter 03's conversation as the course ships it (the chapter file made by databuild from
// course/data/chapter03, its movie made by tools/make-sim-media.sh, the course's grammars) on
// PocketSphinx with the course's model: the learner's spoken answers fed to the recogniser's own
// acquisition, one per turn, from a wrong answer to the goodbye.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ConvManagerFixture.h"

namespace {

const std::string kChapterSource = std::string(ORV_SOURCE_DIR) + "/course/data/chapter03";

class CourseConvSphinxRun : public ConvManagerBench {
 public:
  bool Scripted() const override { return false; }
  static std::wstring LocateCourseMovie(const std::wstring& name) {
    const std::string path = std::string(ORV_SIM_MEDIA) + "/" + plat::ToUtf8(name);
    return std::filesystem::exists(path) ? plat::ToWindowsPath(path) : std::wstring();
  }
  void SetUp() override {
    ConvManagerBench::SetUp();
    if (HasFatalFailure()) return;
    m_queue.SetMovieLocator(LocateCourseMovie);
    const std::string chapter = (m_temp / "Chapter03.orv").string();
    const std::string cmd = "'" + std::string(ORV_DATABUILD) + "' chapter '" + kChapterSource + "' '" + chapter +
                            "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    m_info.SetChapterFilePath(plat::ToWindowsPath(chapter));
    ASSERT_EQ(m_info.GetChapterDataManager().LoadAll(), 1);
  }
  // Waits until the manager listens, feeds the answer and waits until it was handled.
  void Turn(const std::string& path) {
    ASSERT_TRUE(Until([&] { return m_manager.GetSpeakingTimer() != nullptr; }, 30000))
        << path << " in state " << CurrentState() << ", results " << ::testing::PrintToString(m_results);
    const std::size_t before = m_heard.size();
    Feed(4000);
    ASSERT_TRUE(Until([&] { return m_heard.size() > before; }, 30000)) << path;
  }
};

TEST_F(CourseConvSphinxRun, AWrongAnswerThenThePlaceTheRideAndGoodbye) {
  const std::string speech = kSpeechData + "/";
  const std::string turns[] = {
      speech + "en-us-out-purple-elephants-dance-slowly.wav",  // wrong: state 7, then state 1 listens again
      speech + "en-us-sim-the-park.wav",                       // key 3 = 2: 2 branches to 12, then 3
      speech + "en-us-sim-by-train.wav",                       // key 4 = 2: 4 branches to 14, 15, then 8
      speech + "en-us-in-goodbye.wav",                         // the end
  };
  SayFile(turns[0]);
  ASSERT_EQ(Init(), S_OK);
  ASSERT_EQ(Command(1), S_OK);
  std::vector<int> listening;
  for (std::size_t i = 0; i < std::size(turns); ++i) {
    Turn(turns[i]);
    if (HasFatalFailure()) break;
    listening.push_back(CurrentState());
    if (i + 1 < std::size(turns)) SayFile(turns[i + 1]);
  }
  Pump();
  EXPECT_EQ(m_heard, (std::vector<std::wstring>{L"###|again", L"the park|2 K3=2", L"by train|4 K4=2",
                                                L"goodbye|0"}));
  for (HRESULT r : m_results) EXPECT_GE(r, 0);
  ASSERT_TRUE(Until([&] { return m_host.ends >= 1; }, 30000)) << ::testing::PrintToString(listening);
  EXPECT_EQ(m_host.ends, 1);
}

}  // namespace
