// Default processing of messages.
#include <algorithm>
#include <cwchar>

#include "platform/window/DisplayedWindow.h"
#include "platform/window/IconMessages.h"
#include "platform/window/InputApi.h"
#include "platform/window/InputRouting.h"
#include "platform/window/PaintApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace plat {
namespace {

WindowSystem& Sys() { return WindowSystem::Get(); }

// Non-client widths from the styles: frame, border, caption and client edge.
RECT NonClientInset(DWORD style, DWORD exStyle) {
  // The widest matching frame style wins. WS_CAPTION includes the WS_DLGFRAME bit, so a captioned
  // window without a sizing frame gets the dialog frame width.
  int frame = 0;
  if (style & WS_THICKFRAME) {
    frame = GetSystemMetrics(SM_CXFRAME);
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (style & WS_BORDER) {
    frame = GetSystemMetrics(SM_CXBORDER);
  }
  if (exStyle & WS_EX_CLIENTEDGE) frame += 2;
  // Compared with the whole mask because WS_CAPTION is two bits, and either one alone is just a
  // border. With frame 3, client edge and caption height 20 the inset is {5, 25, 5, 5}.
  const int caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
  return RECT{frame, frame + caption, frame, frame};
}

}  // namespace

// The last stop for messages that a window procedure passes on. An unknown window gets 0, and so
// do messages without a case here.
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE:
      // In Win32 a zero answer to this message cancels the creation.
      return TRUE;
    case WM_NCCALCSIZE: {
      // Holds for both forms of the message, since NCCALCSIZE_PARAMS begins with the rectangle to
      // be adjusted.
      auto* rc = reinterpret_cast<RECT*>(lParam);
      if (!rc) return 0;
      const RECT inset = NonClientInset(w->style, w->exStyle);
      rc->left += inset.left;
      rc->top += inset.top;
      // Clamped so that a window smaller than its frame gets an empty client area, not an inverted
      // one: with left 0, right 6 and insets of 5, left becomes 5 and right max(5, 1) = 5.
      rc->right = std::max(rc->left, rc->right - inset.right);
      rc->bottom = std::max(rc->top, rc->bottom - inset.bottom);
      return 0;
    }
    case WM_NCHITTEST: {
      const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (RectContains(Sys().ScreenClientRect(*w), pt)) return HTCLIENT;
      if (!RectContains(Sys().ScreenRect(*w), pt)) return HTNOWHERE;
      const RECT client = Sys().ScreenClientRect(*w);
      // The caption is the band directly above the client area: with client.top 125 and caption
      // height 20 it covers y from 105 to 124, and 104 is already border.
      if ((w->style & WS_CAPTION) == WS_CAPTION && pt.y < client.top && pt.y >= client.top - GetSystemMetrics(SM_CYCAPTION))
        return HTCAPTION;
      return HTBORDER;
    }
    case WM_NCPAINT:
      PaintNonClient(hwnd);
      return 0;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTCAPTION) BeginCaptionDrag(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NCACTIVATE:
      // The flag is only ever raised here; the final term keeps one that was already set for a
      // window without a frame.
      w->ncPaint = (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) != 0 || w->ncPaint;
      return TRUE;
    case WM_SETTEXT:
      w->title = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      if ((w->style & WS_CAPTION) == WS_CAPTION) w->ncPaint = true;
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      if (!buffer || wParam == 0) return 0;
      // wParam counts the terminator: "Hello" with a buffer of 4 copies "Hel" and returns 3. The
      // zero test above keeps wParam - 1 from wrapping to a huge count.
      const std::size_t n = std::min<std::size_t>(w->title.size(), wParam - 1);
      std::wmemcpy(buffer, w->title.data(), n);
      buffer[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_SETICON: {
      // Any value other than ICON_BIG means the small icon, here and in WM_GETICON. The previous
      // icon goes back to the sender.
      HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
      const HICON previous = slot;
      slot = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->bigIcon : w->smallIcon);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->title.size());
    case WM_SETCURSOR: {
      // The parent decides first; otherwise the class cursor shows over the client area.
      const HWND parent = w->parent;
      if (parent && CallProc(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      // Looked up again because the parent's handler may have destroyed this window, leaving the
      // old pointer invalid.
      w = Sys().Find(hwnd);
      if (w && LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT && w->cls->cursor) {
        SetCursor(w->cls->cursor);
        return TRUE;
      }
      return FALSE;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      // The flags are negative, hence the inversions. A window that handles this message without
      // default processing does not get its size and move messages from here.
      if (pos) Sys().SendSizeAndMove(hwnd, !(pos->flags & SWP_NOSIZE), !(pos->flags & SWP_NOMOVE));
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        const HWND focus = GetFocus();
        // Focus that already lies on this window or one of its descendants is left there, so
        // activation does not pull it away from a child control.
        if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) SetFocus(hwnd);
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    // Win32 uses the low four bits of wParam internally, so they are masked off before comparing:
    // 0xF061 counts as 0xF060, SC_CLOSE.
    case WM_SYSCOMMAND:
      // Restoring also raises: a window asked back to the user comes to the front.
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE:
          ShowWindow(hwnd, SW_RESTORE);
          // Handlers run by ShowWindow may have destroyed the window, so it is checked again; a
          // window with a parent is restored but not activated.
          if (IsWindow(hwnd) && !GetParent(hwnd)) {
            SetActiveWindow(hwnd);
            RequestDisplayRaise();
          }
          break;
        // Goes through the window's own procedure, so a WM_CLOSE handler can still keep the window
        // open.
        case SC_CLOSE: CallProc(hwnd, WM_CLOSE, 0, 0); break;
        default: break;
      }
      return 0;
    case WM_ERASEBKGND:
      return EraseWithClassBrush(hwnd, reinterpret_cast<HDC>(wParam)) ? TRUE : FALSE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Even with nothing to draw, the pair is needed: BeginPaint validates the update region,
      // without which WM_PAINT would keep coming.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_QUERYNEWPALETTE:
      return FALSE;
    default:
      return 0;
  }
}

}  // namespace plat
