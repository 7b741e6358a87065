// Chapter 51's Basic simulation as the course ships it: the chapter file made by databuild from
// course/data/chapter51, its movie "E51BSIM1.MOV" made by tools/make-sim-media.sh, the course's
// contexts on the scripted recogniser heard through the live pass. A learner (gender 2, age 15)
// answers turn by turn to the stopping state; the remembered run then plays back through the
// same states and decisions. The stretches are checked against the chapter's text sources, read here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BasicFakes.h"
#include "CourseSources.h"
#include "QueueFixture.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "sims/BasicSimsQueue.h"
#include "sims/CBasicSimsManager.h"
#include "sims/SimRecordFields.h"

namespace {

const std::string kChapterSource = std::string(ORV_SOURCE_DIR) + "/course/data/chapter51";

struct Played {
  int state = 0;
  std::wstring file;
  int start = 0;
  int end = 0;
};

class CourseBasicRun : public QueueBench {
 public:
  std::string Script() const override {
    return "reject\n"                      // state 3: heard but unusable, "Pardon me?" (9)
           "result 9000 i'm fine\n"        // state 3 after reduction: branch 4 on key 10 to 5, then 6
           "result 9000 coffee please\n";  // state 6: on to 7 and the stopping state 8
  }
  static std::wstring LocateCourseMovie(const std::wstring& name) {
    const std::string path = std::string(ORV_SIM_MEDIA) + "/" + plat::ToUtf8(name);
    return std::filesystem::exists(path) ? plat::ToWindowsPath(path) : std::wstring();
  }
  void SetUp() override {
    QueueBench::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::remove_all(m_recordings);
    std::filesystem::create_directories(m_recordings);
    plat::SetAudioBackend(m_backend);
    const std::string chapter = (m_temp / "Chapter51.orv").string();
    const std::string cmd = "'" + std::string(ORV_DATABUILD) + "' chapter '" + kChapterSource + "' '" + chapter +
                            "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    m_info.SetChapterFilePath(plat::ToWindowsPath(chapter));
    ASSERT_EQ(m_info.GetChapterDataManager().LoadAll(), 1);
    m_host.info = &m_info;
    m_host.window = &m_screen;
    m_manager.m_eGender = 2;
    m_manager.m_iAge = 15;
    m_queue.Queue().SetMovieLocator(LocateCourseMovie);
    m_screen.service = [this] { m_queue.Queue().Service(); };
    m_screen.onQueueMessage = [this](WPARAM kind, LPARAM record) {
      if (kind == kSimsRecognitionDone) {
        auto output = TakeSROutput(record);
        m_heard.push_back(output->result ? output->result->Result : L"(none)");
        m_manager.HandleSROutputInternal(std::move(output));
      }
      if (kind == kSimsSoundDone) m_manager.SoundSegmentDone(TakeSoundDone(record));
      if (kind == kSimsMovieDone) {
        Played played;
        const CDATACSimSTATE* state = m_manager.GetCurrentData().State();
        played.state = state ? simrec::StateId(*state) : -1;
        if (TMovieWnd* movie = m_queue.Queue().MovieWindow()) {
          played.file = movie->GetName();
          played.start = movie->GetSegmentStart();
          played.end = movie->GetSegmentEnd();
        }
        m_played.push_back(played);
        m_manager.MovieSegmentDone(TakeMovieDone(record));
      }
      m_screen.PostMessage(WM_NULL, 0, 0);
    };
  }
  void TearDown() override {
    m_manager.ShutDown();
    m_screen.service = {};
    m_screen.onQueueMessage = {};
    plat::SetAudioBackend(nullptr);
    QueueBench::TearDown();
    std::filesystem::remove_all(m_recordings);
  }
  // The learner speaks these many turns (a fixture's sound, then silence), each one when the
  // program's wave input opens to listen, so that no turn is heard before its state listens.
  void SpeakTurns(int turns) { m_turnsLeft = turns; }
  void SpeakTurn() {
    for (const std::string name : {"en-us-in-hello.wav", "silence.wav"}) {
      const plat::WavFileCaptureDevice wave(kSpeechData + "/" + name);
      ASSERT_TRUE(wave.Loaded());
      m_backend->FeedInput(wave.FileData().data(), wave.FileData().size());
    }
  }
  bool RunUntilEnds(int ends) {
    for (int step = 0; step < 1200 && m_host.ends < ends; ++step) {
      const bool open = m_backend->OpenInputs() > 0;
      if (open && !m_bInputWasOpen && m_turnsLeft > 0) {
        --m_turnsLeft;
        SpeakTurn();
      }
      m_bInputWasOpen = open;
      m_backend->Advance(50);
      Until([] { return false; }, 10);
    }
    return m_host.ends >= ends;
  }
  std::vector<int> PlayedStates(std::size_t from = 0) const {
    std::vector<int> states;
    for (std::size_t i = from; i < m_played.size(); ++i) states.push_back(m_played[i].state);
    return states;
  }

  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  InfoManager m_info;
  basictest::BasicHost m_host;
  BasicSimsQueue m_queue;
  // The remembered run's recordings, in a folder of this process's own (the manager is made
  // before the fixture's scratch folder is named).
  std::filesystem::path m_recordings =
      std::filesystem::temp_directory_path() / ("orv-basic-run-" + std::to_string(::getpid()));
  CBasicSimsManager m_manager{m_host, m_queue, plat::ToWindowsPath(m_recordings.string())};
  std::vector<std::wstring> m_heard;
  std::vector<Played> m_played;
  int m_turnsLeft = 0;
  bool m_bInputWasOpen = false;
};

TEST_F(CourseBasicRun, RunsToTheStoppingStateAndPlaysBackThroughTheSameStates) {
  const SimsInitManager init{};
  ASSERT_GE(m_manager.InitSimsManager(&init), 0);
  m_manager.StateList().Restart();
  SpeakTurns(3);
  const int start = 1;
  ASSERT_EQ(m_manager.HandleCommand(&start), S_OK);
  Poke(m_screen);
  ASSERT_TRUE(RunUntilEnds(1)) << ::testing::PrintToString(PlayedStates());
  // Gender 2 branches to the greeting of a woman (3); "Pardon me?" (9) interrupts and returns;
  // age 15 branches to 5, whose stretch has no length and plays nothing; 7 ends in state 8.
  EXPECT_EQ(PlayedStates(), (std::vector<int>{3, 9, 6, 7}));
  EXPECT_EQ(m_heard, (std::vector<std::wstring>{L"###", L"i'm fine", L"coffee please"}));
  const auto sources = coursesources::ReadSourceStates(kChapterSource);
  for (const Played& p : m_played) {
    SCOPED_TRACE("state " + std::to_string(p.state));
    EXPECT_EQ(p.file, LocateCourseMovie(L"E51BSIM1.MOV"));
    ASSERT_TRUE(sources.count(p.state));
    EXPECT_EQ(sources.at(p.state).takes.count({p.start, p.end - p.start}), 1u) << p.start << " to " << p.end;
  }
  EXPECT_EQ(m_host.backgrounds.front(), L"ANI_BSIM_BCK_5101");
  EXPECT_NE(std::find(m_host.backgrounds.begin(), m_host.backgrounds.end(), L"ANI_BSIM_BCK_5102"),
            m_host.backgrounds.end());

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
  list.m_iPlayBack = 1;
  list.m_sPosition = 1;
  const int restart = 0;
  ASSERT_EQ(m_manager.HandleCommand(&restart), S_OK);
  Poke(m_screen);
  ASSERT_TRUE(RunUntilEnds(2)) << ::testing::PrintToString(PlayedStates(live));
  // No live pass: the one recognition is state 3's, listening again after the interjection, on its
  // recording (wave-file mode); the remembered code replaces what it heard.
  EXPECT_EQ(m_heard.size(), 4u) << ::testing::PrintToString(m_heard);
  std::vector<int> expected = PlayedStates();
  expected.resize(live);
  EXPECT_EQ(PlayedStates(live), expected);
  EXPECT_EQ(list.EntryCount(), entries);
}

}  // namespace
