// The Basic queue's sounds on a real sound device, the sound manager's own 50 ms timer and the
// application's media manager, which plays them: every sound ends on the timer's thread (its
// listener posts the end) while the UI thread hands the end to its owner and starts the next
// sound, kills the previous one, cancels or times a sound out. The sound clock is the test's,
// so a sound ends at the timer pass after the clock passed its length.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "BasicFakes.h"
#include "QueueFixture.h"
#include "framework/CanvasFixtures.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "resources/SoundClock.h"
#include "resources/SoundManager.h"
#include "resources/TDirectSound.h"
#include "resources/TMediaManager.h"

namespace {

// 1.1 seconds of 16-bit mono sound at 22,050 Hz.
const std::string kSoundFile = std::string(ORV_TEST_DATA_DIR) + "/sound/pcm16-22k-mono.wav";
constexpr DWORD kSoundMs = 1100;

// The program's application holds a media manager beside its sound device and manager.
class MediaApp : public canvastest::ScreenApp {
 public:
  void SetMediaManager(TMediaManager* media) { m_pMediaManager = media; }
};

class ThreadedBasicQueue : public QueueBench {
 public:
  void SetUp() override {
    QueueBench::SetUp();
    if (HasFatalFailure()) return;
    // Made once the speech server is ready: an application would name its own speech folder.
    m_app = std::make_unique<MediaApp>();
    m_app->m_pMainWnd = &m_main;
    m_app->SetMediaManager(&m_media);
    plat::SetAudioBackend(m_backend);
    SoundClock::SetSource([this] { return m_now.load(); });
    ASSERT_EQ(m_device.Create(m_main.GetSafeHwnd()), 1);
    m_app->SetSoundServices(&m_device, &m_sounds);
    m_sounds.StartTimer();
    m_pBasicHost = &m_host;
    Queue().SetBasic();
    m_screen.onQueueMessage = [this](WPARAM kind, LPARAM record) {
      if (kind != kSimsSoundDone) return;
      m_done.push_back(TakeSoundDone(record));
      if (m_onEnd) m_onEnd();
      // The owner has handled the end: the next request may start.
      Queue().SetReady();
      m_screen.PostMessage(WM_NULL, 0, 0);
    };
  }
  void TearDown() override {
    m_screen.onQueueMessage = {};
    m_onEnd = {};
    m_screen.service = {};
    m_queues.clear();
    m_sounds.ShutDown();
    m_sounds.DeleteFinishedSounds();
    if (m_app) {
      m_app->SetSoundServices(nullptr, nullptr);
      m_app->SetMediaManager(nullptr);
    }
    m_app.reset();
    SoundClock::SetSource(nullptr);
    plat::SetAudioBackend(nullptr);
    QueueBench::TearDown();
  }
  void QueueSound(int number) {
    Queue().ExternalStartSound(plat::ToWindowsPath(kSoundFile), L"sound " + std::to_wstring(number), 100, number);
  }
  // Moves the sound clock on and handles messages until the count of ends is reached.
  bool RunSoundsUntil(std::size_t ends, DWORD stepMs = kSoundMs) {
    for (int step = 0; step < 2000 && m_done.size() < ends; ++step) {
      m_now += stepMs;
      Until([&] { return m_done.size() >= ends; }, 20);
    }
    return m_done.size() >= ends;
  }

  // The application that holds the sound device and managers, as the program's does.
  std::unique_ptr<MediaApp> m_app;
  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
  std::atomic<DWORD> m_now{100000};
  TDirectSound m_device;
  SoundManager m_sounds;
  TMediaManager m_media;
  basictest::BasicHost m_host;
  std::vector<std::unique_ptr<SimsSoundDone>> m_done;
  std::function<void()> m_onEnd;
};

TEST_F(ThreadedBasicQueue, SoundsEndOnTheTimerThreadWhileTheNextOnesStart) {
  constexpr int kSounds = 40;
  SimsQueue& queue = Queue();
  queue.SetReady();
  // A few wait at any time: each end queues the next sound.
  int queued = 0;
  while (queued < 5) QueueSound(++queued);
  m_onEnd = [&] {
    if (queued < kSounds) QueueSound(++queued);
  };
  Poke(m_screen);
  ASSERT_TRUE(RunSoundsUntil(kSounds)) << m_done.size() << " sounds ended";
  for (int i = 0; i < kSounds; ++i) {
    EXPECT_EQ(m_done[i]->number, i + 1) << "each end belongs to its own request, in order";
    EXPECT_EQ(m_done[i]->text, L"sound " + std::to_wstring(i + 1));
  }
  EXPECT_EQ(queue.WaitingCount(), 0u);
}

// Cancelling while the timer thread may be ending the sound: at most one end per request,
// never one of a request that did not run, and the queue goes on with the next ones.
TEST_F(ThreadedBasicQueue, ACancelRacesTheEndOfTheSound) {
  SimsQueue& queue = Queue();
  queue.SetReady();
  int queued = 0;
  for (int round = 0; round < 30; ++round) {
    QueueSound(++queued);
    Poke(m_screen);
    // The clock reaches the sound's length now and then just before the cancel.
    if (round % 2) m_now += kSoundMs;
    Until([] { return false; }, round % 5);
    queue.EmptyQueue();
    Pump();
    queue.SetReady();
  }
  QueueSound(++queued);
  Poke(m_screen);
  const std::size_t before = m_done.size();
  ASSERT_TRUE(RunSoundsUntil(before + 1));
  EXPECT_EQ(m_done.back()->number, queued) << "the sound after the cancels plays to its end";
  int last = 0;
  for (const auto& done : m_done) {
    EXPECT_GT(done->number, last) << "one end per request, in order";
    last = done->number;
  }
}

// A sound that times out is stopped: its end, coming later on the timer thread, is not taken
// for the end of the sound that started after it.
TEST_F(ThreadedBasicQueue, ASoundThatTimedOutDoesNotEndTheNextOne) {
  SimsQueue& queue = Queue();
  queue.SetReady();
  QueueSound(1);
  QueueSound(2);
  Poke(m_screen);
  // Half of the first sound has played when it times out and the second one starts.
  m_now += kSoundMs / 2;
  Jump(SimsQueue::kSoundTimeoutMs);
  ASSERT_TRUE(Until([&] { return !m_done.empty(); }));
  EXPECT_EQ(m_done[0]->number, 0) << "a time-out hands back no numbers";
  ASSERT_TRUE(Until([&] { return queue.WaitingCount() == 0; }));
  // The first sound's length passes while the second one still plays.
  m_now += kSoundMs / 2 + 100;
  Until([&] { return m_done.size() > 1; }, 300);
  EXPECT_EQ(m_done.size(), 1u) << "the second sound has not ended yet";
  ASSERT_TRUE(RunSoundsUntil(2, kSoundMs / 4));
  EXPECT_EQ(m_done[1]->number, 2);
  EXPECT_EQ(m_done[1]->text, L"sound 2");
}

// While the queue is paused its sound stands still: the sound's length passes without an end,
// and after the pause the rest of it plays before it ends.
TEST_F(ThreadedBasicQueue, APausedSoundEndsOnlyAfterItsRestHasPlayed) {
  SimsQueue& queue = Queue();
  queue.SetReady();
  QueueSound(1);
  Poke(m_screen);
  ASSERT_EQ(queue.WaitingCount(), 0u);
  m_now += kSoundMs / 2;
  queue.PauseQueue(1);
  EXPECT_TRUE(TraceHas(L"Pausing Movie"));
  m_now += 2 * kSoundMs;
  Until([&] { return !m_done.empty(); }, 300);
  EXPECT_TRUE(m_done.empty()) << "a paused sound does not end";
  queue.PauseQueue(0);
  EXPECT_TRUE(TraceHas(L"Resuming Movie"));
  m_now += kSoundMs / 4;
  Until([&] { return !m_done.empty(); }, 300);
  EXPECT_TRUE(m_done.empty()) << "a quarter of the sound is still to play";
  ASSERT_TRUE(RunSoundsUntil(1, kSoundMs / 2));
  EXPECT_EQ(m_done[0]->number, 1);
}

// The media manager plays each sound and lets go of it when it ends; it may stop a sound
// (which ends the request with its numbers), but only the queue frees it, and a sound the queue
// frees leaves the media manager's lists, so stopping all afterwards touches nothing freed.
TEST_F(ThreadedBasicQueue, TheMediaManagerPlaysTheSoundsThatOnlyTheQueueFrees) {
  SimsQueue& queue = Queue();
  queue.SetReady();
  QueueSound(1);
  Poke(m_screen);
  ASSERT_EQ(m_media.ActiveCount(), 1) << "handed to the media manager and started";
  ASSERT_TRUE(RunSoundsUntil(1));
  EXPECT_EQ(m_done[0]->number, 1);
  EXPECT_EQ(m_done[0]->text, L"sound 1");
  EXPECT_TRUE(Until([&] { return m_media.ActiveCount() == 0; }, 1000)) << "its end took it off the list";

  QueueSound(2);
  Poke(m_screen);
  ASSERT_EQ(m_media.ActiveCount(), 1);
  m_media.StopAll(0);
  ASSERT_TRUE(Until([&] { return m_done.size() == 2; }, 1000)) << "a stop by the media manager ends the request";
  EXPECT_EQ(m_done[1]->number, 2);
  EXPECT_EQ(m_done[1]->text, L"sound 2");

  QueueSound(3);
  Poke(m_screen);
  ASSERT_EQ(m_media.ActiveCount(), 1) << "the stopped sound was freed, the next one plays";
  queue.EmptyQueue();
  EXPECT_EQ(m_media.ActiveCount(), 0) << "the cancelled sound was freed and left the list";
  EXPECT_EQ(m_media.QueuedCount(), 0);
  m_media.StopAll(0);
  m_media.Update();
  EXPECT_EQ(m_done.size(), 2u) << "the cancel posts no end";
}

// A named sound is the chapter's: it is made while the main frame's library is current, and
// the screen's own library is current again afterwards.
TEST_F(ThreadedBasicQueue, ANamedSoundComesFromTheMainFramesLibrary) {
  canvastest::FolderLibrary frame("-frame");
  frame.AddSound("SND_ANSWER", "Answer", 400);
  frame.Finish();
  canvastest::FolderLibrary screen("-screen");
  screen.AddSound("SND_PROMPT", "Prompt", 100);
  screen.Finish();
  TResourceManager& resources = m_app->Manager();
  m_app->OpenLibrary(frame.Win());
  m_app->OpenLibrary(screen.Win());
  m_host.selectLibrary = [&](int kind) { return resources.SetCurrentLibrary(kind == 0 ? frame.Win() : screen.Win()); };
  SimsQueue& queue = Queue();
  queue.SetReady();
  queue.ExternalStartSound(L"SND_ANSWER", L"answer", kSoundFromResource, 1200);
  Poke(m_screen);
  EXPECT_EQ(m_host.libraries, (std::vector<int>{0, 1}));
  EXPECT_EQ(resources.GetCurrentLibrary(FALSE), resources.FindLibrary(screen.Win()));
  m_now += 300;
  Until([&] { return !m_done.empty(); }, 200);
  EXPECT_TRUE(m_done.empty()) << "the frame's 400 ms sound plays";
  ASSERT_TRUE(RunSoundsUntil(1, 200));
  EXPECT_EQ(m_done[0]->number, 1200);
  EXPECT_EQ(m_done[0]->text, L"answer");
}

}  // namespace
