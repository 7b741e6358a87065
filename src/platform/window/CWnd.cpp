/*
 * Binds objects to windows and turns window messages into virtual calls. A message enters at
 * StandardProc, which finds the object in the map behind Bound(), and goes through Dispatch,
 * WindowProc and OnWndMsg to a handler; what no handler takes falls to DefWindowProc. Two
 * thread-local values carry state between calls that share no parameter: t_creating links CreateEx
 * to its window's first message, and t_current lets Default() replay the message in hand. Dispatch
 * ends the binding at WM_NCDESTROY and calls PostNcDestroy last. The remaining methods mostly
 * forward to the window calls with m_hWnd.
 */
#include "platform/window/CWnd.h"

#include <map>
#include <unordered_map>

#include "platform/window/CWinThread.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

IMPLEMENT_DYNAMIC(CWnd, CObject)

namespace {

// Bound objects by window; UI thread only.
std::unordered_map<HWND, CWnd*>& Bound() {
  // Built on first use, so the map exists even when the first window is looked up during static
  // initialisation.
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

// The object whose window is being created; it binds on the window's first message.
thread_local CWnd* t_creating = nullptr;
// The message being handled, for Default(). Kept per thread, not in the object, because a
// handler may destroy its window and with it an auto-deleting object.
thread_local MSG t_current;

// Both halves are sign-extended, because coordinates left of or above the origin are negative:
// 0xFFF6000A gives x = 10 and y = -10, where plain LOWORD and HIWORD would give y = 65526.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

// The derived parts are already gone here, so the messages of this destruction reach CWnd's own
// handlers and its empty PostNcDestroy; an auto-deleting override cannot run and delete the object
// twice. Detach does nothing if WM_NCDESTROY has already unbound the object.
CWnd::~CWnd() {
  if (m_hWnd && IsWindow(m_hWnd)) plat::DestroyWindow(m_hWnd);
  Detach();
}

// Looks up with find, not operator[], so asking about a foreign window adds no null entry to the
// map.
CWnd* CWnd::FromHandle(HWND hwnd) {
  auto it = Bound().find(hwnd);
  return it == Bound().end() ? nullptr : it->second;
}

// Sets both directions of the binding together. An earlier entry for the same handle is replaced,
// which is why Detach checks whose entry it removes.
void CWnd::Attach(HWND hwnd) {
  m_hWnd = hwnd;
  Bound()[hwnd] = this;
}

// Can be called repeatedly: the cleared m_hWnd makes a second call return at once. The map entry
// goes only if it still points to this object, so a newer binding of the same handle survives.
void CWnd::Detach() {
  if (!m_hWnd) return;
  auto it = Bound().find(m_hWnd);
  if (it != Bound().end() && it->second == this) Bound().erase(it);
  m_hWnd = nullptr;
}

const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  static std::map<std::wstring, std::wstring> names;
  // The four arguments form the key and the class name at once: style 3 with null handles gives
  // "Orv:3:0:0:0". Equal arguments therefore share one class, while a different cursor, brush or
  // icon handle makes a new one.
  const std::wstring name = L"Orv:" + std::to_wstring(classStyle) + L":" +
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(cursor)) + L":" +
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(background)) + L":" +
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(icon));
  // A std::map does not move its nodes when it grows, so the c_str() pointers given to the class
  // and to callers stay valid after later insertions.
  auto [it, inserted] = names.emplace(name, name);
  if (inserted) {
    WNDCLASSW wc;
    wc.style = classStyle;
    wc.lpfnWndProc = &CWnd::StandardProc;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = it->second.c_str();
    RegisterClassW(wc);
  }
  return it->second.c_str();
}

// The first message of a window made by CreateEx arrives before CreateWindowExW has returned its
// handle, so the binding has to happen here for the object to see its creation messages.
LRESULT CWnd::StandardProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = FromHandle(hwnd);
  if (!wnd && t_creating) {
    wnd = t_creating;
    // Cleared before the message is handled: a handler may create further windows, and their first
    // messages must not bind to this object.
    t_creating = nullptr;
    wnd->Attach(hwnd);
  }
  if (!wnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return wnd->Dispatch(msg, wParam, lParam);
}

// Wraps WindowProc with the bookkeeping of t_current and the end of the binding. Calls nest, since
// a handler may send or cause other messages.
LRESULT CWnd::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The outer message is kept on the stack and put back afterwards. Without that, a handler that
  // calls MoveWindow and then Default() would replay the last nested message instead of its own.
  const MSG saved = t_current;
  t_current = MSG{m_hWnd, msg, wParam, lParam, GetMessageTime(), GetMessagePos()};
  const LRESULT result = WindowProc(msg, wParam, lParam);
  // The object may be deleted by now if the handler destroyed its window. For messages other than
  // WM_NCDESTROY the rest of this method uses only locals and thread state, no members.
  t_current = saved;
  if (msg == WM_NCDESTROY) {
    // The main window's end is the thread's end, as in the class library.
    if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this) {
      // Cleared before the object can go, so AfxGetMainWnd and the message loop are not left with
      // a dangling pointer.
      thread->m_pMainWnd = nullptr;
      PostQuitMessage(0);
    }
    // Unbinding and ending a modal loop both write members, so they must come before
    // PostNcDestroy, after which nothing here may use the object.
    Detach();
    m_bModalDone = true;
    PostNcDestroy();  // may delete this
  }
  return result;
}

// The virtual overload that does the work; the RECT overload and Create end up here. An object
// holds one window at a time, so a second call while bound fails, as does an unknown class name.
BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, void* param) {
  if (m_hWnd) return FALSE;
  WNDCLASSW info;
  if (!GetClassInfoW(className, &info)) return FALSE;
  // The class's procedure decides how binding works: with StandardProc the first message binds the
  // object, while another procedure knows nothing of t_creating and is subclassed once the window
  // exists.
  const bool ours = info.lpfnWndProc == &CWnd::StandardProc;
  CWnd* const outer = t_creating;
  if (ours) t_creating = this;
  const HWND hwnd = CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, idOrMenu, nullptr,
                                    param);
  // Restored whatever the outcome. If creation failed before any message arrived, t_creating would
  // still point here and the next unrelated window would bind to this object.
  t_creating = outer;
  if (!hwnd) {
    // Creation can fail after the first message has bound the object; this drops what is left of
    // that binding so that CreateEx can be called again.
    Detach();
    return FALSE;
  }
  if (!ours) {
    // A window of a foreign class: its own procedure stays the default processing.
    Attach(hwnd);
    // Messages sent during creation, WM_CREATE among them, went to the foreign procedure before
    // this line, so OnCreate is not called for such windows. The returned procedure is where
    // DefWindowProc sends messages from now on.
    m_pfnSuper = SetWindowProc(hwnd, &CWnd::StandardProc);
  }
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc,
                    CWnd* parent, UINT id, void* param) {
  // Edges become a position and a size: {10, 20, 110, 70} creates a 100 x 50 window at (10, 20).
  // The child id travels in the menu parameter, as Win32 does for child windows.
  return CreateEx(exStyle, className, title, style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                  SafeHwnd(parent), reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), param);
}

BOOL CWnd::Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc, CWnd* parent, UINT id) {
  return CreateEx(0, className, title, style | WS_CHILD, rc, parent, id);
}

// The plat:: prefix is needed here and in the wrappers below: inside the class the bare name finds
// the member, which would call itself or not match.
BOOL CWnd::DestroyWindow() { return m_hWnd ? plat::DestroyWindow(m_hWnd) : FALSE; }

// Default processing runs here only if OnWndMsg reports the message as not handled; otherwise the
// handler's result stands, and the handler itself has decided whether to call Default().
LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(msg, wParam, lParam, &result)) result = DefWindowProc(msg, wParam, lParam);
  return result;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Replays the parameters as they arrived, so changes a handler makes to its own copies have no
// effect; to pass on other values, call DefWindowProc directly. It is meant to be called while a
// message is being handled, because it reads the innermost one.
LRESULT CWnd::Default() { return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam); }

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A subclassed window falls back to its class's original procedure, which keeps a foreign
  // control drawing and behaving as before; other windows get the system default.
  if (m_pfnSuper) return CallWindowProcW(m_pfnSuper, m_hWnd, msg, wParam, lParam);
  return DefWindowProcW(m_hWnd, msg, wParam, lParam);
}

bool CWnd::OnMessage(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

// Unpacks the parameters and calls the matching handler. TRUE means the message was handled and
// *result is set. Handlers without a return value leave r at 0, so the value their Default() call
// produced is dropped.
BOOL CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT r = 0;
  // Key messages pack the repeat count in the low word and the flags in the high word: 0x40010003
  // gives repeat 3 and flags 0x4001.
  const UINT keyRepeat = static_cast<UINT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
  const UINT keyFlags = static_cast<UINT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
  switch (msg) {
    case WM_CREATE: r = OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam)); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_NCDESTROY: OnNcDestroy(); break;
    // Sizes are read as unsigned words, unlike the signed positions of WM_MOVE just below.
    case WM_SIZE: OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam))); break;
    case WM_MOVE: OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); break;
    case WM_WINDOWPOSCHANGING: OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_CLOSE: OnClose(); break;
    case WM_ACTIVATE:
      // The low word holds the activation state and the high word is non-zero for a minimized
      // window.
      OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam) != 0);
      break;
    case WM_ACTIVATEAPP: OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); break;
    case WM_ERASEBKGND: r = OnEraseBkgnd(reinterpret_cast<HDC>(wParam)); break;
    case WM_PAINT: OnPaint(); break;
    case WM_NCPAINT: OnNcPaint(); break;
    case WM_NCHITTEST: r = OnNcHitTest(PointOf(lParam)); break;
    case WM_NCACTIVATE: r = OnNcActivate(static_cast<BOOL>(wParam)); break;
    case WM_NCCALCSIZE: OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); break;
    case WM_DISPLAYCHANGE:
      OnDisplayChange(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
      break;
    case WM_QUERYNEWPALETTE: r = OnQueryNewPalette(); break;
    case WM_PALETTECHANGED: OnPaletteChanged(reinterpret_cast<HWND>(wParam)); break;
    case WM_TIMER: OnTimer(wParam); break;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_RBUTTONUP: OnRButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_MOUSEWHEEL:
      // The high word is signed: 0xFF88 is -120, one notch towards the user. The point is in
      // screen coordinates, unlike that of the button messages.
      r = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointOf(lParam));
      break;
    case WM_CAPTURECHANGED: OnCaptureChanged(reinterpret_cast<HWND>(lParam)); break;
    case WM_SETCURSOR:
      r = OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
      break;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), keyRepeat, keyFlags); break;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), keyRepeat, keyFlags); break;
    case WM_CHAR: OnChar(static_cast<UINT>(wParam), keyRepeat, keyFlags); break;
    case WM_SETFOCUS: OnSetFocus(reinterpret_cast<HWND>(wParam)); break;
    case WM_KILLFOCUS: OnKillFocus(reinterpret_cast<HWND>(wParam)); break;
    case WM_ENABLE: OnEnable(static_cast<BOOL>(wParam)); break;
    case WM_COMMAND:
      // An unhandled command returns before *result is written, so WindowProc gives it default
      // processing.
      if (!OnCommand(wParam, lParam)) return FALSE;
      break;
    default:
      // Here OnMessage itself must fill in *result when it answers true.
      return OnMessage(msg, wParam, lParam, result) ? TRUE : FALSE;
  }
  *result = r;
  return TRUE;
}

// These base handlers call Default() themselves because OnWndMsg reports their messages as
// handled. An override that neither calls its base nor Default() thereby suppresses the default
// processing.
int CWnd::OnCreate(CREATESTRUCTW*) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnActivate(UINT, HWND, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
BOOL CWnd::OnEraseBkgnd(HDC) { return static_cast<BOOL>(Default()); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
LRESULT CWnd::OnNcHitTest(POINT) { return Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
void CWnd::OnDisplayChange(UINT, int, int) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
void CWnd::OnPaletteChanged(HWND) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnMouseMove(UINT, POINT) { Default(); }
void CWnd::OnLButtonDown(UINT, POINT) { Default(); }
void CWnd::OnLButtonUp(UINT, POINT) { Default(); }
void CWnd::OnLButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnRButtonDown(UINT, POINT) { Default(); }
void CWnd::OnRButtonUp(UINT, POINT) { Default(); }
void CWnd::OnRButtonDblClk(UINT, POINT) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, POINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnCaptureChanged(HWND) { Default(); }
BOOL CWnd::OnSetCursor(HWND, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(HWND) { Default(); }
void CWnd::OnKillFocus(HWND) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
// The exception among the handlers: it calls no Default() but answers FALSE, and WindowProc then
// does the default processing.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }

int CWnd::RunModalLoop() {
  m_bInModal = true;
  m_bModalDone = false;
  // Stays -1 if the loop ends without EndModalLoop, for instance because the window was destroyed.
  m_nModalResult = -1;
  // A copy is needed since Detach clears m_hWnd when the window is destroyed, and the loop
  // condition still has to test the old handle.
  const HWND self = m_hWnd;
  plat::RunModalLoop([&] { return m_bModalDone || !IsWindow(self); });
  m_bInModal = false;
  return m_nModalResult;
}

// Only records the result and raises the flag; the loop ends when it next tests its condition, so
// code after this call still runs.
void CWnd::EndModalLoop(int result) {
  m_nModalResult = result;
  m_bModalDone = true;
}

BOOL CWnd::ShowWindow(int cmd) { return plat::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::IsWindowVisible() const { return plat::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return plat::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return plat::IsWindowEnabled(m_hWnd); }
BOOL CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  return plat::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
BOOL CWnd::MoveWindow(const RECT& rc, BOOL repaint) {
  return MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return plat::SetWindowPos(m_hWnd, SafeHwnd(insertAfter), x, y, cx, cy, flags);
}
void CWnd::GetWindowRect(RECT* rc) const { plat::GetWindowRect(m_hWnd, rc); }
void CWnd::GetClientRect(RECT* rc) const { plat::GetClientRect(m_hWnd, rc); }
void CWnd::ClientToScreen(POINT* pt) const { plat::ClientToScreen(m_hWnd, pt); }
// A RECT has the layout of two POINTs, so both corners are mapped in one call; the null window
// stands for the screen.
void CWnd::ClientToScreen(RECT* rc) const { plat::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rc), 2); }
void CWnd::ScreenToClient(POINT* pt) const { plat::ScreenToClient(m_hWnd, pt); }
void CWnd::ScreenToClient(RECT* rc) const { plat::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rc), 2); }
void CWnd::Invalidate(BOOL erase) { plat::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* rc, BOOL erase) { plat::InvalidateRect(m_hWnd, rc, erase); }
void CWnd::ValidateRect(const RECT* rc) { plat::ValidateRect(m_hWnd, rc); }
void CWnd::UpdateWindow() { plat::UpdateWindow(m_hWnd); }
// Null means no bound object, not necessarily no window: a parent without a CWnd gives null too.
// The same holds for the previous windows returned by SetParent, SetCapture, SetFocus and
// SetActiveWindow.
CWnd* CWnd::GetParent() const { return FromHandle(plat::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* parent) { return FromHandle(plat::SetParent(m_hWnd, SafeHwnd(parent))); }
void CWnd::SetWindowText(const std::wstring& text) { plat::SetWindowTextW(m_hWnd, text.c_str()); }
std::wstring CWnd::GetWindowText() const { return plat::GetWindowTextW(m_hWnd); }
BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) { return plat::PostMessageW(m_hWnd, msg, wParam, lParam); }
LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return plat::SendMessageW(m_hWnd, msg, wParam, lParam);
}
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc) { return plat::SetTimer(m_hWnd, id, elapseMs, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return plat::KillTimer(m_hWnd, id); }
CWnd* CWnd::SetCapture() { return FromHandle(plat::SetCapture(m_hWnd)); }
CWnd* CWnd::SetFocus() { return FromHandle(plat::SetFocus(m_hWnd)); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(plat::SetActiveWindow(m_hWnd)); }
int CWnd::SetWindowRgn(HRGN region, BOOL redraw) { return plat::SetWindowRgn(m_hWnd, region, redraw); }
int CWnd::GetDlgCtrlID() const { return plat::GetDlgCtrlID(m_hWnd); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
BOOL CWnd::ModifyLong(int index, DWORD remove, DWORD add, UINT flags) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, index));
  // Removal comes first, so a bit in both masks ends up set: style 6 with remove 2 and add 1 gives
  // 5.
  const DWORD changed = (style & ~remove) | add;
  // FALSE therefore means that nothing changed; in that case the window is not touched, even if
  // flags were given.
  if (changed == style) return FALSE;
  SetWindowLongPtrW(m_hWnd, index, static_cast<LONG_PTR>(changed));
  // Position, size, order and activation are held fixed, so the call only applies the caller's
  // flags, such as SWP_FRAMECHANGED to recompute the frame after a style change.
  if (flags) plat::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return ModifyLong(GWL_STYLE, remove, add, flags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) { return ModifyLong(GWL_EXSTYLE, remove, add, flags); }
HDC CWnd::GetDC() { return plat::GetDC(m_hWnd); }
int CWnd::ReleaseDC(HDC hdc) { return plat::ReleaseDC(m_hWnd, hdc); }

}  // namespace plat
