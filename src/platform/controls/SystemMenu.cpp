#include "platform/controls/SystemMenu.h"

#include <map>

#include "platform/window/WindowApi.h"

namespace plat {

namespace {

std::map<HWND, HMENU>& Menus() {
  static std::map<HWND, HMENU> menus;
  return menus;
}

// Window handles are ids that are not reused, so a menu whose window is gone can go.
void DropMenusOfDeadWindows() {
  for (auto it = Menus().begin(); it != Menus().end();) {
    if (IsWindow(it->first)) {
      ++it;
      continue;
    }
    DestroyMenu(it->second);
    it = Menus().erase(it);
  }
}

}  // namespace

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  DropMenusOfDeadWindows();
  if (!IsWindow(hwnd)) return nullptr;
  auto it = Menus().find(hwnd);
  if (revert) {
    if (it != Menus().end()) {
      DestroyMenu(it->second);
      Menus().erase(it);
    }
    return nullptr;
  }
  if (it != Menus().end()) return it->second;
  HMENU menu = CreatePopupMenu();
  if (menu) Menus()[hwnd] = menu;
  return menu;
}

}  // namespace plat
