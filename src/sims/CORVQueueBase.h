// A queue of requests that runs one request after another: a list of waiting requests, the
// running request, deferral of re-entered calls, pause and one time-out timer per queue.
//
// Re-entrancy: the UI thread re-enters the queue while it handles messages inside a queue
// operation. Two tokens guard the list and the running request; an operation that finds one
// taken defers itself (AddObject, EmptyQueue), does nothing (Service, CancelCurrentOperation),
// and the deferred work runs, in arrival order, as soon as the list's token is given back.
// Each queue's timer is found through a table by timer id, so two queues time out apart.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/window/WinUser.h"
#include "sims/SimsToken.h"

struct SimsQueueRequest;

// One queued request; a handler that is empty is skipped (no completed check: completed).
struct SimsQueueItem {
  DWORD timeoutMs = 0;
  std::unique_ptr<SimsQueueRequest> data;
  std::function<int(SimsQueueRequest*)> start;
  std::function<int(SimsQueueRequest*)> timedOut;
  std::function<int(SimsQueueRequest*)> isCompleted;
  std::function<int()> isReady;
};

class CORVQueueBase {
 public:
  static constexpr std::size_t kMaxWaiting = 30;
  static constexpr DWORD kDefaultTimeoutMs = 10000;

  CORVQueueBase();
  virtual ~CORVQueueBase();
  CORVQueueBase(const CORVQueueBase&) = delete;
  CORVQueueBase& operator=(const CORVQueueBase&) = delete;

  // Starts the next request when the running one has completed, the head is ready and the
  // queue is not paused; the start handler's result, else 0.
  virtual int Service();
  // Drops every waiting request and cancels the running one; always 1.
  virtual int EmptyQueue();
  virtual void SetPaused(int paused) { m_bPaused = paused != 0; }
  // Stops and releases everything; unusable until initialised again.
  virtual void Shutdown();

  // Appends a request: true when appended or deferred, false when refused (the request is then
  // destroyed).
  bool AddObject(std::unique_ptr<SimsQueueItem> item);
  // Runs the running request's time-out handler with the reason (0 cancelled, 1 timed out).
  void CancelCurrentOperation(int reason);
  void CreateTimer(DWORD ms);
  void OnTimer();
  static void QueueTimerProc(HWND, UINT, UINT_PTR id, DWORD);

  bool IsPaused() const { return m_bPaused; }
  bool IsInitialized() const { return m_bInitialized; }
  std::size_t WaitingCount() const { return m_list.size(); }
  std::size_t DeferredCount() const { return m_deferred.size(); }
  UINT_PTR TimerId() const { return m_nTimerId; }
  const SimsQueueItem* CurrentItem() const { return m_pCurrentItem.get(); }

 protected:
  // Gives out the two tokens; the queue counts as initialised from here.
  void StartQueue();
  // The requests waiting behind the running one, in order.
  const std::deque<std::unique_ptr<SimsQueueItem>>& WaitingItems() const { return m_list; }
  // The owner's part of Shutdown.
  virtual void OnShutdown() {}

 private:
  void KillQueueTimer();
  // A pending EmptyQueue, then the deferred requests in arrival order.
  void RunPending();

  bool m_bPaused = false;
  bool m_bInitialized = false;
  SimsToken m_evQueue{SimsToken::Reset::Auto};
  SimsToken m_evCurrentItem{SimsToken::Reset::Auto};
  bool m_bEmptyPending = false;
  std::deque<std::unique_ptr<SimsQueueItem>> m_deferred;
  std::deque<std::unique_ptr<SimsQueueItem>> m_list;
  std::unique_ptr<SimsQueueItem> m_pCurrentItem;
  UINT_PTR m_nTimerId = 0;
};
