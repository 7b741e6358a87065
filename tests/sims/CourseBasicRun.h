// Chapter 51's Basic simulation as the course ships it: the chapter file made by databuild from
// course/data/chapter51, its movie "E51BSIM1.MOV" made by tools/make-sim-media.sh, the course's
// contexts heard through the live pass. A learner (gender 2, age 15) answers turn by turn, each
// answer spoken when the program's wave input opens to listen; the movie stretches played are
// kept with the state that asked for them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BasicFakes.h"
#include "BasicQueueRecords.h"
#include "CourseSources.h"
#include "QueueFixture.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "sims/BasicSimsQueue.h"
#include "sims/CBasicSimsManager.h"
#include "sims/SimRecordFields.h"

namespace coursebasic {

const std::string kChapterSource = std::string(ORV_SOURCE_DIR) + "/course/data/chapter51";

struct Played {
  int state = 0;
  std::wstring file;
  int start = 0;
  int end = 0;
};

class CourseBasicRun : public QueueBench {
 public:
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
      basictest::HandQueueRecord(m_manager, kind, record, m_heard, [this] {
        Played played;
        const CDATACSimSTATE* state = m_manager.GetCurrentData().State();
        played.state = state ? simrec::StateId(*state) : -1;
        if (TMovieWnd* movie = m_queue.Queue().MovieWindow()) {
          played.file = movie->GetName();
          played.start = movie->GetSegmentStart();
          played.end = movie->GetSegmentEnd();
        }
        m_played.push_back(played);
      });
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
  // The learner's answers (host paths), one a turn, each spoken when the program's wave input
  // opens to listen, so that no turn is heard before its state listens.
  void SpeakTurns(std::vector<std::string> answers) {
    m_answers = std::move(answers);
    m_iNextAnswer = 0;
  }
  // The answer's sound, then the silence that ends it.
  void SpeakTurn(const std::string& answer) {
    for (const std::string& path : {answer, kSpeechData + "/silence.wav"}) {
      const plat::WavFileCaptureDevice wave(path);
      ASSERT_TRUE(wave.Loaded()) << path;
      m_backend->FeedInput(wave.FileData().data(), wave.FileData().size());
    }
  }
  bool RunUntilEnds(int ends) {
    for (int step = 0; step < 1200 && m_host.ends < ends; ++step) {
      const bool open = m_backend->OpenInputs() > 0;
      if (open && !m_bInputWasOpen && m_iNextAnswer < m_answers.size()) SpeakTurn(m_answers[m_iNextAnswer++]);
      m_bInputWasOpen = open;
      m_backend->Advance(50);
      Until([] { return false; }, 10);
    }
    return m_host.ends >= ends;
  }
  // A fresh run from the first state; the answers are spoken as the states listen.
  void StartRun() {
    const SimsInitManager init{};
    ASSERT_GE(m_manager.InitSimsManager(&init), 0);
    m_manager.StateList().Restart();
    const int start = 1;
    ASSERT_EQ(m_manager.HandleCommand(&start), S_OK);
    Poke(m_screen);
  }
  // The remembered run played back from its first turn; true when it reached its end.
  bool PlayBack() {
    SimsStateList& list = m_manager.StateList();
    list.m_iPlayBack = 1;
    list.m_sPosition = 1;
    const int restart = 0;
    if (m_manager.HandleCommand(&restart) != S_OK) return false;
    Poke(m_screen);
    return RunUntilEnds(m_host.ends + 1);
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
  std::vector<std::string> m_answers;
  std::size_t m_iNextAnswer = 0;
  bool m_bInputWasOpen = false;
};

}  // namespace coursebasic
