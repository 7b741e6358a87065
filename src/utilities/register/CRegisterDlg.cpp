#include "utilities/register/CRegisterDlg.h"

#include <vector>

#include "platform/controls/SystemMenu.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/StringTable.h"
#include "platform/shell/ShellExecute.h"
#include "platform/window/WinUser.h"

namespace {

constexpr DWORD kAddressBuffer = 1024;

}  // namespace

std::wstring RegisterIniPath(const std::wstring& programFile) {
  const std::size_t slash = programFile.rfind(L'\\');
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : programFile.substr(0, slash);
  return folder + L"\\Register.ini";
}

std::wstring ReadRegistrationAddress(const std::wstring& iniPath) {
  std::vector<wchar_t> buffer(kAddressBuffer, L'\0');
  const DWORD length =
      plat::GetPrivateProfileString(L"General", L"URL", L"", buffer.data(), kAddressBuffer, iniPath);
  return std::wstring(buffer.data(), length);
}

BOOL CRegisterDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  OpenRegistrationPage();
  return TRUE;
}

void CRegisterDlg::OpenRegistrationPage() {
  std::wstring about;
  if (HMENU menu = plat::GetSystemMenu(m_hWnd, FALSE); menu && plat::LoadString(IDS_REGISTER_ABOUTBOX, about) &&
                                                       !about.empty()) {
    plat::AppendMenuW(menu, plat::MF_SEPARATOR, 0, nullptr);
    plat::AppendMenuW(menu, plat::MF_STRING, IDM_REGISTER_ABOUTBOX, about.c_str());
  }
  const std::wstring address = ReadRegistrationAddress(RegisterIniPath(plat::GetProgramFilePath()));
  // The opener would only print its usage for an empty address.
  if (!address.empty()) plat::ShellExecute(m_hWnd, L"open", address, L"", L"", SW_SHOW);
  EndDialog(IDOK);
}

void CRegisterDlg::OnSysCommand(WPARAM id, LPARAM lParam) {
  if ((id & 0xFFF0) == IDM_REGISTER_ABOUTBOX) {
    plat::CDialog about(IDD_REGISTER_ABOUTBOX, this);
    about.DoModal();
    return;
  }
  CDialog::WindowProc(WM_SYSCOMMAND, id, lParam);
}

LRESULT CRegisterDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SYSCOMMAND) {
    OnSysCommand(wParam, lParam);
    return 0;
  }
  return CDialog::WindowProc(msg, wParam, lParam);
}
