/*
 * Creates the base window and manages its drawing surface. The window class and resource manager
 * are process-wide and set up by the first Create, while size, control id and surface belong to
 * each object.
 */
#include "framework/windows/TWnd.h"

#include <new>

#include "framework/base/WinApp.h"
#include "platform/window/InputApi.h"

using plat::CWnd;
IMPLEMENT_DYNAMIC(TWnd, CWnd)

namespace {

const wchar_t* g_className = nullptr;  // the shared class, registered once
bool g_resourceManagerCached = false;
TResourceManager* g_resourceManager = nullptr;

}  // namespace

TWnd::~TWnd() = default;

TResourceManager* TWnd::CachedResourceManager() { return g_resourceManager; }

BOOL TWnd::Create(DWORD exStyle, DWORD style, const RECT& rc, plat::CWnd* parent, int ctrlId, int) {
  if (!g_className) g_className = plat::AfxRegisterWndClass(m_nClassStyle, IDC_ARROW, nullptr, nullptr);
  // A separate flag records the lookup, so a null manager is cached too and not asked for again.
  if (!g_resourceManagerCached) {
    g_resourceManager = GetResourceManager();
    g_resourceManagerCached = true;
  }
  // The size is stored before CreateEx, since messages sent during creation can already need it.
  m_iWidth = rc.right - rc.left;
  m_iHeight = rc.bottom - rc.top;
  m_nCtrlId = ctrlId;
  return CreateEx(exStyle, g_className, L"BrambleWindow", style, rc.left, rc.top, m_iWidth, m_iHeight,
                  SafeHwnd(parent), nullptr);
}

BOOL TWnd::AllocSurface(int width, int height, COLORREF fill, BOOL force, int depth) {
  if (!force && width == m_iWidth && height == m_iHeight && m_pSurface) return FALSE;
  m_iWidth = width;
  m_iHeight = height;
  // Freeing the old surface first avoids holding both in memory. If allocation fails, the surface
  // stays null although the result is TRUE.
  m_pSurface.reset();
  try {
    m_pSurface = std::make_unique<TBackDrop>(width, height, fill, depth);
  } catch (const std::bad_alloc&) {
    // Callers test the surface before drawing.
  }
  return TRUE;
}

BOOL TWnd::OnSetCursor(HWND, UINT, UINT) {
  plat::SetCursor(plat::LoadCursorW(nullptr, IDC_ARROW));
  return TRUE;
}

void TWnd::OnShowWindow(BOOL show, UINT status) {
  CWnd::OnShowWindow(show, status);
  m_bShown = show;
}
