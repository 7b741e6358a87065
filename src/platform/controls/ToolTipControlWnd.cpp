/*
 * Drives the standard tooltip window by messages: each tool call fills a fresh TOOLINFOW and sends
 * its address. A tool is identified by its window and id together, so removing or updating one
 * needs the same pair that added it. Create has to succeed first.
 */
#include "platform/controls/ToolTipControl.h"

namespace plat {

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  if (!RegisterToolTipClass()) return FALSE;
  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kToolTipClass, L"", WS_POPUP | style, 0, 0, 0, 0,
                  SafeHwnd(parent), nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const wchar_t* text, const RECT* rc, UINT_PTR id) {
  TOOLINFOW info;
  info.hwnd = SafeHwnd(wnd);
  info.uId = id;
  if (rc) info.rect = *rc;
  // LPSTR_TEXTCALLBACKW is a marker value, not readable memory, so it must not be dereferenced as
  // text.
  info.lpszText = text ? const_cast<wchar_t*>(text) : LPSTR_TEXTCALLBACKW;
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
  TOOLINFOW info;
  info.hwnd = SafeHwnd(wnd);
  info.uId = id;
  SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(const wchar_t* text, CWnd* wnd, UINT_PTR id) {
  TOOLINFOW info;
  info.hwnd = SafeHwnd(wnd);
  info.uId = id;
  info.lpszText = text ? const_cast<wchar_t*>(text) : LPSTR_TEXTCALLBACKW;
  SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace plat
