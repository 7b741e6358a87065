// The progress control's window class ("msctls_progress32") and its class-library wrapper.
// The class only provides the window: the framework's progress bar paints itself.
#pragma once

#include "platform/window/CWnd.h"

namespace plat {

inline constexpr const wchar_t* kProgressClassName = L"msctls_progress32";
inline constexpr DWORD PBS_SMOOTH = 0x01;

// Registers the class once; true when it is registered.
bool RegisterProgressControlClass();

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  CProgressCtrl() = default;
  BOOL Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc, CWnd* parent,
              UINT id) override;
};

}  // namespace plat
