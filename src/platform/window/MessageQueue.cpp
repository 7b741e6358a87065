/*
 * Holds the items, the quit flag and the exit code under one mutex and wakes waiters after a push
 * or a quit. The quit is a flag beside the items, so Take does not return it and readers ask
 * QuitPending.
 */
#include "platform/window/MessageQueue.h"

#include <chrono>

namespace plat {

void MessageQueue::Push(QueuedItem item) {
  {
    std::lock_guard lock(m_mutex);
    m_items.push_back(std::move(item));
  }
  m_cv.notify_all();
}

void MessageQueue::PushFront(QueuedItem item) {
  {
    std::lock_guard lock(m_mutex);
    m_items.push_front(std::move(item));
  }
  m_cv.notify_all();
}

bool MessageQueue::Take(QueuedItem& out, const std::function<bool(const QueuedItem&)>& match, bool remove) {
  // The predicate runs under this lock, so it must not call back into the queue.
  std::lock_guard lock(m_mutex);
  auto pick = m_items.end();
  for (auto it = m_items.begin(); it != m_items.end(); ++it) {
    // The scan goes on past a first match, because a sent item further back still wins.
    if (it->kind == QueuedItem::Kind::Sent) {
      pick = it;
      break;
    }
    if (pick == m_items.end() && (!match || match(*it))) pick = it;
  }
  if (pick == m_items.end()) return false;
  if (remove || pick->kind == QueuedItem::Kind::Sent) {
    out = std::move(*pick);
    m_items.erase(pick);
  } else {
    // A peek copies only kind and message; the callbacks stay with the queued item.
    out.kind = pick->kind;
    out.msg = pick->msg;
  }
  return true;
}

bool MessageQueue::Empty() const {
  std::lock_guard lock(m_mutex);
  return m_items.empty();
}

bool MessageQueue::WaitFor(DWORD ms) {
  std::unique_lock lock(m_mutex);
  return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !m_items.empty() || m_quit; });
}

void MessageQueue::Clear() {
  std::deque<QueuedItem> items;
  {
    std::lock_guard lock(m_mutex);
    // Swapped out so that the done callbacks run without the lock.
    items.swap(m_items);
    m_quit = false;
  }
  // Senders waiting on other threads are released with 0.
  for (auto& item : items) {
    if (item.done) item.done(0);
  }
}

void MessageQueue::PostQuit(int exitCode) {
  {
    std::lock_guard lock(m_mutex);
    m_quit = true;
    m_exitCode = exitCode;
  }
  m_cv.notify_all();
}

bool MessageQueue::QuitPending(int* exitCode) const {
  std::lock_guard lock(m_mutex);
  if (m_quit && exitCode) *exitCode = m_exitCode;
  return m_quit;
}

void MessageQueue::ClearQuit() {
  std::lock_guard lock(m_mutex);
  m_quit = false;
}

}  // namespace plat
