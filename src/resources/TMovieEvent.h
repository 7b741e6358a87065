// What a movie window's callbacks receive: the window and one value (the stretch's end, the
// current movie time, or the mouse message's lParam).
#pragma once

class TMovieWnd;

struct TMovieEvent {
  TMovieWnd* m_pWnd = nullptr;
  int m_iValue = 0;
};
