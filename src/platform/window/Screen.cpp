/*
 * Keeps the reported width, height and colour depth in shared atomics, from which the metric, work
 * area and size queries answer. A setter ignores an unchanged value; otherwise it stores the new
 * one, passes it on and broadcasts last. That order lets a window procedure that queries the
 * screen during WM_DISPLAYCHANGE read the new state.
 */
#include <atomic>

#include "platform/draw/Gdi.h"
#include "platform/window/Desktop.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace plat {
namespace {

std::atomic<int> g_bitsPerPixel{32};
std::atomic<int> g_width{1024};
std::atomic<int> g_height{768};

void BroadcastDisplayChange() {
  const WPARAM bpp = static_cast<WPARAM>(g_bitsPerPixel.load());
  const LPARAM size = MAKELPARAM(static_cast<WORD>(g_width.load()), static_cast<WORD>(g_height.load()));
  // Walks a copy of the list, because a window procedure may create or destroy top-level windows
  // while it handles the message.
  for (HWND h : std::vector<HWND>(WindowSystem::Get().m_topLevel)) CallProc(h, WM_DISPLAYCHANGE, bpp, size);
}

}  // namespace

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: return g_width;
    case SM_CYSCREEN: return g_height;
    // The height left under a caption of 19: 768 gives 749.
    case SM_CYFULLSCREEN: return g_height - 19;
    // A sizing frame of 4 hangs over on both sides: 1024 gives 1032.
    case SM_CXMAXIMIZED: return g_width + 8;
    case SM_CYMAXIMIZED: return g_height + 8;
    case SM_CXVSCROLL: case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: case SM_CYMENU: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

BOOL SystemParametersInfoW(UINT action, UINT, void* out, UINT) {
  if (action != SPI_GETWORKAREA || !out) return FALSE;
  *static_cast<RECT*>(out) = RECT{0, 0, g_width, g_height};
  return TRUE;
}

int GetScreenBitsPerPixel() { return g_bitsPerPixel; }
SIZE GetScreenSize() { return SIZE{g_width, g_height}; }
int GetScreenLogPixels() { return 96; }

void SetScreenBitsPerPixel(int bitsPerPixel) {
  if (bitsPerPixel == g_bitsPerPixel) return;
  g_bitsPerPixel = bitsPerPixel;
  SetDisplayBitsPerPixel(bitsPerPixel);
  BroadcastDisplayChange();
}

void SetScreenSize(int width, int height) {
  // Sizes of zero or less are dropped without a message.
  if (width <= 0 || height <= 0 || (width == g_width && height == g_height)) return;
  g_width = width;
  g_height = height;
  SetDisplaySize(width, height);
  Desktop::Get().Resize(width, height);
  BroadcastDisplayChange();
}

}  // namespace plat
