/*
 * Creates the EDIT window and routes each reflected message from WindowProc through OnChildNotify,
 * whose answer goes back in the sender's record; other messages go on to CWnd.
 */
#include "platform/controls/EditControl.h"

namespace plat {

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rc, CWnd* parent, UINT id) {
  if (!RegisterEditClass()) return FALSE;
  return CreateEx(0, kEditClass, L"", style, rc, parent, id);
}

void CEdit::GetSel(int& start, int& end) const {
  DWORD a = 0;
  DWORD b = 0;
  // The positions come back through the two DWORDs because the message's return value packs them
  // into 16 bits each.
  const_cast<CEdit*>(this)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  start = static_cast<int>(a);
  end = static_cast<int>(b);
}

LRESULT CEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_REFLECT) {
    auto* reflected = reinterpret_cast<ReflectedMessage*>(lParam);
    reflected->handled =
        OnChildNotify(reflected->message, reflected->wParam, reflected->lParam, &reflected->result) != FALSE;
    return 0;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

BOOL CEdit::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

}  // namespace plat
