/*
 * Turns a course variable into a row of buttons and a click into a posted WM_CHAR. The constructor
 * parses the codes and makes one button object per field; OnInitDialog then gives them windows,
 * with the index as control id, so the id of a click also finds its character. OnSetCursor
 * remembers the outside window that has the focus, and OnCharButton and OnActivate fall back on it
 * once the bar has taken the focus. CharBarHost counts shows and hides and keeps a pointer that
 * the bar clears when it is deleted.
 */
#include "app/CharBarDlg.h"

#include <algorithm>
#include <cwctype>

#include "framework/base/AppVariables.h"
#include "framework/windows/LayoutString.h"
#include "framework/base/Trace.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "resources/TResourceAnimation.h"

IMPLEMENT_DYNAMIC(CCharBarDlg, TDialog)

namespace {

constexpr UINT kButtonLayout = 61233;
constexpr UINT kFirstPlace = 61232;

// The character of the three digits at the start of the field; 0 when they are not digits.
UINT FieldCode(const std::wstring& field) {
  if (field.size() < 3) return 0;
  // "233" builds up as 2, 23, 233. A short or non-digit field gives 0, which OnCharButton does not
  // post.
  UINT code = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    if (field[i] < L'0' || field[i] > L'9') return 0;
    code = code * 10 + static_cast<UINT>(field[i] - L'0');
  }
  return code;
}

RECT SecondRect(UINT id) {
  RECT rc{};
  COLORREF c1 = 0;
  COLORREF c2 = 0;
  LoadLayoutString(id, rc, c1, c2, false, true);
  return rc;
}

}  // namespace

CCharBarDlg::CCharBarDlg()
    : TDialog(kTemplate, nullptr, L"ANI_TOOLBAR_CHBACK", std::wstring(), 1, 0), m_strLanguage(BarLanguage()) {
  const std::wstring text = GetAppString(m_strLanguage + L"_CHARBAR_BTNS");
  // A field is three digits plus one separator, and the added 1 makes up for the separator missing
  // at the end: "225 233" has 7 characters, so (7 + 1) / 4 = 2 fields, starting at 0 and 4.
  const std::size_t n = (text.size() + 1) / 4;
  for (std::size_t i = 0; i < n; ++i) {
    m_arrCharacters.push_back(FieldCode(text.substr(4 * i, 3)));
    m_arrButtons.push_back(std::make_unique<TPushButton>());
  }
}

CCharBarDlg::~CCharBarDlg() {
  if (m_ppHolder && *m_ppHolder == this) *m_ppHolder = nullptr;
  m_arrButtons.clear();
}

std::wstring CCharBarDlg::BarLanguage() {
  std::wstring language = GetAppString(L"Language");
  const std::wstring chosen = GetAppString(L"SET_CHARBAR");
  if (chosen != L"Default") language = chosen;
  for (wchar_t& c : language) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return language;
}

BOOL CCharBarDlg::OnInitDialog() {
  m_strLanguage = BarLanguage();
  const BOOL result = TDialog::OnInitDialog();
  int width = 0;
  int height = 0;
  if (result) {
    m_tips.Create(this);
    // The delays are in milliseconds: a tip appears after 10 and stays for about 32 seconds.
    m_tips.SetDelayTime(plat::TTDT_AUTOPOP, 32767);
    m_tips.SetDelayTime(plat::TTDT_INITIAL, 10);
    m_tips.SetDelayTime(plat::TTDT_RESHOW, 10);
    m_tips.Activate(TRUE);
    RECT place = SecondRect(kButtonLayout);
    for (std::size_t i = 0; i < m_arrButtons.size(); ++i) {
      wchar_t suffix[8];
      std::swprintf(suffix, 8, L"%02d", static_cast<int>(i));
      const std::wstring art = L"ANI_LANGUAGE_" + m_strLanguage + L"_CHAR_BAR_" + suffix;
      TPushButton& button = *m_arrButtons[i];
      const RECT at{place.left, place.top, place.left, place.top};
      button.CreateFromDialogItem(this, art, static_cast<int>(i), &at);
      TResourceAnimation* animation = button.GetAnimation();
      if (!animation || !animation->GetFrames() || animation->GetFrames()->empty()) {
        Trace(L"CCharBarDlg: no animation %s, button %d left out", art, static_cast<int>(i));
        // The place and the width stay as they were, so the next button closes the gap while the
        // ids keep matching the characters. With widths 20, none and 24, button 2 starts 20 from
        // the first place and the bar is 44 wide.
        continue;
      }
      button.Create(0, this, nullptr, static_cast<int>(i), 0, 0);
      const AnimationFrame& first = animation->GetFrames()->front();
      place.left += first.m_nWidth;
      place.right += first.m_nWidth;
      width += first.m_nWidth;
      height = std::max(height, static_cast<int>(place.top + first.m_nHeight));
      m_tips.AddTool(&button, L"");
    }
  }
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return result;
}

LRESULT CCharBarDlg::OnCharButton(WPARAM id, LPARAM) {
  const UINT code = m_arrCharacters[static_cast<std::size_t>(id)];
  HWND focus = plat::GetFocus();
  // The bar itself never types: the character goes where the user was typing.
  if (focus && IsOwnWindow(focus)) {
    // The target may have been closed, hidden or disabled since it was noted; the click then types
    // nothing.
    focus = LiveTypingTarget();
    if (focus) plat::SetFocus(focus);
  }
  if (focus && code != 0) plat::PostMessageW(focus, WM_CHAR, code, 0);
  return 0;
}

bool CCharBarDlg::IsOwnWindow(HWND hwnd) const { return hwnd == m_hWnd || plat::IsChild(m_hWnd, hwnd); }

// A stored handle can outlive its window, so the remembered target is checked anew on each use.
HWND CCharBarDlg::LiveTypingTarget() const {
  const HWND target = m_hTypingTarget;
  if (!target || !plat::IsWindow(target) || IsOwnWindow(target)) return nullptr;
  if (!plat::IsWindowVisible(target) || !plat::IsWindowEnabled(target)) return nullptr;
  return target;
}

BOOL CCharBarDlg::OnSetCursor(HWND hwnd, UINT hitTest, UINT message) {
  // The pointer is over the bar, before any click of it can move the focus: note who has it.
  const HWND focus = plat::GetFocus();
  // When nothing has the focus, or the bar itself has it, the earlier target is kept.
  if (focus && !IsOwnWindow(focus)) m_hTypingTarget = focus;
  return TDialog::OnSetCursor(hwnd, hitTest, message);
}

void CCharBarDlg::OnActivate(UINT state, HWND other, BOOL minimized) {
  TDialog::OnActivate(state, other, minimized);
  if (state == WA_INACTIVE) return;
  const HWND target = LiveTypingTarget();
  if (!target) return;
  // Giving the focus back activates the target's window, which comes to the front; the bar
  // stays above it without being activated again.
  plat::SetFocus(target);
  if (m_hWnd && IsWindowVisible())
    plat::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool CCharBarDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The range check has to come first, since OnCharButton indexes the characters without one.
  if (msg == WM_SHAPED_BUTTON_CLICKED && wParam < m_arrCharacters.size()) {
    *result = OnCharButton(wParam, lParam);
    return true;
  }
  return TDialog::OnMessage(msg, wParam, lParam, result);
}

void CCharBarDlg::OnShowWindow(BOOL show, UINT status) { plat::CDialog::OnShowWindow(show, status); }

// The bar must have come from new, and nothing may touch it after this call.
void CCharBarDlg::PostNcDestroy() { delete this; }

CharBarHost::~CharBarHost() {
  // The host does not destroy the bar here; it only stops the bar's destructor from writing to a
  // pointer that no longer exists.
  if (m_pBar) m_pBar->SetHolder(nullptr);
}

bool CharBarHost::Allowed() {
  // An explicit SET_CHARBAR is enough even when the language is English; with "Default", English
  // gets no bar.
  return GetAppInt(L"NEED_CHARBAR") != 0 &&
         (GetAppString(L"SET_CHARBAR") != L"Default" || GetAppString(L"Language") != L"English");
}

POINT CharBarHost::Show(plat::CWnd& frame, BOOL show, const POINT* position) {
  const bool on = show && Allowed();
  // Shows nest: two shows and one hide leave 1, and the bar stays visible. A show that is not
  // allowed takes the same path as a hide.
  m_iShowCount = on ? m_iShowCount + 1 : std::max(0, m_iShowCount - 1);
  POINT result{0, 0};
  if (on && !m_pBar) {
    const RECT first = SecondRect(kFirstPlace);
    result = POINT{first.left, first.top};
    auto bar = std::make_unique<CCharBarDlg>();
    if (bar->Create(CCharBarDlg::kTemplate, &frame)) {
      // From here on the bar owns itself through PostNcDestroy, and the holder lets it null m_pBar
      // when it goes.
      m_pBar = bar.release();
      m_pBar->SetHolder(&m_pBar);
      m_pBar->SetBackColor(GetAppColor(L"CHARBAR_BG_COLOR"));
    }
  }
  if (m_pBar && m_pBar->m_hWnd) {
    if (position) {
      POINT at = *position;
      frame.ClientToScreen(&at);
      m_pBar->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Shown without taking the activation, so the focus stays in the user's edit field.
    m_pBar->ShowWindow(m_iShowCount > 0 ? SW_SHOWNA : SW_HIDE);
    RECT rc;
    m_pBar->GetWindowRect(&rc);
    result = POINT{rc.left, rc.top};
    frame.ScreenToClient(&result);
  }
  return result;
}
