// The Basic simulation's recognitions in the queue: a wave file recognised, the live pass
// that records the answer while the recogniser hears it, a busy device tried exactly a
// hundred times with the waiting messages handled between and a quit kept, and the question
// whether a recognition listens or waits; sounds that cannot play, and the Basic movie's
// layout, place and traced start.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "BasicFakes.h"
#include "QueueFixture.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "platform/window/WindowApi.h"

namespace {

using BasicQueueTest = QueueBench;

TEST_F(BasicQueueTest, AWaveFileIsRecognisedInTheStatesContext) {
  SimsQueue& queue = Queue();
  queue.SetReady();
  queue.ExternalStartSR(L"Greeting", Fixture("en-us-in-hello.wav"), 1);
  Poke(m_screen);
  ASSERT_EQ(m_startsSR, 1);
  EXPECT_EQ(queue.RecognitionMode(), SimsQueue::kModeWaveFile);
  ASSERT_TRUE(Until([&] { return !m_screen.recognitions.empty(); }));
  const SimsSROutput& out = *m_screen.recognitions[0];
  ASSERT_NE(out.result, nullptr);
  EXPECT_EQ(out.result->Result, L"hello");
  EXPECT_EQ(out.result->Action, L"greet");
  EXPECT_EQ(queue.RecognitionMode(), SimsQueue::kModeIdle);
}

TEST_F(BasicQueueTest, TheLivePassRecordsTheAnswerItRecognises) {
  auto backend = std::make_shared<plat::NullAudioBackend>();
  plat::SetAudioBackend(backend);
  Say("silence.wav");
  const plat::WavFileCaptureDevice speech(kSpeechData + "/en-us-in-hello.wav");
  ASSERT_TRUE(speech.Loaded());
  backend->FeedInput(speech.FileData().data(), speech.FileData().size());
  const plat::WavFileCaptureDevice quiet(kSpeechData + "/silence.wav");
  backend->FeedInput(quiet.FileData().data(), quiet.FileData().size());
  const std::filesystem::path file = m_temp / "sim  1.wav";
  SimsQueue& queue = Queue();
  queue.SetReady();
  queue.ExternalStartSR(L"Greeting", plat::ToWindowsPath(file.string()), 0);
  Poke(m_screen);
  ASSERT_EQ(m_startsSR, 1);
  EXPECT_EQ(queue.RecognitionMode(), SimsQueue::kModePass);
  // The program's own wave input runs on the audio clock, the recogniser hears what it passes.
  for (int step = 0; step < 200 && m_screen.recognitions.empty(); ++step) {
    backend->Advance(50);
    Until([] { return false; }, 5);
  }
  ASSERT_EQ(m_screen.recognitions.size(), 1u);
  const bool heard = m_screen.recognitions[0]->result != nullptr;
  if (heard) {
    EXPECT_EQ(m_screen.recognitions[0]->result->Action, L"greet");
  }
  plat::SetAudioBackend(nullptr);
  ASSERT_TRUE(heard);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 44u) << "the answer was recorded";
}

TEST_F(BasicQueueTest, ABusyDeviceIsTriedAHundredTimesAndTheQuitStaysPending) {
  auto owned = std::make_unique<SimsQueue>();
  SimsQueue& queue = *owned;
  m_queues.push_back(std::move(owned));
  std::vector<std::size_t> handledBefore;
  SimsQueueHooks hooks;
  hooks.locateMovie = LocateFixture;
  hooks.startPass = [&](const std::wstring&) {
    handledBefore.push_back(m_main.commands.size());
    return 1;
  };
  m_screen.service = [&queue] { queue.Service(); };
  queue.InitQueue(&m_screen, std::move(hooks));
  queue.SetReady();
  queue.ExternalStartSR(L"Greeting", plat::ToWindowsPath((m_temp / "busy.wav").string()), 0);
  m_main.PostMessage(WM_APP + 64, 7, 0);
  plat::PostQuitMessage(3);
  Poke(m_screen);
  ASSERT_EQ(handledBefore.size(), static_cast<std::size_t>(SimsQueue::kPassAttempts));
  EXPECT_EQ(handledBefore[0], 0u);
  EXPECT_EQ(handledBefore[1], 1u) << "the waiting message was handled between the attempts";
  plat::MSG msg{};
  ASSERT_TRUE(plat::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is still waiting";
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_TRUE(queue.SpeechRecInQueue());
  Jump(SimsQueue::kRecognitionTimeoutMs);
  ASSERT_EQ(m_screen.recognitions.size(), 1u);
  EXPECT_EQ(m_screen.recognitions[0]->result, nullptr) << "a failed start ends as silence";
}

TEST_F(BasicQueueTest, ARecognitionIsInTheQueueWhileWaitingOrListening) {
  SimsQueue& queue = Queue();
  EXPECT_FALSE(queue.SpeechRecInQueue());
  queue.ExternalStart(L"talk", 0, 60, 0, 0);
  EXPECT_FALSE(queue.SpeechRecInQueue());
  queue.ExternalStartSR(L"Greeting", Fixture("en-us-in-hello.wav"), 1);
  EXPECT_TRUE(queue.SpeechRecInQueue()) << "waiting";
  queue.EmptyQueue();
  EXPECT_FALSE(queue.SpeechRecInQueue());
  queue.SetReady();
  queue.ExternalStartSR(L"Greeting", Fixture("en-us-in-hello.wav"), 1);
  Poke(m_screen);
  ASSERT_EQ(m_startsSR, 1);
  EXPECT_TRUE(queue.SpeechRecInQueue()) << "listening";
  ASSERT_TRUE(Until([&] { return !m_screen.recognitions.empty(); }));
  EXPECT_FALSE(queue.SpeechRecInQueue());
}

// Without a sound device or the file, a sound cannot be made or played: each request still
// completes at once with its number and text, and the next request starts.
TEST_F(BasicQueueTest, ASoundThatCannotPlayCompletesAtOnceWithItsNumbers) {
  std::vector<std::unique_ptr<SimsSoundDone>> sounds;
  m_screen.onQueueMessage = [&](WPARAM kind, LPARAM record) {
    if (kind == kSimsSoundDone) sounds.push_back(TakeSoundDone(record));
    if (kind == kSimsRecognitionDone) m_screen.recognitions.push_back(TakeSROutput(record));
    if (kind == kSimsMovieDone) m_screen.movies.push_back(TakeMovieDone(record));
  };
  SimsQueue& queue = Queue();
  queue.SetReady();
  queue.ExternalStartSound(plat::ToWindowsPath((m_temp / "missing.wav").string()), L"first", 100, 1201);
  queue.ExternalStartSound(L"SND_NOT_IN_ANY_LIBRARY", L"second", 101, 7);
  Poke(m_screen);
  Pump();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]->number, 1201);
  EXPECT_EQ(sounds[0]->text, L"first");
  EXPECT_EQ(queue.WaitingCount(), 1u) << "the next waits for the owner";
  queue.SetReady();
  Poke(m_screen);
  Pump();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[1]->number, 7);
  EXPECT_EQ(sounds[1]->text, L"second");
  m_screen.onQueueMessage = {};
}

TEST_F(BasicQueueTest, ACancelledMovieStopsButStaysShownAndLoaded) {
  SimsQueue& queue = Queue();
  queue.SetBasic();
  queue.SetReady();
  queue.ExternalStart(L"talk", 0, 1200, 10, 10);
  Poke(m_screen);
  ASSERT_TRUE(queue.MovieWindow()->IsPlaying());
  EXPECT_EQ(queue.EmptyQueue(), 1);
  EXPECT_FALSE(queue.MovieWindow()->IsPlaying());
  EXPECT_TRUE(queue.MovieWindow()->IsWindowVisible());
  EXPECT_EQ(queue.LoadedMovie(), L"talk");
  EXPECT_TRUE(queue.IsCompleted());
}

// A Basic movie is laid out from the screen's design rectangle onto the screen's own size (the
// 400 x 300 screen is half of 800 x 600) and plays under the video area; the start is traced
// around the call that starts it.
TEST_F(BasicQueueTest, ABasicMovieIsLaidOutOnTheScreenUnderTheVideoArea) {
  QueueScreen area;
  ASSERT_TRUE(area.CreateEx(0, plat::AfxRegisterWndClass(0), L"area", WS_CHILD | WS_VISIBLE, 50, 40, 300, 200,
                            m_screen.GetSafeHwnd(), nullptr));
  basictest::BasicHost host;
  host.videoArea = &area;
  host.design = RECT{0, 0, 800, 600};
  m_pBasicHost = &host;
  SimsQueue& queue = Queue();
  queue.SetBasic();
  queue.SetReady();
  queue.ExternalStart(L"talk", 0, 1200, 100, 80);
  Poke(m_screen);
  TMovieWnd* movie = queue.MovieWindow();
  ASSERT_TRUE(movie->IsPlaying());
  EXPECT_EQ(plat::GetParent(movie->GetSafeHwnd()), area.GetSafeHwnd());
  RECT rc{};
  movie->GetWindowRect(&rc);
  area.ScreenToClient(&rc);
  // The fixture movie is 64 x 48 at (100, 80) in the design.
  EXPECT_EQ(rc.left, 50);
  EXPECT_EQ(rc.top, 40);
  EXPECT_EQ(rc.right, 82);
  EXPECT_EQ(rc.bottom, 64);
  const std::wstring returned = L"Movie Start Call returned. Total Time = ";
  std::vector<std::wstring> starts;
  {
    const std::lock_guard lock(m_traceMutex);
    for (std::wstring line : m_trace) {
      while (!line.empty() && line.back() == L'\n') line.pop_back();
      if (line == L"BQUE: InternalStart" || line == L"Calling Movie Start" || line.starts_with(returned))
        starts.push_back(line);
    }
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0], L"BQUE: InternalStart");
  EXPECT_EQ(starts[1], L"Calling Movie Start");
  const std::wstring ms = starts[2].substr(returned.size());
  EXPECT_TRUE(!ms.empty() && ms.find_first_not_of(L"0123456789") == std::wstring::npos) << "milliseconds: " << ms;
  m_queues.clear();
}

// The Basic queue does not look for the movie's path: a movie that cannot be found asks the
// main window for nothing, and its time-out completes it without completion info.
TEST_F(BasicQueueTest, ABasicMovieThatIsNotFoundEndsByItsTimeOut) {
  SimsQueue& queue = Queue();
  queue.SetBasic();
  queue.SetReady();
  queue.ExternalStart(L"missing", 0, 1200, 0, 0);
  Poke(m_screen);
  Pump();
  EXPECT_TRUE(m_main.commands.empty());
  EXPECT_TRUE(m_screen.movies.empty());
  Jump(SimsQueue::kMovieTimeoutMs);
  ASSERT_EQ(m_screen.movies.size(), 1u);
  EXPECT_EQ(m_screen.movies[0]->info, nullptr);
}

}  // namespace
