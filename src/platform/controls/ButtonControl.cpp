/*
 * Implements push buttons, check boxes, radio buttons and group boxes as one window class, told
 * apart by the type bits of the window style. Each window's check, pushed and focus bits sit in a
 * map entry that is made on first use and erased at WM_NCDESTROY. Mouse and keyboard input change
 * those bits through SetBit, which asks for the repaint, and a completed press ends in Click,
 * which updates automatic types and then notifies the parent. CButton keeps no state of its own
 * and reads or changes the control through messages and the window style.
 */
#include "platform/controls/ButtonControl.h"

#include <algorithm>

#include <unordered_map>

#include "platform/controls/ControlClass.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/draw/TextApi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {

struct ButtonState {
  LRESULT bits = 0;  // BST_ flags
  HFONT font = nullptr;
  // Set while a press of the space bar is pending, so that losing the mouse capture does not
  // release the button.
  bool spaceDown = false;
};

// The state of each button window; dropped with the window.
std::unordered_map<HWND, ButtonState>& States() {
  static std::unordered_map<HWND, ButtonState> states;
  return states;
}

// Makes a default entry for a window not seen before, so the result is always usable. Adding other
// windows does not move an entry; the reference holds until WM_NCDESTROY erases it.
ButtonState& StateOf(HWND hwnd) { return States()[hwnd]; }

DWORD TypeOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & BS_TYPEMASK; }

bool IsPush(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Repaints only when the bits really change, so repeated mouse moves over a held button cost no
// drawing.
void SetBit(HWND hwnd, LRESULT bit, bool on) {
  ButtonState& s = StateOf(hwnd);
  const LRESULT before = s.bits;
  s.bits = on ? (s.bits | bit) : (s.bits & ~bit);
  if (s.bits != before) InvalidateRect(hwnd, nullptr, TRUE);
}

bool InClient(HWND hwnd, LPARAM lParam) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  // The right and bottom edges are outside: a client 20 pixels wide accepts x from 0 to 19.
  return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// Automatic radio buttons of the same parent lose their check when one is checked.
void UncheckSiblingRadios(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  for (HWND sib = GetWindow(parent, GW_CHILD); sib; sib = GetWindow(sib, GW_HWNDNEXT)) {
    if (sib == hwnd || GetClassNameW(sib) != kButtonClassName) continue;
    if (TypeOf(sib) == BS_AUTORADIOBUTTON) SendMessageW(sib, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Only the automatic types change their own check; for the others the parent gets the notification
// and decides. The check is updated first, so a parent that asks for it while handling BN_CLICKED
// reads the new value. The notification comes last because the handler may destroy the button.
void Click(HWND hwnd) {
  const DWORD type = TypeOf(hwnd);
  if (type == BS_AUTOCHECKBOX) SetBit(hwnd, BST_CHECKED, (StateOf(hwnd).bits & BST_CHECKED) == 0);
  if (type == BS_AUTORADIOBUTTON) {
    UncheckSiblingRadios(hwnd);
    SetBit(hwnd, BST_CHECKED, true);
  }
  SendCommandNotify(hwnd, BN_CLICKED);
}

// The rectangle is a copy, so the default button's outer frame can push the bevel one pixel
// inwards without affecting the caller's label area.
void PaintPushFace(HDC hdc, RECT rc, bool pushed, bool isDefault) {
  if (isDefault) {
    FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&rc, -1, -1);
  }
  if (pushed) {
    Draw3dRect(hdc, &rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
  } else {
    Draw3dRect(hdc, &rc, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    InflateRect(&rc, -1, -1);
    Draw3dRect(hdc, &rc, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DSHADOW));
  }
}

void PaintMark(HDC hdc, const RECT& box, DWORD type, bool checked) {
  HBRUSH white = GetSysColorBrush(COLOR_WINDOW);
  HBRUSH dark = GetSysColorBrush(COLOR_BTNTEXT);
  if (IsRadio(type)) {
    SelectObject(hdc, white);
    Ellipse(hdc, box.left, box.top, box.right, box.bottom);
    if (checked) {
      SelectObject(hdc, dark);
      // In the 13-pixel box that PaintButton passes, an inset of 4 on each side leaves a dot of 5
      // pixels.
      Ellipse(hdc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
    }
    return;
  }
  FillRect(hdc, &box, white);
  Draw3dRect(hdc, &box, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
  if (checked) {
    const POINT tick[] = {{box.left + 3, box.top + 6}, {box.left + 5, box.top + 8}, {box.left + 10, box.top + 3}};
    Polyline(hdc, tick, 3);
  }
}

void PaintButton(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  const ButtonState& s = StateOf(hwnd);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  const DWORD type = style & BS_TYPEMASK;
  RECT rc;
  GetClientRect(hwnd, &rc);
  if (s.font) SelectObject(hdc, s.font);
  // Colour and background mode are set before the parent is asked for a brush, so its handler can
  // override them on this device context.
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  SetBkMode(hdc, TRANSPARENT);
  auto brush = reinterpret_cast<HBRUSH>(
      NotifyParent(hwnd, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
  FillRect(hdc, &rc, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  // Comes after the parent's turn, so a disabled button is grey whatever text colour the parent
  // chose.
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  const bool pushed = (s.bits & BST_PUSHED) != 0;
  RECT text = rc;
  UINT format = DT_SINGLELINE | DT_VCENTER;
  if (IsPush(type)) {
    PaintPushFace(hdc, rc, pushed, type == BS_DEFPUSHBUTTON);
    format |= DT_CENTER;
    // The label moves with the pressed face by one pixel right and down.
    if (pushed) OffsetRect(&text, 1, 1);
  } else {
    const int mid = (rc.top + rc.bottom) / 2;
    const bool markRight = (style & BS_LEFTTEXT) != 0;
    // The mark is 13 by 13 and centred: in a client 20 pixels high mid is 10, and the box runs
    // from 4 to 17.
    RECT box = markRight ? RECT{rc.right - 13, mid - 6, rc.right, mid + 7} : RECT{rc.left, mid - 6, rc.left + 13, mid + 7};
    PaintMark(hdc, box, type, (s.bits & BST_CHECKED) != 0);
    if (markRight) {
      text.right = box.left - 4;
    } else {
      text.left = box.right + 4;
    }
  }
  const std::wstring label = GetWindowTextW(hwnd);
  if (!label.empty()) DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &text, format);
  if (s.bits & BST_FOCUS) {
    RECT focus = rc;
    if (IsPush(type)) {
      InflateRect(&focus, -4, -4);
    } else {
      // A check box or radio button shows its focus round its label, beside the mark: the
      // client area inset would cross both on a control of one text line's height.
      RECT extent = text;
      if (!label.empty())
        DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &extent, DT_SINGLELINE | DT_CALCRECT);
      // A label longer than its space is cut when drawn, so the focus frame is held to the same
      // width.
      const int width = std::min(extent.right - extent.left, text.right - text.left);
      const int height = extent.bottom - extent.top;
      // Centres the frame on the label like the text itself: a 16-pixel line in a client of 20
      // starts at 2, and the frame runs from 1 to 19. On a client of 16 the limits below keep it
      // from 0 to 16.
      const int top = (rc.top + rc.bottom - height) / 2;
      focus = RECT{text.left - 1, std::max(rc.top, top - 1), text.left + width + 1, std::min(rc.bottom, top + height + 1)};
    }
    DrawFocusRect(hdc, &focus);
  }
  EndPaint(hwnd, &ps);
}

// A group box: an etched frame with its label in the top edge, below its siblings. It paints only
// the frame and the label (the controls it surrounds show through), takes no input and no focus.
void PaintGroupBox(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  if (const HFONT font = StateOf(hwnd).font) SelectObject(hdc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(hdc, &metrics);
  RECT frame = rc;
  // The frame starts half a text line down, so its top edge passes behind the middle of the label:
  // 8 pixels for a 16-pixel font.
  frame.top += metrics.tmHeight / 2;
  RECT outer{frame.left, frame.top, frame.right - 1, frame.bottom - 1};
  RECT inner{frame.left + 1, frame.top + 1, frame.right, frame.bottom};
  // The light rectangle lies one pixel right of and below the dark one. Drawing the dark one
  // second lets it win where they cross, which gives the etched look.
  Draw3dRect(hdc, &inner, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DHIGHLIGHT));
  Draw3dRect(hdc, &outer, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
  const std::wstring label = GetWindowTextW(hwnd);
  if (!label.empty()) {
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    // The opaque text background wipes out the piece of frame behind the label.
    SetBkMode(hdc, OPAQUE);
    RECT text{rc.left + 8, rc.top, rc.right - 8, rc.top + metrics.tmHeight};
    DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &text, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
  }
  EndPaint(hwnd, &ps);
}

// Returns true when the message is finished, with its answer in result; false passes it on to the
// common button handling.
bool GroupBoxMessage(HWND hwnd, UINT msg, LRESULT* result) {
  *result = 0;
  switch (msg) {
    case WM_CREATE:
      // Below its siblings, so that the controls it surrounds are painted over it.
      SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      // Not marked as finished, so creation still gets its default handling.
      return false;
    case WM_PAINT: PaintGroupBox(hwnd); return true;
    case WM_ERASEBKGND: *result = 1; return true;
    // Mouse hits pass through to the windows of the same thread underneath, so the enclosed
    // controls stay usable.
    case WM_NCHITTEST: *result = HTTRANSPARENT; return true;
    case WM_GETDLGCODE: *result = DLGC_STATIC; return true;
    // Swallowed here, or the common handling would press, focus or click the group box.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return true;
    default: return false;
  }
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The type is read again for each message, because BM_SETSTYLE can change it during the window's
  // life.
  if (TypeOf(hwnd) == BS_GROUPBOX) {
    LRESULT result = 0;
    if (GroupBoxMessage(hwnd, msg, &result)) return result;
  }
  switch (msg) {
    case WM_PAINT: PaintButton(hwnd); return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills the background itself
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as a double click; treating it as a
    // press keeps fast clicking from losing every second click.
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd);
      // Capture brings the moves and the release here even when the pointer has left the button.
      SetCapture(hwnd);
      SetBit(hwnd, BST_PUSHED, true);
      return 0;
    case WM_MOUSEMOVE:
      // While the button is held, the pressed look follows the pointer in and out of the client
      // area.
      if (GetCapture() == hwnd) SetBit(hwnd, BST_PUSHED, InClient(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != hwnd) return 0;
      // The position is tested and the capture released before Click, so the parent's handler runs
      // with the mouse free and the button up.
      const bool inside = InClient(hwnd, lParam);
      ReleaseCapture();  // WM_CAPTURECHANGED clears the pushed state
      if (inside) Click(hwnd);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (!StateOf(hwnd).spaceDown) SetBit(hwnd, BST_PUSHED, false);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        StateOf(hwnd).spaceDown = true;
        SetBit(hwnd, BST_PUSHED, true);
      } else if (wParam == VK_RETURN && IsPush(TypeOf(hwnd))) {
        Click(hwnd);
      }
      return 0;
    case WM_KEYUP:
      // A release counts only if the press began here; a space bar pressed in another window and
      // let go in this one does nothing.
      if (wParam == VK_SPACE && StateOf(hwnd).spaceDown) {
        StateOf(hwnd).spaceDown = false;
        SetBit(hwnd, BST_PUSHED, false);
        Click(hwnd);
      }
      return 0;
    case WM_SETFOCUS: SetBit(hwnd, BST_FOCUS, true); return 0;
    case WM_KILLFOCUS:
      // Cleared first: the pending press is dropped without a click, and the capture change that
      // may follow finds no space press to preserve.
      StateOf(hwnd).spaceDown = false;
      SetBit(hwnd, BST_FOCUS, false);
      SetBit(hwnd, BST_PUSHED, false);
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_GETDLGCODE: {
      const DWORD type = TypeOf(hwnd);
      // These codes let the dialog code tell the default button from other push buttons and move
      // the default as the focus moves.
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON | (IsRadio(type) ? DLGC_RADIOBUTTON : 0);
    }
    case BM_GETCHECK: return StateOf(hwnd).bits & BST_CHECKED;
    case BM_SETCHECK:
      // Push buttons have no check and ignore this. A value other than BST_CHECKED clears the
      // check.
      if (!IsPush(TypeOf(hwnd))) SetBit(hwnd, BST_CHECKED, wParam == BST_CHECKED);
      return 0;
    case BM_GETSTATE: return StateOf(hwnd).bits;
    case BM_SETSTATE: SetBit(hwnd, BST_PUSHED, wParam != 0); return 0;
    case BM_SETSTYLE: {
      const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
      // Only the type bits are replaced; visibility, child and other style bits keep their values.
      SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>((style & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
      if (LOWORD(static_cast<DWORD_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) Click(hwnd);
      return 0;
    case WM_SETFONT:
      StateOf(hwnd).font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(static_cast<DWORD_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(StateOf(hwnd).font);
    case WM_SETTEXT: {
      // The default handling stores the text first, so the repaint finds the new label.
      const LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // Goes on to the default handling after the erase. Calling StateOf for this window later would
    // make a fresh entry for a dead handle.
    case WM_NCDESTROY: States().erase(hwnd); break;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

// Called for each CButton::Create, so it has to tolerate repeated use; RegisterClassOnce takes
// care of that.
bool RegisterButtonControlClass() {
  WNDCLASSW wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &ButtonProc;
  wc.hCursor = IDC_ARROW;
  wc.lpszClassName = kButtonClassName;
  return RegisterClassOnce(wc);
}

BOOL CButton::Create(const wchar_t* text, DWORD style, const RECT& rc, CWnd* parent, UINT id) {
  if (!RegisterButtonControlClass()) return FALSE;
  // WS_CHILD is added whatever style the caller gives, since the control reports its clicks to a
  // parent.
  return CreateEx(0, kButtonClassName, text, style | WS_CHILD, rc, parent, id);
}

// These wrappers go through the window procedure, so a check set from code follows the same rules
// and repainting as one set by a message.
int CButton::GetCheck() const { return static_cast<int>(plat::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0)); }
void CButton::SetCheck(int check) { plat::SendMessageW(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0); }
UINT CButton::GetState() const { return static_cast<UINT>(plat::SendMessageW(m_hWnd, BM_GETSTATE, 0, 0)); }
void CButton::SetState(BOOL pushed) { plat::SendMessageW(m_hWnd, BM_SETSTATE, static_cast<WPARAM>(pushed), 0); }
UINT CButton::GetButtonStyle() const {
  return static_cast<UINT>(GetWindowLongPtrW(m_hWnd, GWL_STYLE)) & BS_TYPEMASK;
}
void CButton::SetButtonStyle(UINT style, BOOL redraw) {
  plat::SendMessageW(m_hWnd, BM_SETSTYLE, style, MAKELPARAM(static_cast<WORD>(redraw), 0));
}

}  // namespace plat
