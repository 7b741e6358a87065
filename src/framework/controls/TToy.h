// The base window of the framework's state-picture controls (text, push and flexible buttons, the
// video control's buttons): a child window with its own surface of its parent's depth, 1 to 6
// visual states that subclasses draw in ShowState, mouse tracking with capture (hover, press,
// release), an enabled state, a toggle state for six-state controls, and a click notification
// posted to the parent as WM_APP + 100 (command, parameter) or given to a TCallback.
//
// States: 0 normal, 1 hover, 2 pressed, 3 disabled; a six-state toggle shows base + 0, 1 or 2
// with base 0 unchecked and 3 checked.
#pragma once

#include <memory>

#include "framework/drawing/TBackDrop.h"
#include "framework/drawing/TBlitOptions.h"
#include "framework/base/TCallback.h"
#include "platform/window/CWnd.h"

inline constexpr UINT WM_TOY_CLICKED = WM_APP + 100;

class TToy : public plat::CWnd {
 public:
  // What the click and hover callbacks receive.
  struct Notification {
    TToy* pToy;
    int nCommand;
    int nParam;
  };

  TToy();
  ~TToy() override;

  virtual BOOL Create(int x, int y, int width, int height, plat::CWnd* parent);
  virtual void OnPress(int x, int y, UINT flags);
  virtual void OnRelease(int x, int y, UINT flags);
  virtual void OnTrack(int x, int y);
  virtual void OnMouseEnter(int x, int y);
  virtual void OnMouseLeave(int x, int y);
  virtual void ShowState(int state, BOOL force) {}
  virtual void SetUserValue(int value) { m_iUserValue = value; }
  virtual void SetStateCount(int count) { m_iStateCount = count; }
  virtual void Enable(BOOL enable);
  virtual void SetClickCallback(const TCallback* callback) { m_pClickCallback = CloneCallback(callback); }
  virtual void SetHoverCallback(const TCallback* callback) { m_pHoverCallback = CloneCallback(callback); }
  virtual void Fire();
  virtual void SetNotifyMode(int mode) { m_iNotifyMode = mode; }
  virtual void SetCommand(int command) { m_nCommand = command; }
  virtual int GetCommand() { return m_nCommand; }
  virtual void SetParam(int param) { m_nParam = param; }
  virtual int GetParam() { return m_nParam; }
  virtual void SetTracking(BOOL tracking);
  // Refresh hooks: after WM_WINDOWPOSCHANGED, and after WM_SIZE once laid out.
  virtual void OnPositionRefresh() {}
  virtual void OnSizeRefresh() {}
  virtual void SetLabelPos(int mode);
  virtual void SetImagePos(int mode);
  virtual BOOL IsEnabled() { return m_bEnabled; }
  virtual void EnableToy(BOOL enable) { Enable(enable); }
  // A new surface of the parent's depth (8-bit when the parent has none).
  virtual void Resize(int width, int height, int flags);
  // Copies the parent's surface behind the control into the target (null: the own surface).
  virtual void DrawBackground(TBackDrop* target);
  virtual BOOL HitTest(int x, int y) { return TRUE; }

  TBackDrop* GetSurface() const { return m_pSurface.get(); }
  int GetStateBase() const { return m_iStateBase; }
  BOOL IsChecked() const { return m_bChecked; }
  BOOL IsPressed() const { return m_bPressed; }
  BOOL IsHover() const { return m_bHover; }
  BOOL IsCaptured() const { return m_bCaptured; }
  // The depth field of the options: 24 for a 24-bit surface, else 8.
  static void SetBlitDepth(const TBackDrop* surface, TBlitOptions& options);

 protected:
  // The click notification: posted to the parent (notify mode 0) or given to the click
  // callback (mode 1). False when neither applies.
  bool SendClick();
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonUp(UINT flags, POINT pt) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

  TBackDrop* ParentSurface() const;
  void LoseCapture();

  std::unique_ptr<TBackDrop> m_pSurface;
  BOOL m_bEnabled = 1;
  BOOL m_bCaptured = 0;
  int m_iUserValue = 0;
  BOOL m_bLaidOut = 0;
  BOOL m_bPressed = 0;
  BOOL m_bHover = 0;
  BOOL m_bFired = 0;
  BOOL m_bTracking = 1;
  BOOL m_bChecked = 0;
  int m_nCommand = 0;
  int m_nParam = 0;
  plat::CWnd* m_pParentWnd = nullptr;
  RECT m_rcWindow{};
  TBlitOptions m_stBlit;
  int m_iFillIndex = 28;
  COLORREF m_crFill = 0x021C1C1C;
  int m_iState = 0;
  int m_iStateBase = 0;
  int m_iWidth = 0;
  int m_iHeight = 0;
  int m_iStateCount = 1;
  std::unique_ptr<TCallback> m_pClickCallback;
  std::unique_ptr<TCallback> m_pHoverCallback;
  int m_iNotifyMode = 1;
  int m_iLabelPos = 0;
  int m_iImagePos = 1;
  HCURSOR m_hHandCursor = nullptr;
  HCURSOR m_hArrowCursor = nullptr;
  BOOL m_bHandCursor = 1;
};
