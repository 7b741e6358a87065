// The progress control's window class ("msctls_progress32") and its class-library wrapper.
// The class paints a sunken box filled from the left in proportion to the position within the
// range (PBM_SETRANGE, PBM_SETRANGE32, PBM_SETPOS, PBM_DELTAPOS, PBM_GETPOS; range 0 to 100 at
// first). Classes that paint themselves (the framework's progress bar) override the painting.
#pragma once

#include "platform/window/CWnd.h"

namespace plat {

inline constexpr const wchar_t* kProgressClassName = L"msctls_progress32";
inline constexpr DWORD PBS_SMOOTH = 0x01;

// PBM_SETRANGE: lParam MAKELPARAM(low, high), answers the old range the same way. PBM_SETPOS and
// PBM_DELTAPOS answer the old position. Positions are kept within the range.
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_DELTAPOS = WM_USER + 3;
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;

// Registers the class once; true when it is registered.
bool RegisterProgressControlClass();
// The filled width of a bar of that width; 0 for an empty range.
int ProgressFilledWidth(int low, int high, int pos, int width);

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  CProgressCtrl() = default;
  BOOL Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc, CWnd* parent,
              UINT id) override;
};

}  // namespace plat
