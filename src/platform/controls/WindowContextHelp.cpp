#include "platform/controls/WindowContextHelp.h"

#include <unordered_map>

#include "platform/window/WindowApi.h"

namespace plat {

namespace {

// Handles are never reused, so an entry of a destroyed window is only dead weight, never wrong.
std::unordered_map<HWND, DWORD>& HelpIds() {
  static std::unordered_map<HWND, DWORD> ids;
  return ids;
}

}  // namespace

BOOL SetWindowContextHelpId(HWND hwnd, DWORD id) {
  if (!IsWindow(hwnd)) return FALSE;
  if (id == 0) {
    HelpIds().erase(hwnd);
  } else {
    HelpIds()[hwnd] = id;
  }
  return TRUE;
}

DWORD GetWindowContextHelpId(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  auto it = HelpIds().find(hwnd);
  return it == HelpIds().end() ? 0 : it->second;
}

}  // namespace plat
