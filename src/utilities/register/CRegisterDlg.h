// The registration-page opener's dialog (template 102). Its initialisation reads the address
// under [General] URL in "Register.ini" beside the running program and hands it to the desktop's
// opener (xdg-open, waited for at most two seconds), then ends the dialog before it is shown. The
// address is read as it stands, at most 1,023 characters; an empty one (no file, section or key)
// opens nothing, and one that is neither a web address nor the course's own page is refused with
// a trace line (RegistrationAddress.h).
#pragma once

#include <string>

#include "platform/controls/Dialog.h"

inline constexpr UINT IDD_REGISTER_DIALOG = 102;
inline constexpr UINT IDD_REGISTER_ABOUTBOX = 100;
inline constexpr UINT IDM_REGISTER_ABOUTBOX = 0x0010;
inline constexpr UINT IDS_REGISTER_ABOUTBOX = 101;
inline constexpr UINT IDI_REGISTER_ICON = 128;

// The path of "Register.ini" in the folder of the program file (a Windows-form path).
std::wstring RegisterIniPath(const std::wstring& programFile);
// The address in that file: the value of URL in [General], cut to 1,023 characters; empty
// when the file, the section or the key is missing.
std::wstring ReadRegistrationAddress(const std::wstring& iniPath);

class CRegisterDlg : public plat::CDialog {
 public:
  CRegisterDlg() : CDialog(IDD_REGISTER_DIALOG, nullptr) {}

  BOOL OnInitDialog() override;
  HICON GetIcon() const { return m_hIcon; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // Opens the page and ends the dialog.
  void OpenRegistrationPage();
  void OnSysCommand(WPARAM id, LPARAM lParam);

  HICON m_hIcon = nullptr;  // icon 128, shared
};
