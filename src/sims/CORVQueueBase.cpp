/*
 * Runs requests one at a time and only when polled: nothing starts until Service is called.
 * AddObject fills the list, Service moves its head to m_pCurrentItem and starts it, and the item
 * stays there until a later Service finds it completed. StartQueue has to give out the tokens
 * before requests can run, and a time-out or EmptyQueue reaches the running request through
 * CancelCurrentOperation.
 */
#include "sims/CORVQueueBase.h"

#include <map>

#include "framework/base/Trace.h"
#include "platform/window/MessageApi.h"
#include "sims/SimsQueueRequest.h"

namespace {

// The queue of each running thread-less timer.
std::map<UINT_PTR, CORVQueueBase*>& TimedQueues() {
  static std::map<UINT_PTR, CORVQueueBase*> queues;
  return queues;
}

}  // namespace

CORVQueueBase::CORVQueueBase() { Trace(L"CQUE: CORVQueueBase\n"); }

// In a destructor the call to OnShutdown no longer reaches a derived override, so a class that has
// one must call Shutdown itself earlier.
CORVQueueBase::~CORVQueueBase() { CORVQueueBase::Shutdown(); }

void CORVQueueBase::StartQueue() {
  m_bInitialized = true;
  m_evQueue.Set();
  m_evCurrentItem.Set();
}

bool CORVQueueBase::AddObject(std::unique_ptr<SimsQueueItem> item) {
  Trace(L"CQUE: AddObject\n");
  if (!item) return false;
  if (!m_evQueue.Take()) {
    m_deferred.push_back(std::move(item));
    return true;
  }
  bool result = false;
  // With 30 requests waiting, the next is refused. A deferred request meets this limit only when
  // RunPending adds it.
  if (m_list.size() < kMaxWaiting) {
    m_list.push_back(std::move(item));
    result = true;
  }
  m_evQueue.Set();
  RunPending();
  return result;
}

void CORVQueueBase::RunPending() {
  if (m_bEmptyPending) EmptyQueue();
  // Without the IsSet test, AddObject would defer the request again and this loop would not end.
  while (!m_deferred.empty() && m_evQueue.IsSet()) {
    std::unique_ptr<SimsQueueItem> next = std::move(m_deferred.front());
    m_deferred.pop_front();
    AddObject(std::move(next));
  }
}

int CORVQueueBase::Service() {
  if (m_pCurrentItem && m_pCurrentItem->isCompleted && !m_pCurrentItem->isCompleted(m_pCurrentItem->data.get()))
    return 0;
  if (m_bPaused) return 0;
  KillQueueTimer();
  if (!m_evQueue.Take()) return 0;
  int result = 0;
  if (m_list.empty()) {
    m_evQueue.Set();
  } else if (!m_evCurrentItem.Take()) {
    m_evQueue.Set();
  } else if (m_list.front()->isReady && !m_list.front()->isReady()) {
    m_evQueue.Set();
    m_evCurrentItem.Set();
  } else {
    m_pCurrentItem = std::move(m_list.front());
    m_list.pop_front();
    // Given back before the start handler runs, so that the handler can add requests directly.
    m_evQueue.Set();
    SimsQueueItem& item = *m_pCurrentItem;
    if (item.timedOut) CreateTimer(item.timeoutMs);
    if (item.start) result = item.start(item.data.get());
    m_evCurrentItem.Set();
  }
  RunPending();
  return result;
}

int CORVQueueBase::EmptyQueue() {
  Trace(L"CQUE: EmptyQueue\n");
  KillQueueTimer();
  m_bEmptyPending = false;
  if (!m_evQueue.Take()) {
    m_bEmptyPending = true;
    return 1;
  }
  m_list.clear();
  m_evQueue.Set();
  // Runs after the list is cleared, so requests deferred during the clearing survive it.
  RunPending();
  CancelCurrentOperation(0);
  return 1;
}

// The request stays current after its handler has run; its completed check still decides when
// Service may go on.
void CORVQueueBase::CancelCurrentOperation(int reason) {
  Trace(L"CQUE: CancelCurrentOperation\n");
  if (!m_pCurrentItem || !m_evCurrentItem.Take()) return;
  if (m_pCurrentItem->timedOut && m_pCurrentItem->data) {
    m_pCurrentItem->data->reason = reason;
    m_pCurrentItem->timedOut(m_pCurrentItem->data.get());
  }
  m_evCurrentItem.Set();
}

void CORVQueueBase::CreateTimer(DWORD ms) {
  Trace(L"CQUE: CreateTimer\n");
  KillQueueTimer();
  // Without a window the system chooses the timer id, so the returned value is the key in the
  // table. A time of 0 becomes 10000 ms.
  m_nTimerId = plat::SetTimer(nullptr, 1, ms ? ms : kDefaultTimeoutMs, &CORVQueueBase::QueueTimerProc);
  if (m_nTimerId) TimedQueues()[m_nTimerId] = this;
}

void CORVQueueBase::KillQueueTimer() {
  if (!m_nTimerId) return;
  plat::KillTimer(nullptr, m_nTimerId);
  TimedQueues().erase(m_nTimerId);
  m_nTimerId = 0;
}

void CORVQueueBase::QueueTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  const auto found = TimedQueues().find(id);
  if (found != TimedQueues().end()) found->second->OnTimer();
}

void CORVQueueBase::OnTimer() {
  Trace(L"CQUE: OnTimer\n");
  // The timer is left running during a pause, so it ticks again after another full period.
  if (m_bPaused) return;
  KillQueueTimer();
  CancelCurrentOperation(1);
}

void CORVQueueBase::Shutdown() {
  Trace(L"CQUE: Shutdown\n");
  if (!m_bInitialized) {
    m_deferred.clear();
    return;
  }
  KillQueueTimer();
  EmptyQueue();
  m_evQueue.Clear();
  m_evCurrentItem.Clear();
  m_deferred.clear();
  m_pCurrentItem.reset();
  OnShutdown();
  m_bPaused = false;
  m_bEmptyPending = false;
  m_bInitialized = false;
}
