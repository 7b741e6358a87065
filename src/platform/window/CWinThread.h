// The class library's UI thread object: its main window and its message loop with idle
// processing. CWinApp is the process's one instance of it.
#pragma once

#include "platform/core/RuntimeClass.h"
#include "platform/window/WinUser.h"

namespace plat {

class CWnd;

class CWinThread : public CObject {
 public:
  CWinThread();
  ~CWinThread() override;

  virtual BOOL InitInstance() { return TRUE; }
  // The message loop: an idle phase (OnIdle with a growing count while no message waits), then
  // the waiting messages; a message that IsIdleMessage accepts starts idle processing again.
  // Returns ExitInstance's result once WM_QUIT arrives.
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* msg);
  // One idle step; false when there is nothing more to do until the next message.
  virtual BOOL OnIdle(LONG count);
  // False for messages that do not end idleness: a mouse move to where the mouse was, paints.
  virtual BOOL IsIdleMessage(MSG* msg);
  // Gets and dispatches one message; false on WM_QUIT.
  virtual BOOL PumpMessage();
  // The exit code: the quit message's wParam.
  virtual int ExitInstance();

  // The thread's main window; not owned.
  CWnd* m_pMainWnd = nullptr;
  MSG m_msgCur;

 private:
  POINT m_ptLastMouse{-1, -1};
  UINT m_nLastMouseMessage = 0;
};

// The thread object of the calling thread (the application on the UI thread), or null.
CWinThread* AfxGetThread();
// The calling thread's main window, or null (any other thread has none).
CWnd* AfxGetMainWnd();

}  // namespace plat
