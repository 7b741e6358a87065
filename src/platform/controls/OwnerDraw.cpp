/*
 * Sends a control's message first to the control itself as WM_REFLECT and, if no handler claims
 * it, to the parent; command notifications take the same path.
 */
#include "platform/controls/OwnerDraw.h"

#include <cstdint>

#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

LRESULT NotifyParent(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  // The record can live on the stack because SendMessageW returns only after the message was
  // processed.
  ReflectedMessage reflected{message, wParam, lParam, 0, false};
  SendMessageW(control, WM_REFLECT, 0, reinterpret_cast<LPARAM>(&reflected));
  if (reflected.handled) return reflected.result;
  const HWND parent = GetParent(control);
  return parent ? SendMessageW(parent, message, wParam, lParam) : 0;
}

void SendCommandNotify(HWND control, UINT code) {
  const auto id = static_cast<WORD>(GetDlgCtrlID(control));
  NotifyParent(control, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

}  // namespace plat
