// A Basic simulation on the real queue and the scripted recogniser: the character's movie,
// the answer heard through the live pass and recorded, the end of the run; then the same run
// played back from its recording with the same decision.
#include <gtest/gtest.h>

#include <filesystem>

#include "BasicFakes.h"
#include "BasicQueueRecords.h"
#include "QueueFixture.h"
#include "SimsTestRecords.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "sims/BasicSimsQueue.h"
#include "sims/CBasicSimsManager.h"

namespace {

// Wires a Basic manager, its queue and the recording host into one loop: a message on the screen
// services the queue, the queue's finished records come back through onQueueMessage to the
// manager, and the texts heard gather in m_heard. The audio clock moves only when RunUntilEnds
// advances it.
class BasicRun : public QueueBench {
 public:
  void SetUp() override {
    QueueBench::SetUp();
    plat::SetAudioBackend(m_backend);
    m_host.info = &m_info;
    m_host.window = &m_screen;
    // Just one movie name resolves; any other gets an empty path.
    m_queue.Queue().SetMovieLocator([](const std::wstring& name) {
      return name == L"E51talk" ? SimFixture("talk.mov") : std::wstring();
    });
    m_screen.service = [this] { m_queue.Queue().Service(); };
    m_screen.onQueueMessage = [this](WPARAM kind, LPARAM record) {
      basictest::HandQueueRecord(m_manager, kind, record, m_heard);
      // The extra message makes the screen service the queue again, so the step that follows a
      // completion does not wait for outside input.
      m_screen.PostMessage(WM_NULL, 0, 0);
    };
    SimFields state{{1, N(511)}, {5, N(2)}, {6, N(1)}, {7, N(1)}, {11, L"1"}, {12, L"Greeting"}, {24, L"1"},
                    {25, L"talk"}};
    // The only state, with next state 0, so one accepted answer is enough to end the run.
    List(L"State").AddTail(SimState(1, 0, 0, state));
    SimFields utter{{1, N(511)}, {3, N(1)}, {5, N(0)}, {6, N(180)}, {11, L"Hi there."}, {22, L"Hello"}};
    List(L"Utter").AddTail(MakeSimRecord<CDATACSimUTTER>(kUtterSignature, utter));
  }
  // The manager shuts down while queue and screen are still connected; the callbacks capture this
  // fixture, so they go before the bench is torn down.
  void TearDown() override {
    m_manager.ShutDown();
    m_screen.service = {};
    m_screen.onQueueMessage = {};
    plat::SetAudioBackend(nullptr);
    QueueBench::TearDown();
  }
  OwningRecordList& List(const wchar_t* name) { return *m_info.GetChapterDataManager().GetObjectList(name); }
  // The learner's answer at the program's own wave input, then silence.
  void Speak(const std::string& fixture) {
    // A file that fails to load ends only this helper, not the test that called it.
    for (const std::string& name : {fixture, std::string("silence.wav")}) {
      const plat::WavFileCaptureDevice wave(kSpeechData + "/" + name);
      ASSERT_TRUE(wave.Loaded());
      m_backend->FeedInput(wave.FileData().data(), wave.FileData().size());
    }
  }
  // Runs the audio clock and the messages until the run has ended the given number of times.
  bool RunUntilEnds(int ends) {
    // At most 400 steps of 50 ms, 20 seconds of audio clock. The count of ends is never reset, so
    // a second run has to ask for 2.
    for (int step = 0; step < 400 && m_host.ends < ends; ++step) {
      m_backend->Advance(50);
      // The condition is never true, so this handles messages for the full 10 ms.
      Until([] { return false; }, 10);
    }
    return m_host.ends >= ends;
  }

  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  InfoManager m_info;
  basictest::BasicHost m_host;
  BasicSimsQueue m_queue;
  // Built from the host and the queue, so it must stay declared after both.
  CBasicSimsManager m_manager{m_host, m_queue, plat::ToWindowsPath(m_temp.string())};
  std::vector<std::wstring> m_heard;
};

TEST_F(BasicRun, AnAnswerIsRecordedAndPlayedBackWithTheSameDecision) {
  const SimsInitManager init{};
  ASSERT_GE(m_manager.InitSimsManager(&init), 0);
  m_manager.StateList().Restart();
  // The input is fed before the start; the clock has not moved yet, so the answer is there when
  // the run listens.
  Speak("en-us-in-hello.wav");
  const int start = 1;
  ASSERT_EQ(m_manager.HandleCommand(&start), S_OK);
  Poke(m_screen);
  ASSERT_TRUE(RunUntilEnds(1));
  ASSERT_EQ(m_heard, std::vector<std::wstring>{L"hello"});
  SimsStateList& list = m_manager.StateList();
  ASSERT_EQ(list.EntryCount(), 2);
  EXPECT_STREQ(list.EntryAt(1).code.Action, L"greet");
  EXPECT_EQ(list.EntryAt(1).answerIndex, 0);
  const std::filesystem::path recording = plat::ToHostPath(list.RecordingPathAt(1));
  ASSERT_TRUE(std::filesystem::exists(recording));
  EXPECT_GT(std::filesystem::file_size(recording), 44u);

  // Playback starts from entry 1, the one that holds the recorded answer.
  list.m_iPlayBack = 1;
  list.m_sPosition = 1;
  const int restart = 0;
  ASSERT_EQ(m_manager.HandleCommand(&restart), S_OK);
  Poke(m_screen);
  ASSERT_TRUE(RunUntilEnds(2));
  EXPECT_EQ(m_heard.size(), 1u) << "playback does not listen";
  // The mode set to 1 above is back to 0 once the run has ended.
  EXPECT_EQ(list.GetPlayBackMode(), 0);
  EXPECT_EQ(list.EntryCount(), 2);
}

}  // namespace
