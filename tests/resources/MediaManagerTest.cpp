/*
 * Checks how TMediaManager queues media objects, starts them, and reports what happened. Items are
 * added with a start mode and a wait flag, StartQueue lets the queue run, and Update starts
 * whatever may start. Media events then finish the active objects and free the queue.
 * Notifications are stored until FlushNotifications hands them to the listener, so the tests flush
 * before they look. FakeMedia stands in for real media and counts the calls it gets, and the last
 * test sends stop events from a second thread.
 */
#include "resources/TMediaManager.h"
#include "resources/TMediaObject.h"

#include "platform/core/TraceSink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// A media object that records what the manager asks of it.
class FakeMedia : public TMediaObject {
 public:
  // A ready value of 0 makes an object that AddItem refuses.
  explicit FakeMedia(int ready = 1) { m_bReady = ready; }
  int IsPlaying() override { return m_bPlaying; }
  // Playing does not end by itself: it lasts until Stop is called or a test clears the flag, and a
  // test reports the end through OnMediaEvent.
  int Play(int) override {
    ++m_nPlays;
    m_bPlaying = 1;
    return 1;
  }
  int Stop(int) override {
    ++m_nStops;
    m_bPlaying = 0;
    return 1;
  }
  int Pause() override { return ++m_nPauses; }
  int ResumeIfPaused() override { return ++m_nResumes; }
  void OnStartHook() override { ++m_nStartHooks; }
  void OnFinishedHook() override { ++m_nFinishedHooks; }
  // Joins the arguments with bars so that one comparison checks them all, and marks the content
  // ready as a real preparation would.
  void PrepareFromNames(ResourceKey first, ResourceKey second, int value) override {
    m_prepared = first.m_strName + L"|" + second.m_strName + L"|" + std::to_wstring(value);
    m_bContentReady = 1;
  }

  // Atomic because the threaded test clears it on the timer thread while Play sets it on the
  // thread that runs Update.
  std::atomic<int> m_bPlaying{0};
  int m_nPlays = 0;
  int m_nStops = 0;
  int m_nPauses = 0;
  int m_nResumes = 0;
  int m_nStartHooks = 0;
  int m_nFinishedHooks = 0;
  std::wstring m_prepared;
};

class RecordingListener : public TMediaListener {
 public:
  // Keeps a reference, so the vector has to outlive the listener.
  explicit RecordingListener(std::vector<MediaNotification>& seen) : m_seen(seen) {}
  void OnNotification(const MediaNotification& n) override { m_seen.push_back(n); }

 private:
  std::vector<MediaNotification>& m_seen;
};

class MediaManager : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetTraceResponder([this](plat::TraceChannel channel, std::wstring_view line) {
      if (channel == plat::TraceChannel::Error) m_errors.emplace_back(line);
    });
    m_manager.SetListener(std::make_unique<RecordingListener>(m_seen));
  }
  // The responder captures the fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { plat::SetTraceResponder(nullptr); }

  // Delivers the stored notifications and returns their codes in order. Because m_seen is emptied
  // first, it holds just this batch afterwards, and the tests read ids and counts from it. Calling
  // this also uses the notifications up.
  std::vector<DWORD> Codes() {
    m_seen.clear();
    m_manager.FlushNotifications();
    std::vector<DWORD> codes;
    for (const auto& n : m_seen) codes.push_back(n.m_dwCode);
    return codes;
  }

  std::vector<std::wstring> m_errors;
  // Declared before the manager and so destroyed after it, which keeps the listener's reference
  // valid while the manager goes away.
  std::vector<MediaNotification> m_seen;
  TMediaManager m_manager;
};

TEST_F(MediaManager, ModeOneHoldsTheQueueUntilTheStopEvent) {
  FakeMedia first;
  FakeMedia second;
  EXPECT_EQ(m_manager.AddItem(&first, 1, 0), 1);
  EXPECT_EQ(m_manager.AddItem(&second, 1, 0), 2);
  m_manager.Update();
  EXPECT_EQ(first.m_nPlays, 0) << "nothing starts before the queue is started";
  m_manager.StartQueue();
  ASSERT_EQ(Codes(), std::vector<DWORD>{MediaNotification::QueueStarted});
  EXPECT_EQ(m_seen[0].m_dwCount1, 2u);

  m_manager.Update();
  EXPECT_EQ(first.m_nStartHooks, 1);
  EXPECT_EQ(first.m_nPlays, 1);
  EXPECT_EQ(first.Owner(), &m_manager);
  EXPECT_EQ(m_manager.Current(), &first);
  ASSERT_EQ(Codes(), std::vector<DWORD>{MediaNotification::Started});
  EXPECT_EQ(m_seen[0].m_pObject, &first);
  EXPECT_EQ(m_seen[0].m_dwId, 1u);
  m_manager.Update();
  EXPECT_EQ(second.m_nPlays, 0) << "held while the first plays";

  // Event 5 reports a start and leaves the object active. Event 6 below finishes it, clears its
  // owner and lets the next mode 1 item start.
  m_manager.OnMediaEvent(&first, 5);
  m_manager.Update();
  EXPECT_EQ(second.m_nPlays, 0) << "a start event does not free the queue";
  m_manager.OnMediaEvent(&first, 6);
  EXPECT_EQ(first.m_nFinishedHooks, 1);
  EXPECT_EQ(first.Owner(), nullptr);
  ASSERT_EQ(Codes(), std::vector<DWORD>{MediaNotification::Finished});
  EXPECT_EQ(m_seen[0].m_dwId, 1u);
  m_manager.Update();
  EXPECT_EQ(second.m_nPlays, 1) << "the second starts on the first idle pass after the stop";

  // Event 1 finishes an object as well. Started is in the batch below because nothing was flushed
  // since the second object began to play, and QueueDone follows as nothing is left.
  m_manager.OnMediaEvent(&second, 1);
  ASSERT_EQ(Codes(), (std::vector<DWORD>{MediaNotification::Started, MediaNotification::Finished,
                                         MediaNotification::QueueDone}));
  EXPECT_EQ(m_seen[2].m_dwCount1, 0u);
  EXPECT_EQ(m_seen[2].m_dwCount2, 0u);
}

TEST_F(MediaManager, ModeZeroPlaysSideBySideAndTheWaitFlagWaitsForSilence) {
  FakeMedia a;
  FakeMedia b;
  FakeMedia waiting;
  m_manager.AddItem(&a, 0, 0);
  m_manager.AddItem(&b, 0, 0);
  m_manager.AddItem(&waiting, 0, 1);
  m_manager.StartQueue();
  // Two passes are run for the two objects that may play side by side.
  m_manager.Update();
  m_manager.Update();
  EXPECT_EQ(a.m_nPlays, 1);
  EXPECT_EQ(b.m_nPlays, 1);
  EXPECT_EQ(m_manager.ActiveCount(), 2);
  m_manager.Update();
  EXPECT_EQ(waiting.m_nPlays, 0);
  // One of the two still plays after this, so the item with the wait flag goes on waiting until b
  // has finished too.
  m_manager.OnMediaEvent(&a, 6);
  m_manager.Update();
  EXPECT_EQ(waiting.m_nPlays, 0);
  m_manager.OnMediaEvent(&b, 6);
  m_manager.Update();
  EXPECT_EQ(waiting.m_nPlays, 1);
}

TEST_F(MediaManager, ObjectsThatAreNotReadyAreRefused) {
  FakeMedia missing(0);
  EXPECT_EQ(m_manager.AddItem(&missing, 0, 0), 0);
  EXPECT_EQ(m_manager.QueuedCount(), 0);
  EXPECT_EQ(missing.Owner(), nullptr);
  EXPECT_EQ(m_errors, std::vector<std::wstring>{L"TMediaManager: Media Can't Be Added"});

  m_errors.clear();
  // Starting an empty queue logs an error, leaves the manager stopped and sends no notification.
  m_manager.StartQueue();
  EXPECT_EQ(m_errors, std::vector<std::wstring>{L"MediaManager: Can't start empty queue"});
  EXPECT_EQ(m_manager.State(), TMediaManager::Stopped);
  EXPECT_TRUE(Codes().empty());

  FakeMedia ready;
  EXPECT_EQ(m_manager.AddItem(&ready, 0, 0), 1) << "a refused object takes no id";
}

TEST_F(MediaManager, StopPauseResumeAndClear) {
  FakeMedia active;
  FakeMedia queued;
  m_manager.AddItem(&active, 0, 0);
  m_manager.AddItem(&queued, 7, 0);  // an unknown start mode never starts
  m_manager.StartQueue();
  m_manager.Update();
  m_manager.Update();
  EXPECT_EQ(queued.m_nPlays, 0);

  m_manager.ResumeAll();
  EXPECT_EQ(active.m_nResumes, 0) << "resume only when paused";
  m_manager.PauseAll();
  EXPECT_EQ(m_manager.State(), TMediaManager::Paused);
  EXPECT_EQ(active.m_nPauses, 1);
  m_manager.ResumeAll();
  EXPECT_EQ(m_manager.State(), TMediaManager::Running);
  EXPECT_EQ(active.m_nResumes, 1);

  // Uses up the notifications from starting the queue, so the next batch holds only what StopAll
  // sends.
  Codes();
  m_manager.StopAll(1);
  EXPECT_EQ(active.m_nStops, 1);
  EXPECT_EQ(active.Owner(), nullptr);
  EXPECT_EQ(m_manager.State(), TMediaManager::Stopped);
  EXPECT_EQ(m_manager.QueuedCount(), 1) << "queued entries stay";
  // StopAll sends QueueDone alone, with no Finished for the object it stopped. The counts are 1
  // here because the mode 7 item is still queued.
  ASSERT_EQ(Codes(), std::vector<DWORD>{MediaNotification::QueueDone});
  EXPECT_EQ(m_seen[0].m_dwCount1, 1u);
  EXPECT_EQ(m_seen[0].m_dwCount2, 1u);
  m_manager.PauseAll();
  EXPECT_EQ(m_manager.State(), TMediaManager::Stopped) << "pause only when running";

  m_manager.ClearAll();
  EXPECT_EQ(m_manager.QueuedCount(), 0);
  EXPECT_EQ(queued.Owner(), nullptr);
  EXPECT_EQ(queued.m_nStops, 0) << "clearing stops nothing";
}

TEST_F(MediaManager, NamesPrepareAnObjectWhoseContentIsNotReady) {
  FakeMedia lazy;
  // Without ready content the manager has to call PrepareFromNames with the names and the value
  // given when the item was added.
  lazy.m_bContentReady = 0;
  m_manager.AddNamedItem(&lazy, ResourceKey(L"SND_A"), ResourceKey(L"SND_B"), 7, 0, 0);
  FakeMedia ready;
  m_manager.AddNamedItem1(&ready, ResourceKey(L"SND_C"), 0, 0);
  m_manager.StartQueue();
  m_manager.Update();
  m_manager.Update();
  EXPECT_EQ(lazy.m_prepared, L"SND_A|SND_B|7");
  EXPECT_EQ(ready.m_prepared, L"") << "content already ready";
  // Ids count up in the order of adding, whichever of the two methods adds the item.
  EXPECT_EQ(ready.m_iMediaId, 2);
}

TEST_F(MediaManager, TheLastFinishIsNotedEvenWithoutAListener) {
  m_manager.DeleteListener();
  FakeMedia only;
  m_manager.AddItem(&only, 0, 0);
  m_manager.StartQueue();
  m_manager.Update();
  m_manager.OnMediaEvent(&only, 6);
  // Starting the queue and the object left nothing behind without a listener; a single
  // notification is stored, and flushing drops it with nobody to receive it.
  EXPECT_EQ(m_manager.PendingNotifications(), 1);
  m_manager.FlushNotifications();
  EXPECT_EQ(m_manager.PendingNotifications(), 0);
  EXPECT_TRUE(m_seen.empty());
}

TEST_F(MediaManager, MutedNotificationsAreDropped) {
  // Muting has to come before StartQueue, which would otherwise store QueueStarted.
  m_manager.SetMute(1);
  FakeMedia only;
  m_manager.AddItem(&only, 0, 0);
  m_manager.StartQueue();
  EXPECT_TRUE(Codes().empty());
  EXPECT_EQ(m_manager.PendingNotifications(), 0);
}

TEST_F(MediaManager, ADestroyedObjectLeavesTheManager) {
  auto active = std::make_unique<FakeMedia>();
  auto queued = std::make_unique<FakeMedia>();
  m_manager.AddItem(active.get(), 0, 0);
  m_manager.AddItem(queued.get(), 1, 0);
  m_manager.StartQueue();
  m_manager.Update();
  // One object is active and the other still queued at this point, so both lists have to let go of
  // an object that is destroyed.
  active.reset();
  queued.reset();
  EXPECT_EQ(m_manager.ActiveCount(), 0);
  EXPECT_EQ(m_manager.QueuedCount(), 0);
}

// Stop events arrive on the sound timer's thread while the UI thread runs the queue.
TEST(ThreadedMediaManager, StopEventsFromAnotherThreadFreeTheQueue) {
  TMediaManager manager;
  // Declared after the manager and so destroyed first, while the manager they may still be listed
  // in exists.
  std::vector<std::unique_ptr<FakeMedia>> objects;
  for (int i = 0; i < 50; ++i) {
    objects.push_back(std::make_unique<FakeMedia>());
    manager.AddItem(objects.back().get(), 1, 0);
  }
  manager.StartQueue();
  std::atomic<bool> done{false};
  std::thread timer([&] {
    while (!done) {
      for (auto& object : objects) {
        // The exchange reads and clears the flag in one step, so each play gives exactly one stop
        // event. The event can be sent while Update is still busy starting that object.
        if (object->m_bPlaying.exchange(0)) manager.OnMediaEvent(object.get(), 6);
      }
      std::this_thread::yield();
    }
  });
  // The pass limit turns a lost stop event into a failed check below instead of an endless loop.
  for (int pass = 0; pass < 2000000 && manager.QueuedCount() + manager.ActiveCount() > 0; ++pass) {
    manager.Update();
    std::this_thread::yield();
  }
  // The timer thread uses the manager and the objects, so it has to be joined before either is
  // destroyed.
  done = true;
  timer.join();
  EXPECT_EQ(manager.QueuedCount(), 0);
  EXPECT_EQ(manager.ActiveCount(), 0);
  for (auto& object : objects) EXPECT_EQ(object->m_nPlays, 1);
}

}  // namespace
