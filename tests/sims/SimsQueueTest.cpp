// The conversation queue in a window of its own: the gate of completion and readiness, the
// limit, deferral, time-outs and pause, late reports, emptying, loading movies, a missing
// movie, two queues timing out apart, and a recognition by the scripted recogniser.
#include <gtest/gtest.h>

#include "QueueFixture.h"
#include "speech/CKVSpeechServer.h"
#include "speech/KVClientEntry.h"

namespace {

using SimsQueueTest = QueueBench;

// 180 units of 1/600 s: three tenths of a second.
constexpr int kStretch = 180;

// Readiness is the missing half of the gate here. The first poke leaves the request waiting; once
// SetReady is given, the same poke starts it. The start consumes the readiness, so each further
// request needs a new SetReady. The posted info carries the third argument of ExternalStart, here
// 180.
TEST_F(SimsQueueTest, NothingStartsBeforeTheOwnerIsReady) {
  SimsQueue& queue = Queue();
  queue.ExternalStart(L"talk", 0, kStretch, 10, 10);
  Poke(m_screen);
  Pump();
  EXPECT_EQ(m_startsMovie, 0);
  EXPECT_EQ(queue.WaitingCount(), 1u);
  queue.SetReady();
  Poke(m_screen);
  EXPECT_EQ(m_startsMovie, 1);
  EXPECT_EQ(queue.WaitingCount(), 0u);
  EXPECT_FALSE(queue.IsReady()) << "a start takes the owner's readiness";
  ASSERT_TRUE(Until([&] { return !m_screen.movies.empty(); }));
  ASSERT_NE(m_screen.movies[0]->info, nullptr);
  EXPECT_EQ(m_screen.movies[0]->info->m_iValue, kStretch);
}

// Two requests are queued, and the second is offered to the gate with completion and readiness
// each missing in turn, then with both present. A change that tests just one of the two flags
// fails at one of the middle checks.
TEST_F(SimsQueueTest, TheNextRequestWaitsForCompletionAndThenForProcessing) {
  SimsQueue& queue = Queue();
  queue.SetReady();
  queue.ExternalStart(L"talk", 0, kStretch, 10, 10);
  queue.ExternalStartSR(L"Greeting");
  Poke(m_screen);
  ASSERT_EQ(m_startsMovie, 1);
  // Ready, but the movie has not completed.
  queue.SetReady();
  Poke(m_screen);
  EXPECT_EQ(m_startsSR, 0);
  // The early readiness is taken back before the movie ends. Left standing, it would open the gate
  // as soon as the completion arrived, and the next poke would start the recognition.
  queue.ResetReady();
  ASSERT_TRUE(Until([&] { return !m_screen.movies.empty(); }));
  // Completed, but the owner has not processed the completion.
  Poke(m_screen);
  EXPECT_EQ(m_startsSR, 0);
  queue.SetReady();
  Poke(m_screen);
  EXPECT_EQ(m_startsSR, 1);
}

// Nothing pokes the queue or makes it ready, so no request leaves the list while the loop runs.
// Thirty calls fill it and the thirty-first is dropped without changing the count.
TEST_F(SimsQueueTest, TheThirtyFirstWaitingRequestIsRefused) {
  SimsQueue& queue = Queue();
  for (int i = 0; i < 31; ++i) queue.ExternalStartSR(L"Greeting");
  EXPECT_EQ(queue.WaitingCount(), 30u);
}

TEST_F(SimsQueueTest, RequestsMadeBeforeInitialisationWaitInArrivalOrder) {
  // The queue is built by hand because the requests have to come before InitQueue. Until then they
  // are counted by DeferredCount.
  auto queue = std::make_unique<SimsQueue>();
  queue->ExternalStart(L"talk", 0, kStretch, 0, 0);
  queue->ExternalStartSR(L"Greeting");
  queue->ExternalStart(L"other", 0, kStretch, 0, 0);
  EXPECT_EQ(queue->DeferredCount(), 3u);
  SimsQueueHooks hooks;
  hooks.onStartMovie = [this] { ++m_startsMovie; };
  hooks.onStartSR = [this] { ++m_startsSR; };
  // The hook turns a movie name into a path, so "talk" becomes the fixture "talk.mov". The queue
  // itself keeps the bare name, as LoadedMovie shows below.
  hooks.locateMovie = [](const std::wstring& name) { return SimFixture(plat::ToUtf8(name) + ".mov"); };
  queue->InitQueue(&m_screen, std::move(hooks));
  queue->SetReady();
  // The first service takes them into the list in arrival order; the next starts the first.
  EXPECT_EQ(queue->Service(), 0);
  EXPECT_EQ(queue->DeferredCount(), 0u);
  EXPECT_EQ(queue->WaitingCount(), 3u);
  EXPECT_EQ(queue->Service(), 1);
  EXPECT_EQ(queue->WaitingCount(), 2u);
  EXPECT_EQ(queue->LoadedMovie(), L"talk");
  EXPECT_EQ(m_startsMovie, 1);
  queue->EmptyQueue();
  queue->Shutdown();
  // After a shut-down requests wait again, and the queue's end frees them.
  queue->ExternalStartSR(L"Greeting");
  EXPECT_EQ(queue->DeferredCount(), 1u);
  queue.reset();
}

// The pause swallows a whole time-out period without posting or disarming anything. After the
// pause another whole period passes and one output is posted. The test relies on no answer coming
// for this context, so that the timer alone can end the recognition.
TEST_F(SimsQueueTest, ATimeOutPostsNoResultAndWaitsWhilePaused) {
  SimsQueue& queue = Queue();
  queue.SetReady();
  queue.ExternalStartSR(L"NoSuchContext");
  Poke(m_screen);
  ASSERT_EQ(m_startsSR, 1);
  // The id is kept so that the later comparison shows the same timer still armed, not a new one
  // set during the pause.
  const UINT_PTR timer = queue.TimerId();
  EXPECT_NE(timer, 0u);
  queue.SetPaused(1);
  Jump(SimsQueue::kRecognitionTimeoutMs);
  EXPECT_TRUE(m_screen.recognitions.empty());
  EXPECT_EQ(queue.TimerId(), timer) << "the timer stays armed while paused";
  queue.SetPaused(0);
  Jump(SimsQueue::kRecognitionTimeoutMs);
  ASSERT_EQ(m_screen.recognitions.size(), 1u);
  EXPECT_EQ(m_screen.recognitions[0]->source, 0);
  // A time-out is reported as an output whose result is null, so whoever handles a recognition
  // must test the pointer before reading the texts or the score.
  EXPECT_EQ(m_screen.recognitions[0]->result, nullptr);
  EXPECT_TRUE(queue.IsCompleted());
  // A report after the time-out is dropped.
  const KVResult late{L"hello", L"greet", 9000};
  // The recognition is already completed, so both callbacks must drop the report, whichever client
  // it comes from. Otherwise the owner would get a second output for one request.
  SimsQueue::ConvNotifyCallback(&late, &queue);
  SimsQueue::CommandNotifyCallback(&late, &queue);
  Pump();
  EXPECT_EQ(m_screen.recognitions.size(), 1u);
}

TEST_F(SimsQueueTest, TheScriptedRecogniserAnswersInTheStatesContext) {
  Say("en-us-in-hello.wav");
  SimsQueue& queue = Queue();
  queue.SetReady();
  queue.ExternalStartSR(L"Greeting");
  Poke(m_screen);
  ASSERT_EQ(m_startsSR, 1);
  // Audio is fed after the poke has started the recognition. The answer then comes through the
  // message loop, which is why Until waits for it instead of reading at once.
  Feed(3000);
  ASSERT_TRUE(Until([&] { return !m_screen.recognitions.empty(); }));
  const SimsSROutput& out = *m_screen.recognitions[0];
  EXPECT_EQ(out.source, 0);
  ASSERT_NE(out.result, nullptr);
  EXPECT_EQ(out.result->Result, L"hello");
  EXPECT_EQ(out.result->Action, L"greet");
  EXPECT_EQ(out.result->score, 9000);
  // A second report of the same recognition posts nothing.
  SimsQueue::ConvNotifyCallback(nullptr, &queue);
  Pump();
  EXPECT_EQ(m_screen.recognitions.size(), 1u);
}

// The same result is reported twice, before and after a recognition starts, so the queue's state
// alone decides whether it counts. Source 1 marks an answer from the command callback; the
// conversation's answers and the time-out carry 0.
TEST_F(SimsQueueTest, ACommandResultCountsOnlyWhileListening) {
  SimsQueue& queue = Queue();
  const KVResult repeat{L"repeat", L"repeat", 8000};
  SimsQueue::CommandNotifyCallback(&repeat, &queue);
  Pump();
  EXPECT_TRUE(m_screen.recognitions.empty());
  queue.SetReady();
  queue.ExternalStartSR(L"Greeting");
  Poke(m_screen);
  SimsQueue::CommandNotifyCallback(&repeat, &queue);
  Pump();
  ASSERT_EQ(m_screen.recognitions.size(), 1u);
  EXPECT_EQ(m_screen.recognitions[0]->source, 1);
  ASSERT_NE(m_screen.recognitions[0]->result, nullptr);
  EXPECT_EQ(m_screen.recognitions[0]->result->Action, L"repeat");
}

TEST_F(SimsQueueTest, EmptyingClosesTheRunningMovieSoThatItLoadsAgain) {
  SimsQueue& queue = Queue();
  queue.SetReady();
  // 1200 units are two seconds, long enough for the movie to be still playing when the queue is
  // emptied.
  queue.ExternalStart(L"talk", 0, 1200, 10, 10);
  queue.ExternalStartSR(L"Greeting");
  Poke(m_screen);
  ASSERT_TRUE(queue.MovieWindow()->IsPlaying());
  EXPECT_EQ(queue.EmptyQueue(), 1);
  EXPECT_EQ(queue.WaitingCount(), 0u);
  // Emptying also forgets the loaded name. If it stayed, a later request for "talk" would be taken
  // for the movie already loaded, although its window has been closed.
  EXPECT_EQ(queue.LoadedMovie(), L"");
  EXPECT_FALSE(queue.MovieWindow()->IsPlaying());
  EXPECT_FALSE(queue.MovieWindow()->IsWindowVisible());
  EXPECT_TRUE(queue.IsCompleted());
  // The cancelled movie's late end is dropped.
  queue.MovieWindow()->FireSegmentDone();
  Pump();
  EXPECT_TRUE(m_screen.movies.empty());
}

TEST_F(SimsQueueTest, TheLoadedMovieIsNotLoadedAgain) {
  SimsQueue& queue = Queue();
  queue.SetReady();
  queue.ExternalStart(L"talk", 0, kStretch, 30, 40);
  Poke(m_screen);
  // The player's address is kept as proof of identity: the same pointer after the second request
  // means that the movie was not opened again.
  const plat::MoviePlayer* player = queue.MovieWindow()->GetPlayer();
  ASSERT_NE(player, nullptr);
  RECT rc{};
  queue.MovieWindow()->GetWindowRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 64);
  EXPECT_EQ(rc.bottom - rc.top, 48);
  ASSERT_TRUE(Until([&] { return !m_screen.movies.empty(); }));
  queue.SetReady();
  // The name differs in case alone, so the comparison with the loaded movie must ignore case. The
  // new segment start of 600 still has to reach the existing player.
  queue.ExternalStart(L"TALK", 600, kStretch, 100, 100);
  Poke(m_screen);
  EXPECT_EQ(queue.MovieWindow()->GetPlayer(), player);
  EXPECT_EQ(queue.MovieWindow()->GetSegmentStart(), 600);
  ASSERT_TRUE(Until([&] { return m_screen.movies.size() == 2; }));
  queue.SetReady();
  queue.ExternalStart(L"other", 0, kStretch, 0, 0);
  Poke(m_screen);
  EXPECT_EQ(queue.LoadedMovie(), L"other");
  queue.MovieWindow()->GetWindowRect(&rc);
  // A different name loads a new movie and the window takes its size: the width goes from 64 to
  // 80.
  EXPECT_EQ(rc.right - rc.left, 80);
}

TEST_F(SimsQueueTest, AMissingMovieAsksForTheIntroAndHoldsTheQueue) {
  SimsQueue& queue = Queue();
  queue.SetReady();
  queue.ExternalStart(L"absent", 0, kStretch, 0, 0);
  queue.ExternalStartSR(L"Greeting");
  Poke(m_screen);
  Pump();
  EXPECT_TRUE(m_screen.commands.empty());
  // The request goes to the main window and not to the screen, whose command list stays empty. The
  // movie counts as not completed, which is what blocks the recognition behind it.
  EXPECT_EQ(m_main.commands, (std::vector<std::pair<WPARAM, LPARAM>>{{901, 0}}));
  EXPECT_FALSE(queue.IsCompleted());
  Jump(SimsQueue::kMovieTimeoutMs);
  queue.SetReady();
  Poke(m_screen);
  EXPECT_EQ(m_startsSR, 0) << "the queue holds until it is emptied";
  EXPECT_TRUE(m_screen.movies.empty()) << "the time-out posts nothing";
  queue.EmptyQueue();
  EXPECT_TRUE(queue.IsCompleted());
}

// Queue a starts at 0 ms and b at 5000 ms. At 10000 ms a has timed out and b has not; at 15000 ms
// b has too. A timer shared by the two queues would end both together or post to the wrong screen.
TEST_F(SimsQueueTest, TwoQueuesTimeOutApart) {
  QueueScreen second;
  MakeScreen(second);
  SimsQueue& a = Queue();
  SimsQueue& b = MakeQueue(second);
  a.SetReady();
  a.ExternalStartSR(L"NoSuchContext");
  Poke(m_screen);
  Jump(5000);
  b.SetReady();
  b.ExternalStartSR(L"NoSuchContext");
  Poke(second);
  EXPECT_NE(a.TimerId(), b.TimerId());
  Jump(5000);
  EXPECT_EQ(m_screen.recognitions.size(), 1u);
  EXPECT_TRUE(second.recognitions.empty());
  EXPECT_FALSE(b.IsCompleted());
  Jump(5000);
  EXPECT_EQ(second.recognitions.size(), 1u);
  EXPECT_EQ(m_screen.recognitions.size(), 1u);
  // The second screen is a local and is gone before the fixture is torn down. Its service hook and
  // its queue are therefore removed first, while the window they refer to still exists.
  second.service = {};
  m_queues.pop_back();
  second.DestroyWindow();
}

}  // namespace

TEST_F(SimsQueueTest, ASecondVisitListensForCommandsAndTakesTheWrongAnswersAgain) {
  SimsQueue& queue = Queue();
  CKVSpeechServer* server = CKVSpeechServer::Instance();
  ASSERT_NE(server, nullptr);
  // The entry is looked up anew at each call, since unregistering removes it and a pointer from an
  // earlier visit must not be used again.
  const auto commandEntry = [&]() -> const KVClientEntry* {
    return server->GetEntry(queue.CommandClient()->GetInstance());
  };
  // The second pass is the real test: it fails if unregistering leaves something behind that keeps
  // the command client from getting its context or becoming active again.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    queue.RegisterClients();
    const KVClientEntry* entry = commandEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->strContext, L"Command");
    EXPECT_NE(entry->hCtx, 0);
    EXPECT_EQ(entry->bActivate, 1);
    EXPECT_TRUE(queue.CommandClient()->IsActive());
    EXPECT_EQ(server->GetDefaultClient(), queue.ConversationClient());
    queue.UnregisterClients();
    EXPECT_EQ(commandEntry(), nullptr);
    EXPECT_EQ(server->GetEntry(queue.ConversationClient()->GetInstance()), nullptr);
    EXPECT_EQ(server->GetDefaultClient(), nullptr);
  }
  // Another screen's client made default meanwhile keeps its place.
  CKVSpeechClient other(1, nullptr, nullptr, nullptr);
  queue.RegisterClients();
  server->SetDefaultClient(&other);
  // Unregistering gives up the default place if the queue's own conversation client holds it.
  // Clearing it unconditionally would silence a screen that took over in between.
  queue.UnregisterClients();
  EXPECT_EQ(server->GetDefaultClient(), &other);
}
