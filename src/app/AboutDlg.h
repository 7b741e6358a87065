// The About dialog: the product's version line and its legal text, both from the variables.
#pragma once

#include <string>

#include "platform/controls/Dialog.h"

class CAboutDlg : public plat::CDialog {
 public:
  static constexpr UINT kTemplate = 323;
  static constexpr int kVersionId = 1871;
  static constexpr int kLegalId = 1872;

  explicit CAboutDlg(plat::CWnd* parent);
  BOOL OnInitDialog() override;
  void DoDataExchange(plat::CDataExchange* dx) override;

  std::wstring m_strVersion;
  std::wstring m_strLegal;
};
