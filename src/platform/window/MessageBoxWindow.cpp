/*
 * Builds a message box from two window classes, one for the box and one for its buttons, and runs
 * it as a nested message loop. RunBox keeps a BoxState on its stack and stores its address in the
 * box's user data, where BoxProc finds it again through StateOf. Button clicks, keys and close
 * requests all end in Answer, which sets the flag that the loop polls. The state must be detached
 * before the box is destroyed, because it dies with RunBox's stack frame.
 */
#include "platform/window/MessageBoxWindow.h"

#include <algorithm>
#include <vector>

#include "platform/draw/Gdi.h"
#include "platform/draw/TextApi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/ModalOwner.h"
#include "platform/window/PaintApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"

namespace plat {
namespace {

constexpr const wchar_t* kBoxClass = L"OrvMessageBox";
constexpr const wchar_t* kButtonClass = L"OrvMessageBoxButton";
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kMargin = 12;
constexpr int kIconSize = 32;

const wchar_t* ButtonText(int id) {
  switch (id) {
    case IDOK: return L"OK";
    case IDCANCEL: return L"Cancel";
    case IDABORT: return L"Abort";
    case IDRETRY: return L"Retry";
    case IDIGNORE: return L"Ignore";
    case IDYES: return L"Yes";
    case IDNO: return L"No";
    case IDTRYAGAIN: return L"Try Again";
    case IDCONTINUE: return L"Continue";
    default: return L"";
  }
}

// The state of the box being shown; boxes nest, each keeps its own on the stack.
struct BoxState {
  // Borrowed from RunBox's caller, so the request has to outlive the box.
  const MessageBoxRequest* request = nullptr;
  std::vector<int> buttons;
  // RunBox presets this to the default button, which is what a loop ended by a quit returns.
  int answer = 0;
  bool done = false;
};

// Null while CreateWindowExW is still running and again once RunBox has detached the state, so
// callers test the result.
BoxState* StateOf(HWND box) { return reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, GWLP_USERDATA)); }

// Only records the answer; RunBox destroys the window after its loop has seen done.
void Answer(HWND box, int id) {
  if (BoxState* state = StateOf(box)) {
    state->answer = id;
    state->done = true;
  }
}

HFONT BoxFont() { return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      // With the capture held, the button also gets the release when the mouse has moved off it.
      SetCapture(hwnd);
      return 0;
    case WM_LBUTTONUP: {
      // Read before ReleaseCapture, which would make the test false.
      const bool captured = GetCapture() == hwnd;
      ReleaseCapture();
      RECT rc;
      GetClientRect(hwnd, &rc);
      const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A release counts only inside the client area: on an 80 by 24 button (79, 23) is a click
      // and (80, 10) is not. Positions left of or above the button arrive as negative values
      // because of the capture.
      if (captured && pt.x >= 0 && pt.y >= 0 && pt.x < rc.right && pt.y < rc.bottom) {
        SendMessageW(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), reinterpret_cast<LPARAM>(hwnd));
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT rc;
      GetClientRect(hwnd, &rc);
      FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
      FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
      SelectObject(hdc, BoxFont());
      SetBkMode(hdc, TRANSPARENT);
      SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
      const std::wstring text = GetWindowTextW(hwnd);
      DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// Expects the caller to have set the font and the transparent background mode. It leaves the text
// colour white, so the caller must set its own colour afterwards.
void PaintIcon(HDC hdc, UINT icon, int x, int y) {
  COLORREF colour = 0;
  const wchar_t* mark = L"";
  switch (icon) {
    case MB_ICONHAND: colour = RGB(200, 0, 0); mark = L"X"; break;
    case MB_ICONQUESTION: colour = RGB(0, 80, 200); mark = L"?"; break;
    case MB_ICONEXCLAMATION: colour = RGB(230, 180, 0); mark = L"!"; break;
    case MB_ICONASTERISK: colour = RGB(0, 80, 200); mark = L"i"; break;
    default: return;
  }
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldBrush = SelectObject(hdc, brush);
  HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
  Ellipse(hdc, x, y, x + kIconSize, y + kIconSize);
  // The old objects go back first, since a brush must not be deleted while it is selected into a
  // DC.
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
  DeleteObject(brush);
  RECT rc{x, y, x + kIconSize, y + kIconSize};
  SetTextColor(hdc, RGB(255, 255, 255));
  DrawTextW(hdc, mark, 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// With an icon the text starts at 12 + 32 + 12 = 56, without one at 12. The bottom gives up 24 + 2
// * 12 = 48 pixels for the button row and its margins, in step with the height RunBox computes.
RECT TextRect(HWND box) {
  const BoxState* state = StateOf(box);
  RECT client;
  GetClientRect(box, &client);
  const bool icon = state && (state->request->flags & MB_ICONMASK);
  return RECT{kMargin + (icon ? kIconSize + kMargin : 0), kMargin, client.right - kMargin,
              client.bottom - kButtonHeight - 2 * kMargin};
}

LRESULT BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      Answer(hwnd, static_cast<int>(LOWORD(wParam)));
      return 0;
    case WM_CLOSE: {
      // Closing answers Cancel when there is one, else the only button.
      const BoxState* state = StateOf(hwnd);
      if (state) {
        const auto& b = state->buttons;
        if (std::find(b.begin(), b.end(), IDCANCEL) != b.end()) Answer(hwnd, IDCANCEL);
        else if (b.size() == 1) Answer(hwnd, b.front());
      }
      // DefWindowProcW is not called, so destroying the box stays with RunBox. A box with Yes and
      // No but no Cancel matches neither case above and stays open.
      return 0;
    }
    case WM_KEYDOWN: {
      const BoxState* state = StateOf(hwnd);
      if (!state) return 0;
      if (wParam == VK_RETURN) Answer(hwnd, state->request->DefaultButton());
      // Goes through WM_CLOSE so that Escape and closing follow the same rule.
      if (wParam == VK_ESCAPE) SendMessageW(hwnd, WM_CLOSE, 0, 0);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      if (const BoxState* state = StateOf(hwnd)) {
        SelectObject(hdc, BoxFont());
        SetBkMode(hdc, TRANSPARENT);
        // Comes before SetTextColor because drawing the icon changes the text colour.
        PaintIcon(hdc, state->request->flags & MB_ICONMASK, kMargin, kMargin);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        RECT rc = TextRect(hwnd);
        DrawTextW(hdc, state->request->text.c_str(), static_cast<int>(state->request->text.size()), &rc,
                  DT_WORDBREAK | DT_NOPREFIX);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

void RegisterClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSW box;
  box.lpfnWndProc = &BoxProc;
  box.hCursor = IDC_ARROW;
  box.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  box.lpszClassName = kBoxClass;
  RegisterClassW(box);
  // Gets no background brush, as ButtonProc fills its whole client area itself.
  WNDCLASSW button;
  button.lpfnWndProc = &ButtonProc;
  button.hCursor = IDC_ARROW;
  button.lpszClassName = kButtonClass;
  RegisterClassW(button);
}

// The text's size when broken to at most 400 pixels.
SIZE MeasureText(const std::wstring& text) {
  HDC hdc = GetDC(nullptr);
  SelectObject(hdc, BoxFont());
  RECT rc{0, 0, 400, 0};
  // DT_CALCRECT only adjusts rc and draws nothing. The font and the other flags must match those
  // in BoxProc, or the lines would break differently from the measured ones.
  DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  ReleaseDC(nullptr, hdc);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

int RunBox(const MessageBoxRequest& request) {
  RegisterClasses();
  BoxState state;
  state.request = &request;
  state.buttons = request.Buttons();
  state.answer = request.DefaultButton();

  const SIZE text = MeasureText(request.text);
  const bool icon = (request.flags & MB_ICONMASK) != 0;
  // The last button has no gap after it: two buttons take 2 * 92 - 12 = 172 pixels.
  const int buttonsWidth = static_cast<int>(state.buttons.size()) * (kButtonWidth + kMargin) - kMargin;
  // The wider of the two rows decides: text 100 wide with an icon needs 144, so two buttons win
  // with 172.
  const int contentWidth = std::max<int>(buttonsWidth, text.cx + (icon ? kIconSize + kMargin : 0));
  const int contentHeight = std::max<int>(text.cy, icon ? kIconSize : 0);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  const int width = contentWidth + 2 * kMargin + 2 * frame;
  // The three margins lie above the content, between content and buttons, and below the buttons.
  const int height = contentHeight + kButtonHeight + 3 * kMargin + 2 * frame + GetSystemMetrics(SM_CYCAPTION);
  const SIZE screen = GetScreenSize();

  // Its destructor runs after DestroyWindow below, and also on the early return, so the owner is
  // enabled again on both ways out.
  ModalOwner owner(request.owner ? request.owner : GetActiveWindow());
  HWND box = CreateWindowExW(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, kBoxClass, request.caption.c_str(), style,
                             (screen.cx - width) / 2, (screen.cy - height) / 2, width, height, owner.Owner(), nullptr,
                             nullptr, nullptr);
  if (!box) return request.DefaultButton();
  SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  RECT client;
  GetClientRect(box, &client);
  // Centres the row: in a client area 196 wide, two buttons start at 12 and 104.
  int x = (client.right - buttonsWidth) / 2;
  for (int id : state.buttons) {
    // For a child window the menu argument carries the control id, which ButtonProc reads back
    // with GetDlgCtrlID and sends as the answer.
    CreateWindowExW(0, kButtonClass, ButtonText(id), WS_CHILD | WS_VISIBLE, x, client.bottom - kMargin - kButtonHeight,
                    kButtonWidth, kButtonHeight, box, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr,
                    nullptr);
    x += kButtonWidth + kMargin;
  }
  ShowWindow(box, SW_SHOW);
  // The box itself takes the focus, not a button, so that Return and Escape reach BoxProc.
  SetFocus(box);
  // The IsWindow test ends the loop when something else has destroyed the box.
  RunModalLoop([&] { return state.done || !IsWindow(box); });
  // Messages sent during destruction then find no state instead of a pointer into this frame.
  SetWindowLongPtrW(box, GWLP_USERDATA, 0);
  DestroyWindow(box);
  return state.answer;
}

}  // namespace

int ShowMessageBoxWindow(const MessageBoxRequest& request) {
  return static_cast<int>(RunOnUiThread([&] { return static_cast<LRESULT>(RunBox(request)); }));
}

void InstallMessageBoxWindows() { SetMessageBoxPresenter(&ShowMessageBoxWindow); }

}  // namespace plat
