// The host's requests to end the session (SIGTERM, SIGHUP) as the platform's
// end-of-session query to one window.
//
// While an object lives, the two signals only write a byte to a pipe (the handler does
// nothing else). Deliver, called from the UI thread's pump, reads the pipe without
// waiting and sends the window WM_QUERYENDSESSION for each request; a window that
// agrees (answers TRUE) is sent WM_ENDSESSION with TRUE. The previous handlers come
// back when the object is destroyed. At most one object at a time.
#pragma once

#include "platform/window/WinUser.h"

namespace plat {

class CSessionEndSignal {
 public:
  explicit CSessionEndSignal(HWND target);
  ~CSessionEndSignal();
  CSessionEndSignal(const CSessionEndSignal&) = delete;
  CSessionEndSignal& operator=(const CSessionEndSignal&) = delete;

  // Delivers the requests that arrived; how many there were.
  int Deliver();

 private:
  HWND m_hwndTarget;
  bool m_bInstalled = false;
};

}  // namespace plat
