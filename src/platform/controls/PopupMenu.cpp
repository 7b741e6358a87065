/*
 * Forwards a menu object's calls to the handle-based menu functions and binds the object to its
 * handle, so tracking can reach its MeasureItem and DrawItem overrides.
 */
#include "platform/controls/PopupMenu.h"

namespace plat {

CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::CreatePopupMenu() {
  DestroyMenu();
  m_hMenu = plat::CreatePopupMenu();
  BindMenuObject(m_hMenu, this);
  return m_hMenu ? TRUE : FALSE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  const BOOL done = plat::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  return done;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rc) {
  return plat::TrackPopupMenu(m_hMenu, flags, x, y, 0, CWnd::SafeHwnd(owner), rc);
}

}  // namespace plat
