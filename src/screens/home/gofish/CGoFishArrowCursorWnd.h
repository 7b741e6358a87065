// Rusty's movie window in the card game's table: it shows the arrow, except over the hot spots
// inside it (Rusty and the go-fish spot), whose cursors the screen sets.
#pragma once

#include "resources/TMovieWnd.h"

class CGoFishArrowCursorWnd : public TMovieWnd {
 public:
  // Whether the mouse is over hot spot 0 (Rusty) or 2 (go fish); the screen keeps them.
  void SetOverHotSpots(bool rusty, bool goFish) {
    m_bOverRusty = rusty;
    m_bOverGoFish = goFish;
  }

 protected:
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;

 private:
  bool m_bOverRusty = false;
  bool m_bOverGoFish = false;
};
