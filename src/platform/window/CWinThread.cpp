/*
 * Runs a thread's message loop, alternating idle work with message handling. The current message
 * lives in m_msgCur, which the peeks and PumpMessage fill and which the idle test and the exit
 * code then read.
 */
#include "platform/window/CWinThread.h"

#include <atomic>
#include <thread>

#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace plat {
namespace {

// Each thread sees its own pointer, so a thread object must be constructed on the thread it stands
// for.
thread_local CWinThread* t_current = nullptr;

}  // namespace

CWinThread::CWinThread() { t_current = this; }

CWinThread::~CWinThread() {
  if (t_current == this) t_current = nullptr;
}

CWinThread* AfxGetThread() { return t_current; }

CWnd* AfxGetMainWnd() { return t_current ? t_current->m_pMainWnd : nullptr; }

int CWinThread::Run() {
  bool idle = true;
  LONG idleCount = 0;
  for (;;) {
    // PM_NOREMOVE leaves the message for PumpMessage. OnIdle receives 0, 1, 2 and so on until it
    // returns FALSE or a message arrives.
    while (idle && !PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = false;
    }
    // The body runs even with an empty queue: GetMessageW then waits, so a thread with no idle
    // work left sleeps.
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  // From the message's window up to its top-level window, then the main window.
  for (HWND h = msg->hwnd; h; h = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr) {
    if (CWnd* wnd = CWnd::FromHandle(h)) {
      if (wnd->PreTranslateMessage(msg)) return TRUE;
    }
  }
  // The main window is asked only if the walk above belonged to another top-level window;
  // otherwise it has had its turn.
  if (m_pMainWnd && m_pMainWnd->m_hWnd && GetAncestorTopLevel(msg->hwnd) != m_pMainWnd->m_hWnd) {
    return m_pMainWnd->PreTranslateMessage(msg);
  }
  return FALSE;
}

BOOL CWinThread::OnIdle(LONG) { return FALSE; }

BOOL CWinThread::IsIdleMessage(MSG* msg) {
  // A repeated move at the same point does not start idle work again.
  if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
    const bool same = m_ptLastMouse == msg->pt && m_nLastMouseMessage == msg->message;
    m_ptLastMouse = msg->pt;
    m_nLastMouseMessage = msg->message;
    return same ? FALSE : TRUE;
  }
  // Painting does not restart idle work, or idle work that causes repainting could keep the loop
  // busy endlessly.
  return msg->message != WM_PAINT;
}

BOOL CWinThread::PumpMessage() {
  // GetMessageW returns zero for WM_QUIT, which ends Run.
  if (!GetMessageW(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    TranslateMessage(&m_msgCur);
    DispatchMessageW(&m_msgCur);
  }
  return TRUE;
}

// m_msgCur still holds WM_QUIT here, and its wParam is the exit code.
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

}  // namespace plat
