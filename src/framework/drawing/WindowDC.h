// A device context of a window's client area for the length of a scope.
#pragma once

#include "platform/draw/CDC.h"
#include "platform/window/PaintApi.h"

class WindowDC {
 public:
  explicit WindowDC(HWND hwnd) : m_hwnd(hwnd) { m_dc.Attach(plat::GetDC(hwnd)); }
  ~WindowDC() { plat::ReleaseDC(m_hwnd, m_dc.Detach()); }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  plat::CDC* Get() { return &m_dc; }

 private:
  HWND m_hwnd;
  plat::CDC m_dc;
};
