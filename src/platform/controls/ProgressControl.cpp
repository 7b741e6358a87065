#include "platform/controls/ProgressControl.h"

#include "platform/controls/ControlClass.h"
#include "platform/window/WindowApi.h"

namespace plat {

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

bool RegisterProgressControlClass() {
  WNDCLASSW wc;
  wc.lpfnWndProc = &DefWindowProcW;
  wc.lpszClassName = kProgressClassName;
  return RegisterClassOnce(wc);
}

BOOL CProgressCtrl::Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc, CWnd* parent,
                           UINT id) {
  if (!RegisterProgressControlClass()) return FALSE;
  return CWnd::Create(className ? className : kProgressClassName, title, style, rc, parent, id);
}

}  // namespace plat
