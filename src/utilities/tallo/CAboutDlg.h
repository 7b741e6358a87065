// The About box of the microphone test (template 100), opened from the system menu.
#pragma once

#include "platform/controls/Dialog.h"

inline constexpr UINT IDD_TALLO_ABOUTBOX = 100;

class CAboutDlg : public plat::CDialog {
 public:
  explicit CAboutDlg(plat::CWnd* parent = nullptr) : CDialog(IDD_TALLO_ABOUTBOX, parent) {}
};
