/*
 * Builds a dialog window and its controls from a template, runs it modal or modeless, and turns
 * keys and commands into a result. CreateFromTemplate is the shared path; it ends by sending
 * WM_INITDIALOG, which WindowProc routes to OnInitDialog and so to the data exchange. DoModal then
 * loops until EndDialog sets m_bEnded or the window is gone. In that loop PreTranslateMessage
 * gives keys to IsDialogMessage, which moves the focus or sends WM_COMMAND for OnCommand to
 * handle.
 */
#include "platform/controls/Dialog.h"

#include <vector>

#include "platform/controls/ButtonControl.h"
#include "platform/controls/ButtonControlTypes.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/EditControlMessages.h"
#include "platform/controls/DialogDataExchange.h"
#include "platform/controls/StaticControl.h"
#include "platform/controls/StaticControlTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/core/MulDiv.h"
#include "platform/draw/Gdi.h"
#include "platform/window/CWinThread.h"
#include "platform/window/InputApi.h"
#include "platform/controls/ProgressControl.h"
#include "platform/controls/TrackBar.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// The standard control classes a template may name register themselves on first use.
void RegisterStandardClasses() {
  RegisterStaticControlClass();
  RegisterButtonControlClass();
  RegisterProgressControlClass();
  RegisterTrackBarClass();
  RegisterComboBoxClass();
  RegisterEditClass();
}

bool IsCtlColor(UINT msg) { return msg >= 0x0132 && msg <= 0x0138; }

// The ids of the buttons a key press stands for.
int DefaultButtonId(HWND dialog) {
  // The dialog's own answer comes first, then the first child that calls itself the default
  // button, then IDOK.
  const LRESULT answer = SendMessageW(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(static_cast<DWORD_PTR>(answer)) == DC_HASDEFID) return LOWORD(static_cast<DWORD_PTR>(answer));
  for (HWND child = GetTopWindow(dialog); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return GetDlgCtrlID(child);
  }
  return IDOK;
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nTemplateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() { DestroyWindow(); }

HWND CDialog::OwnerFor(CWnd* parent) const {
  if (parent && parent->m_hWnd) return GetAncestorTopLevel(parent->m_hWnd);
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

// Fails for an unknown template or when the window already exists. The window is created hidden,
// so the callers can show it after it has been sized, filled and initialised.
BOOL CDialog::CreateFromTemplate(CWnd* parent) {
  const DialogTemplate* dialog = FindDialogTemplate(m_nTemplateId);
  if (!dialog || m_hWnd) return FALSE;
  RegisterStandardClasses();
  static const wchar_t* const kClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
  const RECT client = DialogUnitsToPixels(*dialog, dialog->m_rc);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const DWORD style = dialog->m_dwStyle & ~WS_VISIBLE;
  const bool child = (style & WS_CHILD) != 0;
  const HWND owner = child ? (parent ? parent->m_hWnd : nullptr) : OwnerFor(parent);
  if (!CreateEx(dialog->m_dwExStyle, kClass, dialog->m_strCaption.c_str(), style, client.left, client.top, width,
                height, owner, nullptr))
    return FALSE;
  // The template gives the client size: the frame is added around it.
  RECT outer, inner;
  GetWindowRect(&outer);
  GetClientRect(&inner);
  // The window was created with the client size as its outer size, so the difference is the frame:
  // 300 by 200 outside with 294 by 171 inside gives 6 and 29, and the window becomes 306 by 229.
  const int frameX = (outer.right - outer.left) - inner.right;
  const int frameY = (outer.bottom - outer.top) - inner.bottom;
  int x = client.left;
  int y = client.top;
  if (!child) {
    RECT area{0, 0, GetScreenSize().cx, GetScreenSize().cy};
    // Positions count from the owner's corner, or the screen's without an owner. Centring a full
    // width of 306 over an owner from 100 to 900 gives 100 + (800 - 306) / 2 = 347.
    if (owner) plat::GetWindowRect(owner, &area);
    if (dialog->m_dwStyle & DS_CENTER) {
      x = area.left + ((area.right - area.left) - (width + frameX)) / 2;
      y = area.top + ((area.bottom - area.top) - (height + frameY)) / 2;
    } else {
      x += area.left;
      y += area.top;
    }
  }
  SetWindowPos(nullptr, x, y, width + frameX, height + frameY, SWP_NOZORDER | SWP_NOACTIVATE);

  LOGFONTW lf;
  // Points become pixels, negative to mean character height: 9 points at 96 pixels per inch give
  // -12.
  lf.lfHeight = -MulDiv(dialog->m_nFontSize, GetScreenLogPixels(), 72);
  lf.lfWeight = 400;
  dialog->m_strFontFace.copy(lf.lfFaceName, LF_FACESIZE - 1);
  m_font.CreateFontIndirect(&lf);
  for (const DialogItemTemplate& item : dialog->m_items) {
    const RECT rc = DialogUnitsToPixels(*dialog, item.m_rc);
    HWND control = CreateWindowExW(item.m_dwExStyle, item.m_strClass.c_str(), item.m_strText.c_str(),
                                   item.m_dwStyle | WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left,
                                   rc.bottom - rc.top, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.m_nId)), nullptr, nullptr);
    if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), FALSE);
  }
  // Sent once the controls exist, since OnInitDialog fills them. A nonzero answer puts the focus
  // on the first tab stop; zero leaves it where the handler put it.
  if (SendMessageW(m_hWnd, WM_INITDIALOG, 0, 0)) {
    if (HWND first = GetNextTabItem(nullptr, FALSE)) plat::SetFocus(first);
  }
  return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nTemplateId = templateId;
  m_pParentWnd = parent;
  m_bModal = FALSE;
  if (!CreateFromTemplate(parent)) return FALSE;
  if (const DialogTemplate* dialog = FindDialogTemplate(templateId); dialog && (dialog->m_dwStyle & WS_VISIBLE))
    ShowWindow(SW_SHOW);
  return TRUE;
}

// Returns the result given to EndDialog, or -1 if the dialog went away without one. The owner is
// disabled meanwhile and enabled again only if it was enabled before, so a block set by an outer
// modal dialog stays in force.
INT_PTR CDialog::DoModal() {
  m_bModal = TRUE;
  m_nResult = -1;
  m_bEnded = FALSE;
  const HWND owner = OwnerFor(m_pParentWnd);
  const bool disableOwner = owner && plat::IsWindowEnabled(owner);
  if (disableOwner) plat::EnableWindow(owner, FALSE);
  if (!CreateFromTemplate(m_pParentWnd)) {
    if (disableOwner) plat::EnableWindow(owner, TRUE);
    m_bModal = FALSE;
    return m_bEnded ? m_nResult : -1;
  }
  // A dialog ended while it was being initialised is never shown.
  if (!m_bEnded) ShowWindow(SW_SHOW);
  // The handle is copied so that the loop can still ask about this window after something has
  // destroyed it.
  const HWND self = m_hWnd;
  plat::RunModalLoop([&] { return m_bEnded || !IsWindow(self); },
               [&](MSG& msg) {
                 // The chain of windows from the message's window up to the dialog pre-translates it.
                 for (HWND h = msg.hwnd; h; h = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) ? plat::GetParent(h) : nullptr) {
                   if (CWnd* wnd = CWnd::FromHandle(h)) {
                     // Innermost window first, so a control can take a key before the dialog
                     // treats it as Tab, Enter or Escape.
                     if (wnd->PreTranslateMessage(&msg)) return true;
                   }
                   if (h == self) break;
                 }
                 return false;
               });
  // The owner is enabled before the dialog goes, so it becomes the active window again.
  if (disableOwner) plat::EnableWindow(owner, TRUE);
  if (owner && IsWindow(owner)) plat::SetActiveWindow(owner);
  DestroyWindow();
  m_bModal = FALSE;
  return m_nResult;
}

// Records the result and hides the window, which lives on while the handler that called this
// returns. DoModal's loop sees m_bEnded and DoModal destroys the window; a modeless dialog is left
// hidden.
void CDialog::EndDialog(int result) {
  m_nResult = result;
  m_bEnded = TRUE;
  if (m_hWnd) ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// TRUE moves the controls' contents into the members, FALSE the other way; a failed exchange shows
// in m_bFailed, and OnOK then keeps the dialog open.
BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return dx.m_bFailed ? FALSE : TRUE;
}

CWnd* CDialog::GetDlgItem(int id) const { return CWnd::FromHandle(plat::GetDlgItem(m_hWnd, id)); }

HWND CDialog::GetNextTabItem(HWND from, BOOL previous) const {
  std::vector<HWND> stops;
  // Newer children are in front, so the creation order (the tab order) runs from the back.
  const HWND top = GetTopWindow(m_hWnd);
  for (HWND child = top ? GetWindow(top, GW_HWNDLAST) : nullptr; child; child = GetWindow(child, GW_HWNDPREV)) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) stops.push_back(child);
  }
  if (stops.empty()) return nullptr;
  std::size_t at = stops.size();
  for (std::size_t i = 0; i < stops.size(); ++i) {
    if (stops[i] == from || IsChild(stops[i], from)) at = i;
  }
  if (at == stops.size()) return previous ? stops.back() : stops.front();
  // Wraps round at both ends. Adding the size first keeps the unsigned index from going below
  // zero: with 3 stops, back from 0 is (0 + 3 - 1) % 3 = 2.
  return previous ? stops[(at + stops.size() - 1) % stops.size()] : stops[(at + 1) % stops.size()];
}

void CDialog::NextDlgCtrl() {
  if (HWND next = GetNextTabItem(GetFocus(), FALSE)) plat::SetFocus(next);
}

void CDialog::PrevDlgCtrl() {
  if (HWND prev = GetNextTabItem(GetFocus(), TRUE)) plat::SetFocus(prev);
}

// TRUE means the key is used up and must not be dispatched. Only key presses for the dialog or a
// window inside it qualify, and a control can keep keys for itself by its WM_GETDLGCODE answer.
BOOL CDialog::IsDialogMessage(MSG* msg) {
  if (!m_hWnd || !msg || msg->message != WM_KEYDOWN) return FALSE;
  if (msg->hwnd != m_hWnd && !IsChild(m_hWnd, msg->hwnd)) return FALSE;
  const LRESULT wants = msg->hwnd != m_hWnd ? SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, 0) : 0;
  if (wants & DLGC_WANTALLKEYS) return FALSE;
  switch (msg->wParam) {
    case VK_TAB:
      if (wants & DLGC_WANTTAB) return FALSE;
      if (GetKeyState(VK_SHIFT) < 0) {
        PrevDlgCtrl();
      } else {
        NextDlgCtrl();
      }
      return TRUE;
    case VK_RETURN: {
      // The command needs no existing button: when nothing names a default, Enter still reaches
      // OnOK through IDOK.
      const int id = DefaultButtonId(m_hWnd);
      SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                   reinterpret_cast<LPARAM>(plat::GetDlgItem(m_hWnd, id)));
      return TRUE;
    }
    case VK_ESCAPE:
      SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED),
                   reinterpret_cast<LPARAM>(plat::GetDlgItem(m_hWnd, IDCANCEL)));
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) { return IsDialogMessage(msg); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}

HBRUSH CDialog::OnCtlColor(UINT, HDC, HWND) { return nullptr; }

BOOL CDialog::OnEraseBkgnd(HDC hdc) {
  // The dialog asks itself through WindowProc and OnCtlColor, so its background and its controls
  // get their brushes from one place.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(m_hWnd, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc),
                                                     reinterpret_cast<LPARAM>(m_hWnd)));
  if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
  RECT rc;
  GetClientRect(&rc);
  FillRect(hdc, &rc, brush);
  return TRUE;
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return OnInitDialog();
  if (IsCtlColor(msg)) {
    // A null brush is answered with 0, which leaves the sender to its default colour, as
    // OnEraseBkgnd does with the button face.
    if (HBRUSH brush = OnCtlColor(msg, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
      return reinterpret_cast<LRESULT>(brush);
    return 0;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace plat
