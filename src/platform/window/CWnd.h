// The class-library window: an object bound to one window, whose messages reach virtual handlers.
//
// Every framework window derives from CWnd. The window procedure of the classes registered with
// AfxRegisterWndClass finds the bound object and calls its WindowProc, the hook that sees every
// message. WindowProc hands the message to OnWndMsg, which calls the handler for it (OnPaint,
// OnLButtonDown, ...); a handler that is not overridden does the default processing (Default()).
// Messages without a handler (WM_APP + n and the like) go to OnMessage, then to DefWindowProc.
// Derived classes override handlers, OnMessage for their own messages, or WindowProc itself.
//
// The object is bound while the window lives: WM_NCDESTROY unbinds it and calls PostNcDestroy,
// which an auto-deleting window overrides to delete itself. Destroying the object destroys its window.
#pragma once

#include <string>

#include "platform/core/RuntimeClass.h"
#include "platform/window/WinUser.h"

namespace plat {

class CWnd : public CObject {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // The object bound to a window, or null for a window without one.
  static CWnd* FromHandle(HWND hwnd);
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The window of an object that may be null.
  static HWND SafeHwnd(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }
  operator HWND() const { return m_hWnd; }

  // Creates the window and binds it to this object before its first message.
  virtual BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                        int width, int height, HWND parent, HMENU idOrMenu, void* param = nullptr);
  BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc,
                CWnd* parent, UINT id, void* param = nullptr);
  virtual BOOL Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc, CWnd* parent,
                      UINT id);
  virtual BOOL DestroyWindow();

  // The hook every message of the window goes through.
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual BOOL PreTranslateMessage(MSG* msg);

  // Runs messages until EndModalLoop, the window's destruction or a quit; the result given to
  // EndModalLoop, -1 otherwise.
  int RunModalLoop();
  void EndModalLoop(int result);
  bool InModalLoop() const { return m_bInModal; }

  // Thin wrappers of the window calls.
  BOOL ShowWindow(int cmd);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  BOOL MoveWindow(const RECT& rc, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(RECT* rc) const;
  void GetClientRect(RECT* rc) const;
  void ClientToScreen(POINT* pt) const;
  void ClientToScreen(RECT* rc) const;
  void ScreenToClient(POINT* pt) const;
  void ScreenToClient(RECT* rc) const;
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const RECT* rc, BOOL erase = TRUE);
  void ValidateRect(const RECT* rc);
  void UpdateWindow();
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* parent);
  void SetWindowText(const std::wstring& text);
  std::wstring GetWindowText() const;
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);
  CWnd* SetCapture();
  CWnd* SetFocus();
  CWnd* SetActiveWindow();
  int SetWindowRgn(HRGN region, BOOL redraw);
  int GetDlgCtrlID() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  HDC GetDC();
  int ReleaseDC(HDC hdc);

  HWND m_hWnd = nullptr;

 protected:
  // Default processing of the message being handled.
  LRESULT Default();
  virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // Calls the handler of the message; false when the message has none here.
  virtual BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Messages without a handler of their own; answer true when handled.
  virtual bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual void PostNcDestroy() {}

  // Handlers. Each does the default processing unless overridden.
  virtual int OnCreate(CREATESTRUCTW* cs);
  virtual void OnDestroy();
  virtual void OnNcDestroy();
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnMove(int x, int y);
  virtual void OnWindowPosChanging(WINDOWPOS* pos);
  virtual void OnWindowPosChanged(WINDOWPOS* pos);
  virtual void OnShowWindow(BOOL show, UINT status);
  virtual void OnGetMinMaxInfo(MINMAXINFO* info);
  virtual void OnClose();
  virtual void OnActivate(UINT state, HWND other, BOOL minimized);
  virtual void OnActivateApp(BOOL active, DWORD threadId);
  virtual BOOL OnEraseBkgnd(HDC hdc);
  virtual void OnPaint();
  virtual void OnNcPaint();
  virtual LRESULT OnNcHitTest(POINT screenPt);
  virtual BOOL OnNcActivate(BOOL active);
  virtual void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  virtual void OnDisplayChange(UINT bitsPerPixel, int width, int height);
  virtual BOOL OnQueryNewPalette();
  virtual void OnPaletteChanged(HWND focusWnd);
  virtual void OnTimer(UINT_PTR id);
  virtual void OnMouseMove(UINT flags, POINT pt);
  virtual void OnLButtonDown(UINT flags, POINT pt);
  virtual void OnLButtonUp(UINT flags, POINT pt);
  virtual void OnLButtonDblClk(UINT flags, POINT pt);
  virtual void OnRButtonDown(UINT flags, POINT pt);
  virtual void OnRButtonUp(UINT flags, POINT pt);
  virtual void OnRButtonDblClk(UINT flags, POINT pt);
  virtual BOOL OnMouseWheel(UINT flags, short delta, POINT screenPt);
  virtual void OnCaptureChanged(HWND newCapture);
  virtual BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message);
  virtual void OnKeyDown(UINT vk, UINT repeat, UINT flags);
  virtual void OnKeyUp(UINT vk, UINT repeat, UINT flags);
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  virtual void OnSetFocus(HWND oldFocus);
  virtual void OnKillFocus(HWND newFocus);
  virtual void OnEnable(BOOL enable);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

  // The window procedure of classes registered by AfxRegisterWndClass.
  static LRESULT StandardProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  friend const wchar_t* AfxRegisterWndClass(UINT, HCURSOR, HBRUSH, HICON);

 private:
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  BOOL ModifyLong(int index, DWORD remove, DWORD add, UINT flags);
  void Attach(HWND hwnd);
  void Detach();

  WNDPROC m_pfnSuper = nullptr;  // the class's own procedure for windows of foreign classes
  bool m_bInModal = false;
  bool m_bModalDone = false;
  int m_nModalResult = -1;
};

// Registers (once per combination) a window class whose procedure reaches CWnd objects and
// returns its name; the name stays valid for the life of the process.
const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                   HICON icon = nullptr);

}  // namespace plat
