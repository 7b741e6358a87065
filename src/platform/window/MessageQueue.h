// The UI thread's queue: posted messages, raw input and sent messages from other threads,
// in arrival order, and the quit state. Safe to use from any thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/window/WinUser.h"

namespace plat {

struct QueuedItem {
  enum class Kind { Posted, Input, Sent };
  Kind kind = Kind::Posted;
  MSG msg;  // Input: message is the raw input message, pt in screen coordinates
  // Sent from another thread: run on the UI thread, then `done` is called with the result.
  std::function<void(LRESULT)> done;
  // Sent without a window: a call to run on the UI thread instead of a window procedure.
  std::function<LRESULT()> call;
};

class MessageQueue {
 public:
  void Push(QueuedItem item);
  // Queues an item to be retrieved before everything else (characters made from a key).
  void PushFront(QueuedItem item);
  // The first item matching the filter; removed when `remove`. Sent items are always taken first.
  bool Take(QueuedItem& out, const std::function<bool(const QueuedItem&)>& match, bool remove);
  bool Empty() const;
  // Waits until something is pushed or the time passes; true when something is waiting.
  bool WaitFor(DWORD ms);
  // Removes every item.
  void Clear();

  void PostQuit(int exitCode);
  bool QuitPending(int* exitCode) const;
  void ClearQuit();

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  std::deque<QueuedItem> m_items;
  bool m_quit = false;
  int m_exitCode = 0;
};

}  // namespace plat
