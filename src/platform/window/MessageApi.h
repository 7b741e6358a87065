// The UI thread's message queue, window timers and the message hook.
//
// Order of retrieval: sent messages from other threads, then posted messages and input in the
// order they arrived, then WM_QUIT once the posted queue is empty, then WM_PAINT for a window with
// an invalid region (parents before children), then WM_TIMER for a due timer. A posted message
// names its window by id: when the window is gone by the time the message is retrieved, the
// message is dropped.
#pragma once

#include <functional>

#include "platform/window/WinUser.h"

namespace plat {

// Posting is safe from any thread; false when the window does not exist (null posts a thread message).
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Sends synchronously. From another thread the message runs on the UI thread while the sender
// waits; the wait ends when the message was handled, the window dies or the queue quits.
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs a call on the UI thread (at once when called there) and returns its result; the waiting
// thread is released with 0 when the queue quits.
LRESULT RunOnUiThread(const std::function<LRESULT()>& call);
// True on the UI thread (the thread that runs the queue), or before any thread has.
bool IsUiThread();
// Makes the queue answer WM_QUIT once its posted messages are handled; safe from any thread.
void PostQuitMessage(int exitCode);

// GetMessage waits until a message is available; FALSE on WM_QUIT. The wait ends on a quit.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
LRESULT DispatchMessageW(const MSG* msg);
// Adds WM_CHAR for the keys whose character the back ends do not report as text
// (Return, Backspace, Escape, Tab).
BOOL TranslateMessage(const MSG* msg);
// Waits until a message is queued or the timeout (ms) passes; the back end's events are read meanwhile.
BOOL WaitMessageTimeout(DWORD timeoutMs);

DWORD GetMessageTime();
POINT GetMessagePos();

// Window timers. With a window the id is the caller's; without one a fresh id is returned and the
// procedure runs inside DispatchMessage. A timer produces at most one WM_TIMER at a time, when it
// is due and the queue has nothing else; the next one falls due one period after that.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// A hook that sees every message a window procedure receives, sent or dispatched, before it does.
using MessageHook = std::function<void(const MSG&)>;
void SetWindowProcHook(MessageHook hook);

// The milliseconds clock of message times and window timers; tests install a controllable one.
using MillisecondClock = std::function<DWORD()>;
void SetMessageClock(MillisecondClock clock);
DWORD MessageClockNow();

// Handles everything that is waiting, paints and due timers included, and returns how many
// messages were handled; stops at a quit (left pending) or after the limit.
int RunUntilIdle(int limit = 100000);
// True when a message, a paint or a due timer is waiting.
bool HasPendingWork();

// A modal loop on the UI thread: runs messages until `done` answers true or the queue quits
// (the quit is left pending for the outer loop). Every message goes through `preTranslate` first
// when given; a true answer consumes it.
void RunModalLoop(const std::function<bool()>& done, const std::function<bool(MSG&)>& preTranslate = {});

}  // namespace plat
