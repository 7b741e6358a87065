// The caret: one per thread, owned by one window, shown by inverting its shape over the window's
// client area (a bitmap caret is XOR-ed in, so its black pixels leave the window as it is) and
// blinking on the message clock, so a test that holds the clock holds its phase.
//
// It starts hidden; HideCaret and ShowCaret nest (each hide needs a show). Showing or moving it
// draws it at once and starts a blink period anew. While its window paints (BeginPaint to
// EndPaint) it is taken off the screen and put back afterwards; destroying its window destroys it.
#pragma once

#include "platform/window/WinUser.h"

namespace plat {

// A null bitmap gives a solid block of width x height; with a bitmap its own size counts. The
// bitmap stays the caller's and must outlive the caret. Replaces the thread's earlier caret.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
// Null stands for the thread's caret; another window than its owner fails.
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
// In the owner's client coordinates.
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT* pt);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT ms);
// Whether the caret stands inverted on the screen now (tests read the blink phase).
bool IsCaretDrawn();

// For the window seam: its window starts or ends a paint, or is destroyed; the reset of the window system.
void CaretWindowPaints(HWND hwnd, bool begins);
void CaretWindowDestroyed(HWND hwnd);
void ResetCaret();

}  // namespace plat
