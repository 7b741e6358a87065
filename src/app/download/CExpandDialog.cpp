/*
 * Lets a dialog switch between its full size and a smaller one whose lower right corner is marked
 * by a divider control. OnInitDialog collapses it first, which also records the full size for
 * later expansion. After that, a click on the button goes through SetExpanded, which asks
 * OnExpanding, calls Expand for the resizing and reports the outcome to OnExpanded.
 */
#include "app/download/CExpandDialog.h"

#include "platform/draw/RectFunctions.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {

// Asks a dialog to keep itself on the screen after a size change; the window system here keeps
// top-level windows where they are placed, so nothing answers it.
constexpr UINT kRepositionMessage = WM_USER + 2;

}  // namespace

CExpandDialog::CExpandDialog(UINT templateId, plat::CWnd* parent, int dividerId, int buttonId, std::wstring moreText,
                             std::wstring lessText, BOOL changeText)
    : plat::CDialog(templateId, parent),
      m_strMoreText(std::move(moreText)),
      m_strLessText(std::move(lessText)),
      m_iDividerId(dividerId),
      m_iButtonId(buttonId),
      m_bChangeText(changeText) {}

CExpandDialog::~CExpandDialog() = default;

void CExpandDialog::Expand(BOOL expand) {
  // Asking for the current state does nothing, so the collapse in OnInitDialog takes effect only
  // if m_bExpanded starts out TRUE.
  if (expand == m_bExpanded || !m_hWnd) return;
  const HWND button = plat::GetDlgItem(m_hWnd, m_iButtonId);
  const HWND divider = plat::GetDlgItem(m_hWnd, m_iDividerId);
  if (!button || !divider) return;
  RECT dividerRect{};
  plat::GetWindowRect(divider, &dividerRect);
  for (HWND child = plat::GetWindow(m_hWnd, GW_CHILD); child; child = plat::GetWindow(child, GW_HWNDNEXT)) {
    RECT rc{};
    RECT overlap{};
    plat::GetWindowRect(child, &rc);
    // Controls that overlap the divider's rectangle stay as they are; the others are disabled on
    // collapse, which keeps the cut-off ones out of the tab order. The divider must therefore
    // cover the controls that remain in use.
    if (!plat::IntersectRect(&overlap, &rc, &dividerRect)) plat::EnableWindow(child, expand);
  }
  RECT dialog{};
  plat::GetWindowRect(m_hWnd, &dialog);
  if (expand) {
    if (m_pFullSize)
      plat::SetWindowPos(m_hWnd, nullptr, 0, 0, m_pFullSize->cx - 3, m_pFullSize->cy, SWP_NOMOVE | SWP_NOZORDER);
    plat::SendMessageW(m_hWnd, kRepositionMessage, 0, 0);
    if (m_bChangeText)
      plat::SetWindowTextW(button, m_strLessText.c_str());
    else
      plat::EnableWindow(button, FALSE);
    m_bExpanded = TRUE;
  } else {
    // The size is taken on the first collapse only, while the dialog still has its full extent;
    // later collapses reuse it.
    if (!m_pFullSize) {
      m_pFullSize = std::make_unique<SIZE>(SIZE{dialog.right - dialog.left, dialog.bottom - dialog.top});
      plat::ShowWindow(divider, SW_HIDE);
    }
    // A dialog at 100,100 with the divider's right and bottom edges at 400,250 shrinks to 300 by
    // 150.
    plat::SetWindowPos(m_hWnd, nullptr, 0, 0, dividerRect.right - dialog.left, dividerRect.bottom - dialog.top,
                       SWP_NOMOVE | SWP_NOZORDER);
    plat::SetWindowTextW(button, m_strMoreText.c_str());
    m_bExpanded = FALSE;
  }
}

BOOL CExpandDialog::SetExpanded(BOOL expand) {
  if ((expand != FALSE) == (m_bExpanded != FALSE)) return TRUE;
  // OnExpanding receives the state before the change and can refuse it; the dialog then stays as
  // it is and the result is FALSE.
  if (!OnExpanding(m_bExpanded)) return (m_bExpanded != FALSE) == (expand != FALSE);
  Expand(expand);
  if (m_hWnd) {
    if (const HWND button = plat::GetDlgItem(m_hWnd, m_iButtonId)) {
      // Focus moves on from the button, which Expand may just have disabled.
      if (const HWND next = GetNextTabItem(button, FALSE)) plat::SetFocus(next);
    }
  }
  OnExpanded(m_bExpanded);
  return (m_bExpanded != FALSE) == (expand != FALSE);
}

BOOL CExpandDialog::OnInitDialog() {
  const BOOL result = plat::CDialog::OnInitDialog();
  Expand(FALSE);
  return result;
}

BOOL CExpandDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A high word of 0 is a button click; other notifications from the button do not toggle the
  // dialog.
  if (LOWORD(wParam) == m_iButtonId && HIWORD(wParam) == 0) SetExpanded(!m_bExpanded);
  return plat::CDialog::OnCommand(wParam, lParam);
}
