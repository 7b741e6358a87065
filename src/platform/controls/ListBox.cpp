/*
 * Creates the LISTBOX window, copies row text out of it, and turns reflected messages into calls
 * of DrawItem and MeasureItem, passing the outcome back in the sender's record.
 */
#include "platform/controls/ListBox.h"

#include <vector>

namespace plat {

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD style, const RECT& rc, CWnd* parent, UINT id) {
  if (!RegisterListBoxClass()) return FALSE;
  return CreateEx(0, kListBoxClass, L"", style, rc, parent, id);
}

std::wstring CListBox::GetText(int index) const {
  const int length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  // LB_ERR is -1, so a bad index gives an empty string; otherwise the buffer needs one place
  // beyond the length for the terminator LB_GETTEXT writes.
  if (length < 0) return {};
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
  Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  return std::wstring(buffer.data(), static_cast<std::size_t>(length));
}

LRESULT CListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_REFLECT) {
    auto* reflected = reinterpret_cast<ReflectedMessage*>(lParam);
    reflected->handled =
        OnChildNotify(reflected->message, reflected->wParam, reflected->lParam, &reflected->result) != FALSE;
    return 0;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

BOOL CListBox::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    // Both cases count as handled even when the virtual is not overridden, so the parent is not
    // asked.
    case WM_DRAWITEM: DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); break;
    case WM_MEASUREITEM: MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); break;
    default: return FALSE;
  }
  *result = TRUE;
  return TRUE;
}

}  // namespace plat
