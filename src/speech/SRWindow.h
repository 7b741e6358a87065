// The speech server's hidden window "SRWin": the recogniser's states, results, errors and
// progress arrive as its messages on the UI thread and become calls on the server.
#pragma once

#include "platform/window/WinUser.h"

// Registers the class (once) and creates the window; null when it cannot be made (after a box).
HWND CreateSRWindow(HINSTANCE instance);
LRESULT SRWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Handles every waiting message of that window (of every window when null) without waiting.
void PumpSRMessages(HWND hwnd);
// Destroys the window at once (no quit is posted: it would end the next loop) and unregisters
// the class.
void DestroySRWindow(HWND hwnd);
