// The class-library menu: an owned handle to a popup menu. Classes with owner-drawn items
// override MeasureItem and DrawItem, which the menu calls while it is tracked.
#pragma once

#include "platform/controls/PopupMenuApi.h"
#include "platform/window/CWnd.h"

namespace plat {

class CMenu {
 public:
  CMenu() = default;
  virtual ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const wchar_t* item = nullptr) {
    return AppendMenuW(m_hMenu, flags, id, item);
  }
  BOOL AppendMenu(UINT flags, UINT_PTR id, const void* data) {
    return AppendMenuW(m_hMenu, flags, id, static_cast<const wchar_t*>(data));
  }
  int GetMenuItemCount() const { return plat::GetMenuItemCount(m_hMenu); }
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rc = nullptr);

  virtual void MeasureItem(MEASUREITEMSTRUCT*) {}
  virtual void DrawItem(DRAWITEMSTRUCT*) {}

  HMENU m_hMenu = nullptr;
};

}  // namespace plat
