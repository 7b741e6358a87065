// The platform's popup menus: handles to lists of items (text, owner-drawn, separators), and
// TrackPopupMenu, which shows one, runs a modal loop until it closes and then posts WM_COMMAND
// with the chosen item's id to the owner window.
//
// Owner-drawn items are measured and drawn by the CMenu object bound to the menu (BindMenuObject)
// when there is one, otherwise by the owner window through WM_MEASUREITEM and WM_DRAWITEM.
#pragma once

#include <string>

#include "platform/controls/OwnerDraw.h"
#include "platform/window/WinUser.h"

namespace plat {

class CMenu;

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_HILITE = 0x0080;

inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

inline constexpr const wchar_t* kPopupMenuClass = L"#32768";

HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// For MF_OWNERDRAW items `item` is the item data; otherwise the text.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, const wchar_t* item);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
void BindMenuObject(HMENU menu, CMenu* object);

// Shows the menu at the screen point and returns when it closes: TRUE when an item was chosen
// (its id with TPM_RETURNCMD), 0 otherwise. Escape, a press outside the menu, or the quit of the
// program close it without a choice.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rc);
// The window of the menu being tracked, or null (tests drive it with injected input).
HWND GetTrackedMenuWindow();

}  // namespace plat
