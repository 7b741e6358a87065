/*
 * Shows one modal dialog and ends: returning FALSE starts no message loop.
 */
#include "utilities/register/CRegisterApp.h"

#include "utilities/register/CRegisterDlg.h"

BOOL CRegisterApp::InitInstance() {
  plat::CWinApp::InitInstance();
  CRegisterDlg dialog;
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  return FALSE;
}
