/*
 * Opens the registration page while the dialog is being created: OnInitDialog runs the base
 * initialisation and then OpenRegistrationPage, which prepares the window, reads the address, has
 * it judged by OpenableRegistrationAddress and starts the opener before it ends the dialog. The
 * ini path and the address are worked out by two free functions that keep no state. A refusal or a
 * failed start reaches only the trace, and the dialog still ends with IDOK.
 */
#include "utilities/register/CRegisterDlg.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/controls/ResourceSource.h"
#include "platform/controls/SystemMenu.h"
#include "platform/controls/WindowIcon.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathMap.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/StringTable.h"
#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"
#include "platform/window/IconMessages.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowApi.h"
#include "utilities/register/RegistrationAddress.h"

extern char** environ;

namespace {

constexpr DWORD kAddressBuffer = 1024;

// The desktop's opener, started directly with the address as its one argument (never a shell). The
// opener hands the address on and ends; it is waited for at most two seconds, the browser never.
void OpenWithDesktop(std::string target) {
  std::string opener = "xdg-open";
  // The argument list needs writable char pointers, so both strings are local objects that outlive
  // the spawn; the nullptr ends the list.
  std::vector<char*> argv{opener.data(), target.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    plat::TraceWrite(plat::TraceChannel::Error, L"Register: xdg-open could not be started\n");
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // With WNOHANG, waitpid gives 0 while the child still runs, so the loop ends when the child is
  // reaped, on an error (-1) or at the deadline.
  while (waitpid(pid, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

std::wstring RegisterIniPath(const std::wstring& programFile) {
  const std::size_t slash = programFile.rfind(L'\\');
  // "C:\App\reg.exe" gives "C:\App\Register.ini"; a name without a backslash leaves the folder
  // empty and gives "\Register.ini".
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
  m_hIcon = plat::LoadResourceIcon(IDI_REGISTER_ICON);
  plat::SetWindowIcons(m_hWnd, m_hIcon);
  const std::wstring program = plat::GetProgramFilePath();
  const std::wstring address = ReadRegistrationAddress(RegisterIniPath(program));
  // The opener would only print its usage for an empty address.
  if (!address.empty()) {
    // The ini lookup takes the Windows-form path, but the address check works on the host's file
    // system, so the path is converted before its parent is taken.
    const std::filesystem::path folder = std::filesystem::path(plat::ToHostPath(program)).parent_path();
    if (auto openable = OpenableRegistrationAddress(plat::ToUtf8(address), folder)) {
      OpenWithDesktop(std::move(*openable));
    } else {
      plat::TraceWrite(plat::TraceChannel::Error, L"Register: refused the address \"" + address +
                                                      L"\" (only http and https addresses and the course's "
                                                      L"pages below Data/HTML are opened)\n");
    }
  }
  EndDialog(IDOK);
}

void CRegisterDlg::OnSysCommand(WPARAM id, LPARAM lParam) {
  // The system uses the low four bits of a WM_SYSCOMMAND id, so they are masked off: 0x0013 still
  // matches 0x0010.
  if ((id & 0xFFF0) == IDM_REGISTER_ABOUTBOX) {
    plat::CDialog about(IDD_REGISTER_ABOUTBOX, this);
    about.DoModal();
    return;
  }
  // This goes to the base class directly; calling this class's own WindowProc would lead straight
  // back here.
  CDialog::WindowProc(WM_SYSCOMMAND, id, lParam);
}

LRESULT CRegisterDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SYSCOMMAND: OnSysCommand(wParam, lParam); return 0;
    case WM_QUERYDRAGICON: return reinterpret_cast<LRESULT>(m_hIcon);
    case WM_PAINT:
      if (plat::IsIconic(m_hWnd)) {
        plat::PaintMinimizedIcon(m_hWnd, m_hIcon);
        return 0;
      }
      break;
    default: break;
  }
  return CDialog::WindowProc(msg, wParam, lParam);
}
