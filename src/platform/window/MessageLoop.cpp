// Posting, sending, retrieving and dispatching messages; window timers; the message hook.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <condition_variable>
#include <thread>

#include "platform/core/TraceSink.h"
#include "platform/window/Desktop.h"
#include "platform/window/InputRouting.h"
#include "platform/window/MessageApi.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace plat {
namespace {

WindowSystem& Sys() { return WindowSystem::Get(); }

// Guards g_hook only while it is copied or replaced; the hook itself runs unlocked.
std::mutex g_hookMutex;
MessageHook g_hook;
// Held while the installed clock runs, so that clock must not call MessageClockNow or
// SetMessageClock.
std::mutex g_clockMutex;
MillisecondClock g_clock;
// A default id means that no UI thread has been recorded yet.
std::atomic<std::thread::id> g_uiThread{};
// The last message taken off by GetMessageW or PeekMessageW; a peek without removal leaves it
// alone.
MSG g_lastMessage;

void TraceHandlerFault(const MSG& msg, const char* what) {
  wchar_t head[64];
  std::swprintf(head, 64, L"Message 0x%04X to window %p: ", msg.message, static_cast<void*>(msg.hwnd));
  std::wstring text = head;
  text += L"the handler threw: ";
  // Widens byte by byte; the unsigned step keeps bytes above 127 from being sign-extended.
  for (const char* p = what; *p; ++p) text += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  text += L"\n";
  TraceWrite(TraceChannel::Error, text);
}

// Until a thread has been recorded every thread passes, so sends are then plain calls.
bool OnUiThread() {
  const std::thread::id ui = g_uiThread.load();
  return ui == std::thread::id{} || ui == std::this_thread::get_id();
}

// A range of 0 to 0 means no filter, so it lets every message through.
bool InRange(UINT msg, UINT min, UINT max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }

bool MatchesWindow(HWND msgWnd, HWND filter) {
  return !filter || msgWnd == filter || IsChild(filter, msgWnd);
}

// Runs a message sent from another thread.
void RunSent(QueuedItem& item) {
  LRESULT result = 0;
  if (item.call) {
    result = item.call();
  } else if (Sys().Exists(item.msg.hwnd)) {
    result = CallProc(item.msg.hwnd, item.msg.message, item.msg.wParam, item.msg.lParam);
  }
  // Also called with 0 when the window is gone, so that the sender wakes at once.
  if (item.done) item.done(result);
}

// The next due timer, or null.
WindowTimer* DueTimer(HWND filter) {
  const DWORD now = MessageClockNow();
  WindowTimer* best = nullptr;
  for (auto& t : Sys().m_timers) {
    if (filter && t.hwnd != filter) continue;
    // The signed difference survives the clock's wrap: with now at 5 and due at 0xFFFFFFFB it is
    // 10, so the timer is 10 ms late.
    if (static_cast<std::int32_t>(now - t.due) < 0) continue;
    if (!best || static_cast<std::int32_t>(t.due - best->due) < 0) best = &t;
  }
  return best;
}

// Works in a fixed order: sent items are run on the spot, then come posted messages and input,
// then a pending quit, then paints, then due timers. Paints and timers therefore wait until no
// matching queued item is left. The loop repeats because a sent item or input without a target
// yields nothing to return.
bool Retrieve(MSG& out, HWND filter, UINT min, UINT max, bool remove) {
  // The first thread to retrieve messages becomes the UI thread.
  NoteUiThread();
  for (;;) {
    QueuedItem item;
    auto match = [&](const QueuedItem& q) {
      // Raw input has no window until ResolveInput finds one, so it cannot pass a window filter,
      // and the range is tested on the raw message.
      if (q.kind == QueuedItem::Kind::Input) return !filter && InRange(q.msg.message, min, max);
      return InRange(q.msg.message, min, max) && (!q.msg.hwnd || Sys().Exists(q.msg.hwnd)) &&
             (!filter || (q.msg.hwnd && MatchesWindow(q.msg.hwnd, filter)));
    };
    // Messages for windows that are gone are dropped before anything else is looked at.
    QueuedItem dead;
    while (Sys().m_queue.Take(dead, [](const QueuedItem& q) {
      return q.kind == QueuedItem::Kind::Posted && q.msg.hwnd && !WindowSystem::Get().Exists(q.msg.hwnd);
    }, true)) {
      // Take hands out sent items whatever the predicate says, so one can turn up here and must be
      // run for its sender.
      if (dead.kind == QueuedItem::Kind::Sent) RunSent(dead);
    }
    if (!Sys().m_queue.Take(item, match, remove)) break;
    if (item.kind == QueuedItem::Kind::Sent) {
      RunSent(item);
      continue;
    }
    if (item.kind == QueuedItem::Kind::Input) {
      if (auto resolved = ResolveInput(item.msg, remove)) {
        out = *resolved;
        return true;
      }
      if (!remove) {
        // Input that reaches no window: take it out so a peek does not see it forever.
        Sys().m_queue.Take(item, match, true);
      }
      continue;
    }
    out = item.msg;
    return true;
  }
  int exitCode = 0;
  if (Sys().m_queue.QuitPending(&exitCode) && InRange(WM_QUIT, min, max)) {
    // A peek without removal leaves the quit pending.
    if (remove) Sys().m_queue.ClearQuit();
    out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, MessageClockNow(), Sys().m_cursorPos};
    return true;
  }
  // Paint messages are made on demand from the update regions and are not stored in the queue.
  if (InRange(WM_PAINT, min, max) && NextPaint(out, filter)) return true;
  if (InRange(WM_TIMER, min, max)) {
    if (WindowTimer* t = DueTimer(filter)) {
      out = MSG{t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc), MessageClockNow(), Sys().m_cursorPos};
      // Counts from now, not from the old due time, so missed ticks do not pile up: a 100 ms timer
      // due at 1000 and taken at 1250 is next due at 1350.
      if (remove) t->due = MessageClockNow() + t->elapse;
      return true;
    }
  }
  return false;
}

// Milliseconds until the next timer falls due, capped.
DWORD WaitBudget(DWORD cap) {
  const DWORD now = MessageClockNow();
  DWORD wait = cap;
  for (const auto& t : Sys().m_timers) {
    const auto left = static_cast<std::int32_t>(t.due - now);
    // With a cap of 50, a timer 20 ms away gives 20 and an overdue one gives 0.
    wait = std::min<DWORD>(wait, left <= 0 ? 0 : static_cast<DWORD>(left));
  }
  return wait;
}

}  // namespace

void NoteUiThread() {
  std::thread::id none{};
  // The exchange succeeds only while no thread is recorded, so the first caller wins and later
  // calls change nothing.
  g_uiThread.compare_exchange_strong(none, std::this_thread::get_id());
}

LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const WindowObject* w = WindowSystem::Get().Find(hwnd);
  if (!w) return 0;
  // Copied before the hook runs, since the hook may destroy the window and leave w dangling.
  const WNDPROC proc = w->proc;
  {
    MessageHook hook;
    {
      std::lock_guard lock(g_hookMutex);
      // Calling a copy outside the lock lets the hook send messages or replace itself without a
      // deadlock.
      hook = g_hook;
    }
    if (hook) hook(MSG{hwnd, msg, wParam, lParam, MessageClockNow(), WindowSystem::Get().m_cursorPos});
  }
  return proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A null window is accepted and makes a message for the thread; a handle that no longer exists
  // fails.
  if (hwnd && !Sys().Exists(hwnd)) return FALSE;
  QueuedItem item;
  item.msg = MSG{hwnd, msg, wParam, lParam, MessageClockNow(), POINT{}};
  Sys().m_queue.Push(std::move(item));
  return TRUE;
}

namespace {

// Queues a sent item for the UI thread and waits for its result. Bounded: the wait ends when
// the watched window is gone or the queue quits (the result is then 0).
LRESULT SendToUiThread(QueuedItem item, HWND watch) {
  struct Reply {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    LRESULT result = 0;
  };
  // Shared with the done callback, which may still run after the sender has stopped waiting.
  auto reply = std::make_shared<Reply>();
  item.kind = QueuedItem::Kind::Sent;
  item.done = [reply](LRESULT r) {
    std::lock_guard lock(reply->mutex);
    reply->result = r;
    reply->done = true;
    reply->cv.notify_all();
  };
  Sys().m_queue.Push(std::move(item));
  std::unique_lock lock(reply->mutex);
  // If the UI thread answered before this lock was taken, done is already set and no wait takes
  // place.
  while (!reply->done) {
    if (reply->cv.wait_for(lock, std::chrono::milliseconds(50), [&] { return reply->done; })) break;
    if ((watch && !Sys().Exists(watch)) || Sys().m_queue.QuitPending(nullptr)) return 0;
  }
  return reply->result;
}

}  // namespace

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!Sys().Exists(hwnd)) return 0;
  // On the UI thread the procedure is called directly, ahead of anything still queued.
  if (OnUiThread()) return CallProc(hwnd, msg, wParam, lParam);
  QueuedItem item;
  item.msg = MSG{hwnd, msg, wParam, lParam, MessageClockNow(), POINT{}};
  return SendToUiThread(std::move(item), hwnd);
}

LRESULT RunOnUiThread(const std::function<LRESULT()>& call) {
  if (OnUiThread()) return call();
  QueuedItem item;
  item.call = call;
  // There is no window to watch, so only the result or a pending quit ends the wait.
  return SendToUiThread(std::move(item), nullptr);
}

bool IsUiThread() { return OnUiThread(); }

void PostQuitMessage(int exitCode) { Sys().m_queue.PostQuit(exitCode); }

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  for (;;) {
    if (Retrieve(*msg, hwnd, filterMin, filterMax, true)) {
      g_lastMessage = *msg;
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    // Paints and timers do not wake the queue, so the wait is cut to the next due timer and to 50
    // ms at most.
    WaitMessageTimeout(WaitBudget(50));
  }
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  Desktop::Get().PumpBackend();
  MSG found;
  if (!Retrieve(found, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)) {
    // Shown only when nothing is left to retrieve, so a burst of messages is presented together.
    Desktop::Get().PresentIfDirty();
    return FALSE;
  }
  if (removeFlags & PM_REMOVE) g_lastMessage = found;
  if (msg) *msg = found;
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  // What a handler throws ends that message, not the loop: it is traced with the message and
  // the window, and the loop goes on.
  try {
    // Must come before the window test, because a timer with a callback may have no window.
    if (msg->message == WM_TIMER && msg->lParam) {
      reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
      return 0;
    }
    if (!msg->hwnd) return 0;
    // Takes the detour through DispatchPaint so that a handler which leaves the update region
    // untouched is not asked again forever.
    if (msg->message == WM_PAINT) return DispatchPaint(msg->hwnd);
    return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  } catch (const std::exception& e) {
    TraceHandlerFault(*msg, e.what());
  } catch (...) {
    TraceHandlerFault(*msg, "unknown exception");
  }
  return 0;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  switch (msg->wParam) {
    case VK_RETURN:
    case VK_BACK:
    case VK_ESCAPE:
    case VK_TAB:
    {
      // The character comes next, before any later input.
      QueuedItem item;
      // The key code serves as the character, since for these four keys both are equal: 13, 8, 27
      // and 9.
      item.msg = MSG{msg->hwnd, WM_CHAR, msg->wParam, msg->lParam, msg->time, msg->pt};
      Sys().m_queue.PushFront(std::move(item));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL WaitMessageTimeout(DWORD timeoutMs) {
  Desktop::Get().PresentIfDirty();
  if (!Desktop::Get().BackendPolls()) return Sys().m_queue.WaitFor(timeoutMs) ? TRUE : FALSE;
  // A back end with its own events is read in short slices while we wait.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    Desktop::Get().PumpBackend();
    if (!Sys().m_queue.Empty() || Sys().m_queue.QuitPending(nullptr)) return TRUE;
    // A push ends the slice early; otherwise the back end is read again after 5 ms.
    Sys().m_queue.WaitFor(5);
  } while (std::chrono::steady_clock::now() < end);
  return Sys().m_queue.Empty() ? FALSE : TRUE;
}

DWORD GetMessageTime() { return g_lastMessage.time; }
POINT GetMessagePos() { return g_lastMessage.pt; }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  if (hwnd && !Sys().Exists(hwnd)) return 0;
  // With 0 the timer would be due again the moment it was taken, and RunUntilIdle would go on up
  // to its limit.
  elapseMs = std::max<UINT>(elapseMs, 1);
  // The caller's id is ignored without a window, so each such call makes a new timer.
  if (!hwnd) id = ++Sys().m_nextThreadTimerId;
  auto& timers = Sys().m_timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const WindowTimer& t) { return t.hwnd == hwnd && t.id == id; });
  const DWORD due = MessageClockNow() + elapseMs;
  // The same window and id restart the existing timer with the new interval and callback.
  if (it != timers.end()) {
    it->elapse = elapseMs;
    it->proc = proc;
    it->due = due;
  } else {
    timers.push_back(WindowTimer{hwnd, id, elapseMs, proc, due});
  }
  // Id 0 on a window is reported as 1, as 0 means failure; the timer is still stored under 0,
  // which is the id KillTimer needs.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = Sys().m_timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const WindowTimer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  // Timer messages are not queued, so none is left over after this.
  timers.erase(it);
  return TRUE;
}

void SetWindowProcHook(MessageHook hook) {
  std::lock_guard lock(g_hookMutex);
  g_hook = std::move(hook);
}

void SetMessageClock(MillisecondClock clock) {
  std::lock_guard lock(g_clockMutex);
  g_clock = std::move(clock);
}

DWORD MessageClockNow() {
  {
    std::lock_guard lock(g_clockMutex);
    // An empty clock falls through to the steady clock below.
    if (g_clock) return g_clock();
  }
  // Time starts at the first call that gets here; the 32-bit count wraps after about 49.7 days.
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

int RunUntilIdle(int limit) {
  int handled = 0;
  MSG msg;
  while (handled < limit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The peek has removed the quit, so it is posted again for the caller's own loop. It does
      // not count as handled.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    ++handled;
  }
  return handled;
}

bool HasPendingWork() {
  MSG msg;
  // Even this peek runs waiting sent items and drops messages for windows that are gone.
  return PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

void RunModalLoop(const std::function<bool()>& done, const std::function<bool(MSG&)>& preTranslate) {
  MSG msg;
  // Tested before each message, so the loop stops right after the handler that satisfies it and
  // leaves the rest queued.
  while (!done()) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessageTimeout(WaitBudget(50));
      continue;
    }
    if (msg.message == WM_QUIT) {
      // The outer loop must see the quit too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    // A true result means the message was consumed, so it is neither translated nor dispatched.
    if (preTranslate && preTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace plat
