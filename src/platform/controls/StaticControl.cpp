/*
 * Implements the window procedure of the static control: it shows text, a filled or framed
 * rectangle, a bitmap or an icon, chosen by the type bits of the window style. Fonts and pictures
 * are kept in two maps keyed by window handle, filled by creation and by the set messages, read by
 * painting and emptied at WM_NCDESTROY. Creation may load a picture from a resource number in the
 * window text, and setting a picture also resizes the window.
 */
#include "platform/controls/StaticControl.h"

#include <unordered_map>

#include "platform/controls/ControlClass.h"
#include "platform/controls/ResourceSource.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/IconFile.h"
#include "platform/draw/TextApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {

// The font given with WM_SETFONT, by window; dropped with the window.
std::unordered_map<HWND, HFONT>& Fonts() {
  static std::unordered_map<HWND, HFONT> fonts;
  return fonts;
}

// The picture of each SS_BITMAP static, and whether the control made it itself; the icon of
// each SS_ICON static.
struct StaticImage {
  HBITMAP bitmap = nullptr;
  // True only for a bitmap made from a resource at creation; one handed in with STM_SETIMAGE stays
  // the caller's and is not deleted here.
  bool owned = false;
  HICON icon = nullptr;
};

std::unordered_map<HWND, StaticImage>& Images() {
  static std::unordered_map<HWND, StaticImage> images;
  return images;
}

// Deletes the bitmap only if the control made it, then forgets the whole entry, icon included. A
// window without an entry is left alone.
void DropImage(HWND hwnd) {
  auto it = Images().find(hwnd);
  if (it == Images().end()) return;
  if (it->second.owned && it->second.bitmap) DeleteObject(it->second.bitmap);
  Images().erase(it);
}

// Sets the picture and sizes the control to it; the previous picture (null when the control
// owned it: it is deleted).
HBITMAP SetImage(HWND hwnd, HBITMAP bitmap, bool owned) {
  HBITMAP previous = nullptr;
  // Must be read before DropImage erases the entry. An owned bitmap is not reported, since the
  // caller would get a handle that is deleted on the next line.
  if (auto it = Images().find(hwnd); it != Images().end() && !it->second.owned) previous = it->second.bitmap;
  DropImage(hwnd);
  Images()[hwnd] = StaticImage{bitmap, owned};
  BITMAP info{};
  // A null bitmap clears the picture but leaves the window at its present size.
  if (bitmap && GetObject(bitmap, sizeof info, &info))
    SetWindowPos(hwnd, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd, nullptr, TRUE);
  return previous;
}

// Sets the icon and sizes the control to it; the previous icon.
HICON SetIcon(HWND hwnd, HICON icon) {
  StaticImage& image = Images()[hwnd];
  const HICON previous = image.icon;
  image.icon = icon;
  // An icon without a picture is still stored; the window then keeps its size.
  if (const Picture* picture = GetIconPicture(icon))
    SetWindowPos(hwnd, nullptr, 0, 0, picture->width, picture->height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd, nullptr, TRUE);
  return previous;
}

// The resource number the text names ("134" or "#134"), or 0.
UINT ResourceIdOfText(const std::wstring& text) {
  std::wstring digits = text.starts_with(L"#") ? text.substr(1) : text;
  // At most five digits keeps std::stoul within range, and the digit check keeps it from throwing
  // on other text. "#134" gives 134, "12a" gives 0, and "70000" passes here but is turned into 0
  // by the 0xFFFF limit below.
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of(L"0123456789") != std::wstring::npos) return 0;
  const unsigned long id = std::stoul(digits);
  return id <= 0xFFFF ? static_cast<UINT>(id) : 0;
}

void FillStaticBackground(HWND hwnd, HDC hdc, const RECT& rc) {
  auto brush = reinterpret_cast<HBRUSH>(
      NotifyParent(hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
  FillRect(hdc, &rc, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
}

void PaintIcon(HWND hwnd, HDC hdc, const RECT& rc) {
  FillStaticBackground(hwnd, hdc, rc);
  if (auto it = Images().find(hwnd); it != Images().end() && it->second.icon) DrawIcon(hdc, 0, 0, it->second.icon);
}

void PaintBitmap(HWND hwnd, HDC hdc, const RECT& rc) {
  FillStaticBackground(hwnd, hdc, rc);
  auto it = Images().find(hwnd);
  if (it == Images().end() || !it->second.bitmap) return;
  BITMAP info{};
  if (!GetObject(it->second.bitmap, sizeof info, &info)) return;
  HDC memory = CreateCompatibleDC(hdc);
  const HGDIOBJ old = SelectObject(memory, it->second.bitmap);
  BitBlt(hdc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  // The bitmap is selected out before the memory DC is deleted, because it outlives this paint and
  // a bitmap can be selected into only one DC at a time.
  SelectObject(memory, old);
  DeleteDC(memory);
}

UINT TextFormat(DWORD style) {
  UINT format = 0;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_SINGLELINE; break;
    default: format = DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  // DT_VCENTER works only together with DT_SINGLELINE, so word wrapping is taken out: SS_CENTER
  // with SS_CENTERIMAGE ends as DT_CENTER | DT_SINGLELINE | DT_VCENTER.
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  return format;
}

// Handles the picture and rectangle types first, each with its own EndPaint before returning; what
// remains is drawn as text. A new early return after BeginPaint needs its EndPaint as well.
void PaintStatic(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  const DWORD type = style & SS_TYPEMASK;
  if (type == SS_BITMAP || type == SS_ICON) {
    (type == SS_BITMAP ? PaintBitmap : PaintIcon)(hwnd, hdc, rc);
    EndPaint(hwnd, &ps);
    return;
  }
  if (type == SS_BLACKFRAME) {
    FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
    EndPaint(hwnd, &ps);
    return;
  }
  if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
    const int colour = type == SS_BLACKRECT ? COLOR_WINDOWFRAME : type == SS_GRAYRECT ? COLOR_BTNSHADOW : COLOR_WINDOW;
    FillRect(hdc, &rc, GetSysColorBrush(colour));
    EndPaint(hwnd, &ps);
    return;
  }
  if (auto it = Fonts().find(hwnd); it != Fonts().end() && it->second) SelectObject(hdc, it->second);
  // The default colours go into the DC before the parent is asked, so that a WM_CTLCOLORSTATIC
  // handler can replace them.
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
  auto brush = reinterpret_cast<HBRUSH>(
      NotifyParent(hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
  if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(hdc, &rc, brush);
  // Set after the parent has answered, so a disabled control is drawn grey whatever text colour
  // the handler chose.
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  const std::wstring text = GetWindowTextW(hwnd);
  if (!text.empty()) DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc, TextFormat(style));
  EndPaint(hwnd, &ps);
}

bool Notifies(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & SS_NOTIFY) != 0; }

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const DWORD type = GetWindowLongPtrW(hwnd, GWL_STYLE) & SS_TYPEMASK;
      // The window text doubles as the resource number here; it is read only at creation, so a
      // later WM_SETTEXT does not load another picture.
      const UINT id = ResourceIdOfText(GetWindowTextW(hwnd));
      // CreateResourceBitmap gives a new bitmap to its caller, hence owned is true and DropImage
      // will delete it. The icon below is shared and is therefore never deleted.
      if (type == SS_BITMAP && id)
        if (HBITMAP bitmap = CreateResourceBitmap(id)) SetImage(hwnd, bitmap, true);
      if (type == SS_ICON && id)
        if (HICON icon = LoadResourceIcon(id)) SetIcon(hwnd, icon);
      break;
    }
    case STM_SETICON: return reinterpret_cast<LRESULT>(SetIcon(hwnd, reinterpret_cast<HICON>(wParam)));
    case STM_GETICON: {
      auto it = Images().find(hwnd);
      return it != Images().end() ? reinterpret_cast<LRESULT>(it->second.icon) : 0;
    }
    case STM_SETIMAGE:
      // Other image types are refused with 0 and change nothing; icons go through STM_SETICON.
      if (wParam != IMAGE_BITMAP) return 0;
      return reinterpret_cast<LRESULT>(SetImage(hwnd, reinterpret_cast<HBITMAP>(lParam), false));
    case STM_GETIMAGE: {
      auto it = Images().find(hwnd);
      return wParam == IMAGE_BITMAP && it != Images().end() ? reinterpret_cast<LRESULT>(it->second.bitmap) : 0;
    }
    case WM_PAINT: PaintStatic(hwnd); return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills the background itself
    // HTTRANSPARENT passes the mouse on to the window beneath, so without SS_NOTIFY presses do not
    // normally reach the button cases below.
    case WM_NCHITTEST: return Notifies(hwnd) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (Notifies(hwnd)) SendCommandNotify(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Notifies(hwnd)) SendCommandNotify(hwnd, STN_DBLCLK);
      return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT:
      // Only the handle is kept; the font still belongs to the sender and has to outlive its use
      // here.
      Fonts()[hwnd] = reinterpret_cast<HFONT>(wParam);
      // The low word of lParam is the sender's redraw flag.
      if (LOWORD(static_cast<DWORD_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: {
      auto it = Fonts().find(hwnd);
      return it == Fonts().end() ? 0 : reinterpret_cast<LRESULT>(it->second);
    }
    case WM_SETTEXT: {
      // The default procedure stores the new text first, so the repaint asked for next reads it
      // back with GetWindowTextW.
      const LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // The last message of the window: its map entries go here, and an owned bitmap with them,
    // before the default handling.
    case WM_NCDESTROY:
      Fonts().erase(hwnd);
      DropImage(hwnd);
      break;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

bool RegisterStaticControlClass() {
  WNDCLASSW wc;
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and STN_DBLCLK would never be
  // sent.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &StaticProc;
  wc.hCursor = IDC_ARROW;
  wc.lpszClassName = kStaticClassName;
  return RegisterClassOnce(wc);
}

BOOL CStatic::Create(const wchar_t* text, DWORD style, const RECT& rc, CWnd* parent, UINT id) {
  // Registration has to come before CreateEx, which looks the class up by name; repeated calls go
  // through RegisterClassOnce.
  if (!RegisterStaticControlClass()) return FALSE;
  return CreateEx(0, kStaticClassName, text, style | WS_CHILD, rc, parent, id);
}

}  // namespace plat
