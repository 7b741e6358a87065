// A shaped button with the usual states as frames: 0 normal, 1 pressed, 2 hover, 3 disabled.
#pragma once

#include "framework/controls/TButton.h"

class TPushButton : public TButton {
  DECLARE_DYNCREATE(TPushButton)

 public:
  TPushButton() : TButton(0) {}

  void DrawBackground(plat::CDC* dc) override;
  virtual void OnStateValues(int, int) {}

 protected:
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonUp(UINT flags, POINT pt) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnCaptureChanged(HWND newCapture) override;

 private:
  void ShowState(int frame);
};
