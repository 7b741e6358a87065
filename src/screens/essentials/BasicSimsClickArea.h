// A picture of the Basic Simulation screens that can hold buttons: the commands of its children
// (WM_APP + 11 and WM_APP + 100) go on to its parent as WM_APP + 11 with the same values. When
// made clickable, a release over it posts WM_APP + 11 with its own id to the parent.
#pragma once

#include "framework/controls/TPicture.h"

class CBasicSimsClickArea : public TPicture {
 public:
  CBasicSimsClickArea() : TPicture(0) {}

  void SetClickable(int clickable, int id) {
    m_bClickable = clickable;
    m_iId = id;
  }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnLButtonUp(UINT flags, POINT pt) override;

 private:
  int m_bClickable = 0;
  int m_iId = 0;
};
