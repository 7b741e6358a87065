// The autoplay monitor (class "InsertMediaClick", titled "Insert Media Monitor"): while
// it lives, a disc that arrives has the focused button pressed two seconds later (the
// OK of a box that asked for the disc).
//
// Value 0 creates the monitor when there is none and brings it to the top; value 1
// destroys it; any other value does nothing. The platform this runs on sends no device
// messages and has no AutoPlay to hold back, so no Shift key is pressed or released and
// the monitor never presses a button by itself.
#pragma once

#include "platform/window/WinUser.h"

class CAutoplayMonitor {
 public:
  static void Operate(int value);
  // The monitor's window, or null.
  static HWND Window();

  static LRESULT MonitorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};
