/*
 * Shows the modal About box: OnInitDialog reads both texts after the base class has set up the
 * dialog, then UpdateData(FALSE) sends them to the controls through DoDataExchange.
 */
#include "app/AboutDlg.h"

#include "app/MainFrame.h"
#include "framework/base/AppVariables.h"
#include "platform/controls/DialogDataExchange.h"

CAboutDlg::CAboutDlg(plat::CWnd* parent) : plat::CDialog(kTemplate, parent) {}

BOOL CAboutDlg::OnInitDialog() {
  plat::CDialog::OnInitDialog();
  m_strVersion = GetAppString(L"About_Version");
  m_strLegal = GetAppString(L"About_Legals");
  UpdateData(FALSE);
  return TRUE;
}

void CAboutDlg::DoDataExchange(plat::CDataExchange* dx) {
  plat::DDX_Text(dx, kVersionId, m_strVersion);
  plat::DDX_Text(dx, kLegalId, m_strLegal);
}

void CMainFrame::ShowAboutBox() {
  CAboutDlg dialog(this);
  dialog.DoModal();
}
