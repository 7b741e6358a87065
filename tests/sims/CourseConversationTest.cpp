// Chapter 01's conversation as the course ships it: the chapter file made by databuild from
// course/data/chapter01 (as tools/build-course.sh makes it), its movie made by
// tools/make-sim-media.sh, the course's contexts on the scripted recogniser. Each stretch
// that plays is checked against the chapter's text sources, read here on their own: the
// state's movie, one take of its utterance group, the state's background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "ConvManagerFixture.h"
#include "CourseSources.h"

namespace {

const std::string kChapterSource = std::string(ORV_SOURCE_DIR) + "/course/data/chapter01";

// One stretch as the movie window played it.
struct Played {
  int state = 0;
  std::wstring file;
  int start = 0;
  int end = 0;
  std::wstring background;
  std::set<int> objects;  // the animated objects shown
  std::vector<std::int32_t> keys;
};

class CourseConversation : public ConvManagerBench {
 public:
  static std::wstring LocateCourseMovie(const std::wstring& name) {
    const std::string path = std::string(ORV_SIM_MEDIA) + "/" + plat::ToUtf8(name);
    return std::filesystem::exists(path) ? plat::ToWindowsPath(path) : std::wstring();
  }
  void SetUp() override {
    ConvManagerBench::SetUp();
    if (HasFatalFailure()) return;
    m_queue.SetMovieLocator(LocateCourseMovie);
    const std::string chapter = (m_temp / "Chapter01.orv").string();
    const std::string cmd = "'" + std::string(ORV_DATABUILD) + "' chapter '" + kChapterSource + "' '" + chapter +
                            "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    m_info.SetChapterFilePath(plat::ToWindowsPath(chapter));
    ASSERT_EQ(m_info.GetChapterDataManager().LoadAll(), 1);
    m_screen.onQueueMessage = [this](WPARAM kind, LPARAM record) {
      if (kind == kSimsRecognitionDone) {
        auto output = TakeSROutput(record);
        m_heard.push_back(output->result ? output->result->Result + L"|" + output->result->Action : L"(none)");
        m_sources.push_back(output->source);
        m_results.push_back(m_manager.HandleSROutputInternal(std::move(output)));
      }
      if (kind == kSimsMovieDone) {
        RecordStretch();
        m_results.push_back(m_manager.MovieSegmentDone(TakeMovieDone(record)));
      }
      m_screen.PostMessage(WM_NULL, 0, 0);
    };
  }

  void RecordStretch() {
    Played played;
    played.state = CurrentState();
    if (TMovieWnd* movie = m_queue.MovieWindow()) {
      played.file = movie->GetName();
      played.start = movie->GetSegmentStart();
      played.end = movie->GetSegmentEnd();
    }
    if (!m_host.backgrounds.empty()) played.background = m_host.backgrounds.back();
    for (const auto& [id, wnd] : m_manager.GetAOWindows()) played.objects.insert(id);
    SimsEngineData data;
    if (m_manager.GetStateEngine()->GetCurrentData(2, &data) == S_OK && data.keys)
      played.keys.assign(data.keys, data.keys + data.keyCount);
    m_played.push_back(played);
  }

  // Runs the conversation to its end (bounded by the stretches it plays).
  void RunToEnd() {
    ASSERT_EQ(Init(), S_OK);
    ASSERT_EQ(Command(1), S_OK);
    ASSERT_TRUE(Until([&] { return m_host.ends > 0; }, 90000)) << m_played.size() << " stretches played";
    Pump();
  }

  std::vector<int> PlayedStates() const {
    std::vector<int> states;
    for (const Played& p : m_played) states.push_back(p.state);
    return states;
  }

  // Every stretch is the state's movie, one take of its utterances, over its background.
  void CheckAgainstSources() {
    const auto sources = coursesources::ReadSourceStates(kChapterSource);
    for (const Played& p : m_played) {
      SCOPED_TRACE("state " + std::to_string(p.state));
      const auto source = sources.find(p.state);
      ASSERT_NE(source, sources.end());
      EXPECT_EQ(p.file, LocateCourseMovie(plat::FromUtf8(source->second.movie)));
      EXPECT_EQ(source->second.takes.count({p.start, p.end - p.start}), 1u)
          << "stretch " << p.start << " to " << p.end;
      EXPECT_EQ(p.background, L"ANI_CONV_BCK_" + std::to_wstring(source->second.background));
    }
  }

  std::vector<Played> m_played;
};

class CourseConversationAnswered : public CourseConversation {
 public:
  std::string Script() const override {
    return "reject\n"                // state 1: a wrong answer, interjection 7
           "timeout\n"               // state 1: silence, interjection 6
           "result 8000 repeat\n"    // the command context: state 1 listens again
           "result 8500 not bad\n"   // branch 2 on key 3 to 12, then 3
           "reject\n"                // state 3: a wrong answer, rephrase 10
           "result 9000 coffee please\n"  // branch 4 on key 4 to 13, fall-through 15 to 8
           "result 9500 goodbye\n";  // state 0
  }
};

TEST_F(CourseConversationAnswered, RunsTurnByTurnToItsEndWithTheCourseMedia) {
  RunToEnd();
  if (HasFatalFailure()) return;
  EXPECT_EQ(m_host.ends, 1);
  for (HRESULT r : m_results) EXPECT_GE(r, 0);
  // Interjections return to the state they interrupted, which then listens without playing;
  // the repeat command listens again; states 2, 4 and 15 play nothing.
  EXPECT_EQ(PlayedStates(), (std::vector<int>{1, 7, 6, 12, 3, 10, 13, 8}));
  CheckAgainstSources();
  ASSERT_EQ(m_played.size(), 8u);
  // The animated object of state 1 stays until state 8 removes it.
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(m_played[i].objects, std::set<int>{1}) << "state " << m_played[i].state;
  EXPECT_TRUE(m_played[7].objects.empty());
  EXPECT_GE(m_host.refreshes, 1);
  // Keys: 2 from state 1, 3 and 4 from the answers, bit 1 of key 9 from state 3.
  const std::vector<std::int32_t> keys{0, 5, 2, 1, 0, 0, 0, 0, 2, 0};
  EXPECT_EQ(m_played[6].keys, keys);
  // The course's contexts gave the action strings; "repeat" came from the command context.
  EXPECT_EQ(m_heard, (std::vector<std::wstring>{L"###|again", L"(none)", L"repeat|repeat", L"not bad|2 K3=2",
                                                L"###|again", L"coffee please|4 K4=1", L"goodbye|0"}));
  EXPECT_EQ(m_sources, (std::vector<int>{0, 0, 1, 0, 0, 0, 0}));
  // The background changes with state 3 and back to state 1's when the end prepares it again.
  EXPECT_EQ(m_host.backgrounds, (std::vector<std::wstring>{L"ANI_CONV_BCK_1", L"ANI_CONV_BCK_2", L"ANI_CONV_BCK_1"}));
  EXPECT_EQ(CurrentState(), 1);
}

class CourseConversationSilent : public CourseConversation {
 public:
  std::string Script() const override { return "timeout\n"; }
};

TEST_F(CourseConversationSilent, ASilentLearnerFallsThroughToTheStoppingState) {
  RunToEnd();
  if (HasFatalFailure()) return;
  EXPECT_EQ(m_host.ends, 1);
  for (HRESULT r : m_results) EXPECT_GE(r, 0);
  // State 1 allows three retries (interjection 6 each time), then falls through to 11, whose
  // end goes on to the stopping state 16.
  EXPECT_EQ(PlayedStates(), (std::vector<int>{1, 6, 6, 6, 11}));
  CheckAgainstSources();
  EXPECT_EQ(m_heard, (std::vector<std::wstring>(4, L"(none)")));
  EXPECT_EQ(m_manager.GetAnswerCount(), 0);
}

}  // namespace
