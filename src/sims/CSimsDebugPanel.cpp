/*
 * Lets an author hold a simulation before a state change, look at it, alter it and let it go on.
 * WaitForStep creates the window when needed, pauses the clients and runs a modal loop until
 * OnStep sets m_bStepped; meanwhile the button handlers gather change flags in m_iChanges, which
 * WaitForStep returns. The check box members are the shared state behind the layout and the debug
 * mode. Log lines arrive through static functions, which find their window in a table with one
 * entry per variant.
 */
#include "sims/CSimsDebugPanel.h"

#include "platform/controls/ButtonControlTypes.h"
#include "platform/controls/DialogDataExchange.h"
#include "platform/controls/EditControlMessages.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/CWinThread.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "sims/CSimsManagerBase.h"
#include "sims/SimsDebugDialogs.h"

namespace {

// The log edit of each variant's first panel whose window was initialised.
HWND g_logTarget[2] = {nullptr, nullptr};

int VariantIndex(bool basic) { return basic ? 0 : 1; }

}  // namespace

CSimsDebugPanel::CSimsDebugPanel(CSimsManagerBase& manager) : m_manager(manager) {
  const std::wstring prefix = IsBasic() ? L"Basic " : L"";
  m_strTitle = prefix + L"SimsDebug Panel";
  m_strActiveTitle = m_strTitle + L" - Active";
}

// Destroyed here and not in the base class, because OnDestroy of this class must still be
// reachable to give up the log entry.
CSimsDebugPanel::~CSimsDebugPanel() {
  if (GetSafeHwnd()) DestroyWindow();
}

HWND CSimsDebugPanel::Item(int id) const { return plat::GetDlgItem(m_hWnd, id); }

bool CSimsDebugPanel::IsBasic() const { return m_manager.Variant() == SimsVariant::Basic; }

HWND CSimsDebugPanel::LogTarget(bool basic) { return g_logTarget[VariantIndex(basic)]; }

void CSimsDebugPanel::AppendLog(bool basic, std::wstring_view text) {
  const HWND target = g_logTarget[VariantIndex(basic)];
  // No target, or one whose window has gone, means the line is dropped.
  if (!target || !plat::IsWindow(target)) return;
  // A string view need not end in a null character, which the message needs, so the text is copied
  // first.
  const std::wstring line(text);
  plat::SendMessageW(target, plat::EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
  plat::SendMessageW(target, plat::EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"\r\n"));
}

void CSimsDebugPanel::AppendLogAll(std::wstring_view text) {
  AppendLog(true, text);
  AppendLog(false, text);
}

// The window is made on first use and stays hidden until WaitForStep shows it.
bool CSimsDebugPanel::EnsureWindow() {
  if (GetSafeHwnd()) return true;
  plat::CWnd* owner = m_manager.GetSimsWindow();
  if (!Create(kTemplateId, owner && owner->GetSafeHwnd() ? owner : nullptr)) return false;
  ShowWindow(SW_HIDE);
  return true;
}

BOOL CSimsDebugPanel::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  // The full-size layout is recorded here, before Relayout changes anything, and both layouts are
  // later worked out from these rectangles. The check box is kept in client coordinates; of the
  // log rectangle only the width is used later.
  plat::GetWindowRect(Item(kShowPanel), &m_rcShowPanel);
  ScreenToClient(&m_rcShowPanel);
  plat::GetWindowRect(Item(kLog), &m_rcLog);
  GetWindowRect(&m_rcWindow);
  // Centred on the main window.
  if (plat::CWnd* main = plat::AfxGetMainWnd(); main && main->GetSafeHwnd()) {
    RECT rcMain{};
    main->GetWindowRect(&rcMain);
    const int width = m_rcWindow.right - m_rcWindow.left;
    const int height = m_rcWindow.bottom - m_rcWindow.top;
    // With a main window from 0 to 1024 and a panel 400 wide, the left edge is 0 + (1024 - 400) /
    // 2 = 312.
    const int x = rcMain.left + (rcMain.right - rcMain.left - width) / 2;
    const int y = rcMain.top + (rcMain.bottom - rcMain.top - height) / 2;
    plat::OffsetRect(&m_rcLog, x - m_rcWindow.left, y - m_rcWindow.top);
    m_rcWindow = RECT{x, y, x + width, y + height};
    MoveWindow(m_rcWindow, FALSE);
  }
  LabelStepButton();
  // Mode 2 stops at each step, mode 1 lets the simulation run.
  m_manager.SetDebugMode(m_iStepExecute ? 2 : 1);
  Relayout();
  HWND& target = g_logTarget[VariantIndex(IsBasic())];
  // The first living panel of a variant keeps the log; a second one takes it over only if the
  // entry is empty or dead when its own window is initialised.
  if (!target || !plat::IsWindow(target)) target = Item(kLog);
  return TRUE;
}

void CSimsDebugPanel::DoDataExchange(plat::CDataExchange* dx) {
  plat::DDX_Check(dx, kLogToFile, m_iLogToFile);
  plat::DDX_Check(dx, kShowScope, m_iShowScope);
  plat::DDX_Check(dx, kStepExecute, m_iStepExecute);
  plat::DDX_Check(dx, kShowPanel, m_iShowPanel);
}

void CSimsDebugPanel::LabelStepButton() {
  plat::SetWindowTextW(Item(kStep), m_iStepExecute ? L"Step" : L"Run");
}

// A call that comes in while the loop below is already waiting returns 0 at once, so waits do not
// nest.
int CSimsDebugPanel::WaitForStep() {
  if (m_bWaiting || !EnsureWindow()) return 0;
  m_manager.PauseClients(1);
  // A collapsed panel is opened for the wait, since the step button would be out of sight, and is
  // collapsed again afterwards.
  const bool collapsed = m_iShowPanel == 0;
  if (collapsed) {
    m_iShowPanel = 1;
    UpdateData(FALSE);
    Relayout();
  }
  ShowWindow(SW_SHOW);
  SetActiveWindow();
  plat::EnableWindow(Item(kStep), TRUE);
  SetWindowText(m_strActiveTitle);
  // The modal loop: the main window is disabled while the author looks.
  plat::CWnd* main = plat::AfxGetMainWnd();
  const HWND mainWnd = main ? main->GetSafeHwnd() : nullptr;
  // Only a main window that is enabled and is not this panel gets disabled, so the code after the
  // loop restores just what was changed here.
  const bool disableMain = mainWnd && mainWnd != m_hWnd && plat::IsWindowEnabled(mainWnd);
  if (disableMain) plat::EnableWindow(mainWnd, FALSE);
  EnableWindow(TRUE);
  m_bWaiting = true;
  // Cleared before the loop, so that an earlier press does not end this wait.
  m_bStepped = false;
  // The handle is copied because the window may be destroyed inside the loop; the copy can still
  // be tested with IsWindow.
  const HWND self = m_hWnd;
  plat::RunModalLoop([&] { return m_bStepped || !plat::IsWindow(self); },
                     [&](plat::MSG& msg) { return plat::IsWindow(self) && IsDialogMessage(&msg); });
  m_bWaiting = false;
  if (disableMain) plat::EnableWindow(mainWnd, TRUE);
  // Activation goes back to the main window only if the panel still has it, and only after the
  // main window is enabled again.
  if (plat::IsWindow(self) && plat::GetActiveWindow() == self && mainWnd) plat::SetActiveWindow(mainWnd);
  // If the window was destroyed instead of stepped, the gathered changes are dropped and 0 is
  // returned.
  const int result = m_bStepped ? m_iChanges : 0;
  m_iChanges = 0;
  if (collapsed && plat::IsWindow(self)) {
    m_iShowPanel = 0;
    UpdateData(FALSE);
    Relayout();
  }
  m_manager.PauseClients(0);
  return result;
}

// The button stays disabled until the next WaitForStep enables it.
void CSimsDebugPanel::OnStep() {
  plat::EnableWindow(Item(kStep), FALSE);
  SetWindowText(m_strTitle);
  m_bStepped = true;
}

void CSimsDebugPanel::OnShowPanel() {
  UpdateData(TRUE);
  Relayout();
}

void CSimsDebugPanel::OnStepExecute() {
  UpdateData(TRUE);
  LabelStepButton();
  m_manager.SetDebugMode(m_iStepExecute ? 2 : 1);
}

// Keeps the top left corner and changes only the size. The open panel has its recorded size, less
// the log's width when the log is hidden; the collapsed one shrinks to the check box.
void CSimsDebugPanel::Relayout() {
  if (!GetSafeHwnd()) return;
  RECT rc{};
  GetWindowRect(&rc);
  const HWND box = Item(kShowPanel);
  if (m_iShowPanel) {
    ModifyStyle(0, WS_CAPTION, SWP_FRAMECHANGED);
    int width = m_rcWindow.right - m_rcWindow.left;
    if (!m_iShowScope) width -= m_rcLog.right - m_rcLog.left;
    SetWindowPos(nullptr, rc.left, rc.top, width, m_rcWindow.bottom - m_rcWindow.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    plat::MoveWindow(box, m_rcShowPanel.left, m_rcShowPanel.top, m_rcShowPanel.right - m_rcShowPanel.left,
                     m_rcShowPanel.bottom - m_rcShowPanel.top, TRUE);
    plat::ShowWindow(Item(kLog), m_iShowScope ? SW_SHOW : SW_HIDE);
  } else {
    // The caption is removed before measuring, so the frame sizes below no longer include it.
    ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    const int width = m_rcShowPanel.right - m_rcShowPanel.left;
    const int height = m_rcShowPanel.bottom - m_rcShowPanel.top;
    // What the frame takes beside the client area, without the caption.
    RECT outer{};
    RECT client{};
    GetWindowRect(&outer);
    GetClientRect(&client);
    const int frameX = (outer.right - outer.left) - (client.right - client.left);
    const int frameY = (outer.bottom - outer.top) - (client.bottom - client.top);
    // The box gets 2 pixels on each side: a box of 100 by 20 in a frame that takes 6 by 6 gives a
    // window of 110 by 30.
    SetWindowPos(nullptr, rc.left, rc.top, width + 4 + frameX, height + 4 + frameY,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    plat::MoveWindow(box, 2, 2, width, height, TRUE);
  }
  Invalidate();
}

BOOL CSimsDebugPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != plat::BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case kStep:
      OnStep();
      return TRUE;
    case kShowPanel:
    // Both boxes share one handler, because it reads all the boxes and works out the whole layout
    // anew.
    case kShowScope:
      OnShowPanel();
      return TRUE;
    case kStepExecute:
      OnStepExecute();
      return TRUE;
    case kState:
      OnStateButton();
      return TRUE;
    case kKeys:
      OnKeysButton();
      return TRUE;
    case kAO:
      OnAOButton();
      return TRUE;
    case kVideo:
      OnVideoButton();
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void CSimsDebugPanel::OnStateButton() {
  CSimsDebugStateDlg dialog(m_manager, this);
  // Flags are merged, so a state change (1) and a movie change (2) in one stop are returned as 3.
  // Cancelling the dialog adds nothing.
  if (dialog.DoModal() == IDOK) m_iChanges |= dialog.Result();
  SetActiveWindow();
}

void CSimsDebugPanel::OnKeysButton() {
  CSimsDebugKeysDlg dialog(m_manager, this);
  dialog.DoModal();
  SetActiveWindow();
}

void CSimsDebugPanel::OnAOButton() {
  CSimsDebugAODlg dialog(this);
  dialog.DoModal();
  SetActiveWindow();
}

void CSimsDebugPanel::OnVideoButton() {
  CSimsDebugVideoDlg dialog(m_manager, this);
  if (dialog.DoModal() == IDOK) m_iChanges |= dialog.Result();
  SetActiveWindow();
}

// Without a window nothing is changed, not even the debug mode.
void CSimsDebugPanel::ResetPanel() {
  if (!GetSafeHwnd()) return;
  plat::SetWindowTextW(Item(kLog), L"");
  m_iStepExecute = 1;
  UpdateData(FALSE);
  LabelStepButton();
  // Setting a check box from code sends no click, so OnStepExecute does not run and the mode has
  // to be set here.
  m_manager.SetDebugMode(2);
}

void CSimsDebugPanel::OnDestroy() {
  HWND& target = g_logTarget[VariantIndex(IsBasic())];
  // Gives up the entry only if it is this panel's own log, so closing a second panel does not
  // silence the first.
  if (target && target == Item(kLog)) target = nullptr;
  CDialog::OnDestroy();
}
