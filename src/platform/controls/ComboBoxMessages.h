// Styles, messages and notifications of the standard combo box, with the platform's values.
// This combo box is a drop-down list whose closed field shows the selected entry; the arrow
// keys and the mouse wheel move the selection. A click on the field, F4 or Alt+Down drops the
// list: a topmost popup below the field holding a list box, as tall as the height last given by
// SetWindowPos less the field's (the field keeps the height it was created with). A click on an
// entry or Enter takes it; Escape, a second click on the field or the focus going to another window closes
// the list unchanged.
#pragma once

#include "platform/window/WinUser.h"

namespace plat {

inline constexpr const wchar_t* kComboBoxClass = L"COMBOBOX";

inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_SORT = 0x0100;

inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
inline constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_INITSTORAGE = 0x0161;

inline constexpr LRESULT CB_ERR = -1;

inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_DROPDOWN = 7;
inline constexpr UINT CBN_CLOSEUP = 8;

// Registers the "COMBOBOX" window class (again after a reset of the window system).
bool RegisterComboBoxClass();

}  // namespace plat
