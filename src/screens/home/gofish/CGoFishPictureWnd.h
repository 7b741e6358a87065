// The card game's table: the picture ANI_GOFISH_GOFISH640 stretched over the window, the shown
// card slots drawn over it, and the parent of every control of the table. Button-ups, cursor
// requests and the game's own messages go on to the screen unchanged.
#pragma once

#include <array>

#include "framework/controls/TPicture.h"
#include "screens/home/gofish/CGoFishCard.h"

class CGoFishPictureWnd : public TPicture {
 public:
  CGoFishPictureWnd() : TPicture(0) {}
  void SetCards(std::array<CGoFishCard, 5>* cards) { m_pCards = cards; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnPaint() override;
  void OnLButtonUp(UINT flags, POINT pt) override;
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;

 private:
  std::array<CGoFishCard, 5>* m_pCards = nullptr;
};
