#include "platform/controls/ProgressControl.h"

#include "platform/window/WindowApi.h"

namespace plat {

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

bool RegisterProgressControlClass() {
  WNDCLASSW info;
  if (GetClassInfoW(kProgressClassName, &info)) return true;
  WNDCLASSW wc;
  wc.lpfnWndProc = &DefWindowProcW;
  wc.lpszClassName = kProgressClassName;
  return RegisterClassW(wc);
}

BOOL CProgressCtrl::Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc, CWnd* parent,
                           UINT id) {
  if (!RegisterProgressControlClass()) return FALSE;
  return CWnd::Create(className ? className : kProgressClassName, title, style, rc, parent, id);
}

}  // namespace plat
