// The trackbar control's window class ("msctls_trackbar32"): a horizontal channel with a thumb
// the user drags or moves with clicks beside it (a page) and the arrow keys (a line). Every move
// by the user is reported to the parent as WM_HSCROLL (wParam: code in the low word, with
// SB_THUMBTRACK and SB_THUMBPOSITION the position in the high word; lParam: the trackbar), and
// the end of a move as TB_ENDTRACK. TBS_AUTOTICKS draws a tick every TBM_SETTICFREQ steps,
// below the channel, and above it too with TBS_BOTH. Positions stay within the range.
#pragma once

#include "platform/window/CWnd.h"

namespace plat {

inline constexpr const wchar_t* kTrackBarClassName = L"msctls_trackbar32";

inline constexpr DWORD TBS_AUTOTICKS = 0x0001;
inline constexpr DWORD TBS_BOTH = 0x0008;
inline constexpr DWORD TBS_NOTICKS = 0x0010;

inline constexpr UINT WM_HSCROLL = 0x0114;

inline constexpr UINT TBM_GETPOS = WM_USER + 0;
inline constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
inline constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
inline constexpr UINT TBM_SETPOS = WM_USER + 5;       // wParam redraw, lParam position
inline constexpr UINT TBM_SETRANGE = WM_USER + 6;     // wParam redraw, lParam MAKELPARAM(min, max)
inline constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;  // wParam redraw, lParam minimum
inline constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;  // wParam redraw, lParam maximum
inline constexpr UINT TBM_SETTICFREQ = WM_USER + 20;  // wParam frequency
inline constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
inline constexpr UINT TBM_GETTHUMBRECT = WM_USER + 25;  // lParam RECT*

inline constexpr int TB_LINEUP = 0;
inline constexpr int TB_LINEDOWN = 1;
inline constexpr int TB_PAGEUP = 2;
inline constexpr int TB_PAGEDOWN = 3;
inline constexpr int TB_THUMBPOSITION = 4;
inline constexpr int TB_THUMBTRACK = 5;
inline constexpr int TB_ENDTRACK = 8;

// Registers the class once; true when it is registered.
bool RegisterTrackBarClass();

// Where position `pos` of the range lies on a channel of that client width (the thumb's centre).
int TrackBarPositionX(int min, int max, int pos, int width);
// The position nearest to the point x on that channel, within the range.
int TrackBarPositionAt(int min, int max, int x, int width);

}  // namespace plat
