/*
 * Runs the sign-in: OnInitDialog lists the user files, finds the one written last and either signs
 * that user in at once or leaves the choice open. The selection and name handlers set m_strChosen
 * and m_bNewUser, which OnOK reads to choose between the new-user and the existing-user path. Both
 * paths save the current user before switching the store to another file. Row 0 of the combo box
 * is the new-user entry and has no record, while the other rows point into m_arrUsers.
 */
#include "app/LoginDlg.h"

#include <cerrno>
#include <cwchar>
#include <cwctype>

#include "app/MainFrame.h"
#include "app/UserPreferences.h"
#include "data/CDATAUsrPreferences.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/controls/ButtonControlTypes.h"
#include "platform/controls/EditControlMessages.h"
#include "platform/draw/Gdi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr int kNameFieldDrop = 55;

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

// Any value other than 2 or 3, an unknown one included, gives -10.
short StepForSensitivity(int sensitivity) {
  if (sensitivity == 2) return 0;
  if (sensitivity == 3) return 10;
  return -10;
}

// Joins the two halves into one number, so that times can be compared directly: high 1 and low 5
// give 4294967301.
std::int64_t FileTime(const UserFileEntry& e) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(e.m_ftLastWritten.dwHighDateTime) << 32) |
                                   e.m_ftLastWritten.dwLowDateTime);
}

}  // namespace

CLoginDlg::CLoginDlg(CMainFrame* parent) : plat::CDialog(kTemplate, parent), m_pFrame(parent) {}

bool CLoginDlg::IsValidNewName(const std::wstring& name) {
  if (name.empty() || name.size() > kMaxNameLength || name == L"." || name == L"..") return false;
  for (const wchar_t c : name)
    if (c < 0x20 || c == 0x7F || std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos) return false;
  // The empty name was refused above, so front() and back() have a character to look at.
  const auto edge = [](wchar_t c) { return c == L' ' || c == L'.' || c == L'\t'; };
  return !edge(name.front()) && !edge(name.back());
}

void CLoginDlg::Enable(int id, BOOL on) {
  if (HWND item = plat::GetDlgItem(m_hWnd, id)) plat::EnableWindow(item, on);
}

BOOL CLoginDlg::OnInitDialog() {
  plat::CDialog::OnInitDialog();
  plat::SetWindowTextW(plat::GetDlgItem(m_hWnd, kEnterLabel), GetAppString(L"LOGIN_ENTER_NEW_USER").c_str());
  plat::SetWindowTextW(plat::GetDlgItem(m_hWnd, kSelectLabel), GetAppString(L"LOGIN_SELECT_USER").c_str());
  ListUserFiles(m_arrUsers);
  m_iUserCount = static_cast<int>(m_arrUsers.size());
  m_users.m_hWnd = plat::GetDlgItem(m_hWnd, kUsers);
  RECT combo{};
  plat::GetWindowRect(m_users.m_hWnd, &combo);
  ScreenToClient(&combo);
  const int closed = combo.bottom - combo.top;
  // A combo box's height includes its open list. A closed height of 24 with 3 users gives 24 * 5 =
  // 120: the field, the new-user row and the three users.
  plat::SetWindowPos(m_users.m_hWnd, nullptr, combo.left, combo.top, combo.right - combo.left, closed * (m_iUserCount + 2),
                       SWP_NOZORDER);
  m_users.InitStorage(m_iUserCount + 1);
  for (const auto& user : m_arrUsers) {
    const int at = m_users.AddString(user->m_strName.c_str());
    m_users.SetItemData(at, reinterpret_cast<UINT_PTR>(user.get()));
  }
  // Inserted by index after the users, so it stands at row 0 even if the box sorts its strings.
  m_users.InsertString(0, GetAppString(L"LOGIN_NEW_USER").c_str());
  m_users.SetCurSel(0);
  if (HWND name = plat::GetDlgItem(m_hWnd, kName))
    plat::SetWindowPos(name, nullptr, combo.left, combo.top + kNameFieldDrop, combo.right - combo.left, closed,
                       SWP_NOZORDER);
  plat::SetWindowTextW(plat::GetDlgItem(m_hWnd, IDOK), GetAppString(L"LOGIN_BTN_GOHOME").c_str());
  Enable(IDOK, FALSE);
  plat::SetWindowTextW(plat::GetDlgItem(m_hWnd, kRemove), GetAppString(L"LOGIN_BTN_REMOVEUSER").c_str());
  Enable(kRemove, FALSE);
  if (HWND cancel = plat::GetDlgItem(m_hWnd, IDCANCEL)) plat::ShowWindow(cancel, SW_HIDE);
  RECT client{};
  GetClientRect(&client);
  if (HWND welcome = plat::GetDlgItem(m_hWnd, kWelcome)) {
    plat::SetWindowPos(welcome, nullptr, 4, 2, client.right - 8, 21, SWP_NOZORDER);
    plat::SetWindowTextW(welcome, GetAppString(L"LOGIN_WELCOME").c_str());
  }
  plat::SetFocus(plat::GetDlgItem(m_hWnd, kName));

  int recent = -1;
  std::int64_t newest = 0;
  // Starts at 1 to pass over the new-user row. On equal times the earlier row wins, because a
  // later one must be strictly newer.
  for (int i = 1; i < m_users.GetCount(); ++i) {
    const auto* entry = reinterpret_cast<const UserFileEntry*>(m_users.GetItemData(i));
    if (entry && (recent < 0 || FileTime(*entry) > newest)) {
      recent = i;
      newest = FileTime(*entry);
    }
  }
  // Sign-in without a question needs either the automatic flag and at least one user, or the
  // single-user flag and exactly one.
  if ((m_bAutoSignIn && m_iUserCount >= 1) || (m_iUserCount == 1 && m_bSingleUserSignIn)) {
    if (recent > 0) {
      Enable(kUsers, FALSE);
      Enable(kName, FALSE);
      // Set before the direct call of OnOK, which takes its path from this flag and the chosen
      // name and closes the dialog.
      m_bNewUser = FALSE;
      m_strChosen = m_users.GetLBText(recent);
      OnOK();
      return FALSE;
    }
  }
  m_bNewUser = FALSE;
  if (recent > 0) {
    m_users.SetCurSel(recent);
    Enable(IDOK, TRUE);
    plat::SetFocus(plat::GetDlgItem(m_hWnd, IDOK));
    m_strChosen = m_users.GetLBText(recent);
  }
  Enable(kName, m_iUserCount == 0);
  const bool selected = m_users.GetCurSel() > 0;
  // The last remaining user can be removed in start-up mode only.
  Enable(kRemove, selected && (m_bStartupMode || m_iUserCount >= 2));
  // FALSE tells the dialog manager that the focus has been set here.
  return FALSE;
}

// Selecting row 0 from code sends no selection message, so OnUserSelChange doesn't run here. Names
// are compared in lower case, as Windows file names ignore case: with a user Anna, typing ANNA
// gives anna on both sides, and OK is disabled.
void CLoginDlg::OnNameChange() {
  m_users.SetCurSel(0);
  const std::wstring typed = plat::GetWindowTextW(plat::GetDlgItem(m_hWnd, kName));
  m_strChosen = Lower(typed);
  bool clash = false;
  for (const auto& user : m_arrUsers) clash = clash || Lower(user->m_strName) == m_strChosen;
  if (clash || !IsValidNewName(typed)) {
    Enable(IDOK, FALSE);
    m_bNewUser = FALSE;
    return;
  }
  Enable(IDOK, TRUE);
  m_bNewUser = TRUE;
}

void CLoginDlg::OnUserSelChange() {
  const int at = m_users.GetCurSel();
  if (at > 0) {
    m_bNewUser = FALSE;
    m_strChosen = m_users.GetLBText(at);
    Enable(IDOK, TRUE);
    Enable(kName, FALSE);
    Enable(kRemove, m_bStartupMode || m_iUserCount >= 2);
    return;
  }
  if (plat::GetWindowTextW(plat::GetDlgItem(m_hWnd, kName)).empty()) Enable(IDOK, FALSE);
  Enable(kName, TRUE);
  Enable(kRemove, FALSE);
}

void CLoginDlg::OnRemoveUser() {
  const int at = m_users.GetCurSel();
  if (at <= 0) return;
  const auto* entry = reinterpret_cast<const UserFileEntry*>(m_users.GetItemData(at));
  // Copied before the row is deleted, because the file path is built from it.
  const std::wstring name = m_users.GetLBText(at);
  // The record is found by its address and freed here, so entry must not be read afterwards.
  std::erase_if(m_arrUsers, [entry](const auto& e) { return e.get() == entry; });
  m_iUserCount = static_cast<int>(m_arrUsers.size());
  m_users.DeleteString(static_cast<UINT>(at));
  const std::wstring file = UserDataFolder() + name + L".usr";
  if (!plat::DeleteFile(file)) {
    plat::MessageBox(m_hWnd, file + L"\n" + plat::FileErrorText(errno), nullptr, MB_OK | MB_ICONSTOP);
    return;
  }
  Enable(kRemove, FALSE);
  Enable(IDOK, FALSE);
  m_users.SetCurSel(0);
}

// Needs a store. Without a user file path in it nobody has signed in yet, and there is nothing to
// save.
void CLoginDlg::SaveCurrentUser() {
  if (m_pFrame && !GetInfoManager()->GetUserFilePath().empty()) m_pFrame->SaveUserData();
}

int CLoginDlg::SignInNewUser(const std::wstring& name) {
  if (name.empty()) return 0;
  // The old user's records must be saved first: SetCurrentUser points the store at the new file,
  // and ClearAll then drops what is in memory.
  SaveCurrentUser();
  if (m_pFrame) m_pFrame->SetCurrentUser(name);
  InfoManager* store = GetInfoManager();
  if (!store->GetUserFilePath().empty()) store->GetUserDataManager().ClearAll();
  store->SetUserFile(UserDataFolder() + name + L".usr");
  auto preferences = std::make_unique<CDATAUsrPreferences>();
  GetUserPreferences(preferences.get());
  // Read now, because preferences is empty once it has been moved away below.
  const int sensitivity = preferences->m_iSensitivity;
  SetUserPreferences(std::move(preferences));
  RecordUserStatistic(0, 0, L"", 0);
  ApplyUserOption(StepForSensitivity(sensitivity));
  return 1;
}

int CLoginDlg::SignInExistingUser(const std::wstring& name) {
  const HCURSOR old = plat::SetCursor(plat::LoadCursorW(nullptr, IDC_WAIT));
  SaveCurrentUser();
  if (m_pFrame) m_pFrame->SetCurrentUser(name);
  InfoManager* store = GetInfoManager();
  store->SetUserFile(UserDataFolder() + name + L".usr");
  // Loading comes after SetUserFile, which tells the store which file to read.
  store->GetUserDataManager().LoadAll();
  CDATAUsrPreferences preferences;
  GetUserPreferences(&preferences);
  ApplyUserOption(StepForSensitivity(preferences.m_iSensitivity));
  if (TWinApp* app = GetApp()) {
    if (AppVariables* variables = app->GetAppVariables()) variables->m_bAudioMessages = preferences.m_iAudioMessages;
  }
  plat::SetCursor(old);
  return 1;
}

void CLoginDlg::OnOK() {
  if (m_pFrame) m_pFrame->SetNewUser(m_bNewUser);
  if (m_bNewUser) {
    std::wstring name = m_strChosen;
    // The typed name was stored in lower case, so mary ANN ends up as Mary ann.
    if (!name.empty()) name[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(name[0])));
    SignInNewUser(name);
  } else {
    SignInExistingUser(m_strChosen);
  }
  EndDialog(IDOK);
}

BOOL CLoginDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD_PTR>(wParam));
  const UINT code = HIWORD(static_cast<DWORD_PTR>(wParam));
  if (id == kName && code == plat::EN_CHANGE) {
    OnNameChange();
    return TRUE;
  }
  if (id == kUsers && code == plat::CBN_SELCHANGE) {
    OnUserSelChange();
    return TRUE;
  }
  if (id == kRemove && code == plat::BN_CLICKED) {
    OnRemoveUser();
    return TRUE;
  }
  // Swallowed, so that a cancel command can't end the dialog without a user; WM_CLOSE is the way
  // out.
  if (id == IDCANCEL) return TRUE;
  return plat::CDialog::OnCommand(wParam, lParam);
}

BOOL CLoginDlg::PreTranslateMessage(plat::MSG* msg) {
  if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_ESCAPE) return TRUE;
  return plat::CDialog::PreTranslateMessage(msg);
}

HBRUSH CLoginDlg::OnCtlColor(UINT msg, HDC hdc, HWND control) {
  if (msg == plat::WM_CTLCOLORDLG) return plat::CDialog::OnCtlColor(msg, hdc, control);
  if (plat::GetDlgCtrlID(control) != kWelcome) {
    if (m_hFontBefore) plat::SelectObject(hdc, m_hFontBefore);
    m_hFontBefore = nullptr;
    return plat::CDialog::OnCtlColor(msg, hdc, control);
  }
  if (!m_pTitleFont) {
    plat::LOGFONTW face{};
    // Adding 36, half of 72, rounds to the nearest pixel: 12 points at 100 dots per inch give
    // (1200 + 36) / 72 = 17. The minus sign asks for character height without internal leading.
    face.lfHeight = -(kTitlePoints * plat::GetDeviceCaps(hdc, plat::LOGPIXELSY) + 36) / 72;
    face.lfWeight = plat::FW_BOLD;
    std::wcsncpy(face.lfFaceName, L"Arial", plat::LF_FACESIZE - 1);
    m_pTitleFont = std::make_unique<plat::CFont>();
    m_pTitleFont->CreateFontIndirect(&face);
  }
  plat::SetTextColor(hdc, kWelcomeColour);
  plat::SetBkMode(hdc, plat::TRANSPARENT);
  m_hFontBefore = plat::SelectObject(hdc, static_cast<HFONT>(*m_pTitleFont));
  // A null brush leaves the dialog's background showing behind the transparent text.
  return reinterpret_cast<HBRUSH>(plat::GetStockObject(plat::NULL_BRUSH));
}

LRESULT CLoginDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    m_hFontBefore = nullptr;
    m_pTitleFont.reset();
  }
  if (msg == WM_CLOSE) {
    // Closing the dialog at start-up also closes the main window. The message is posted, so
    // EndDialog is called before it is handled.
    if (m_bStartupMode) {
      if (CWnd* main = plat::AfxGetMainWnd()) main->PostMessage(WM_CLOSE, 0, 0);
    }
    EndDialog(0);
    return 0;
  }
  return plat::CDialog::WindowProc(msg, wParam, lParam);
}
