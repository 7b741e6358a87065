/*
 * Lets only the first copy run the dialog; the instance object is declared before the dialog, and
 * so outlives the pointer handed to it.
 */
#include "utilities/tallo/CAudioTestApp.h"

#include "platform/window/SingleInstance.h"
#include "utilities/tallo/CAudioTestDlg.h"

BOOL CAudioTestApp::InitInstance() {
  plat::CSingleInstance instance(tallo::TalloString(107));
  // FindRunningInstance: the first copy restores and raises its window.
  if (!instance.IsFirst()) {
    instance.RequestRestore();
    return FALSE;
  }
  CAudioTestDlg dialog;
  dialog.SetSingleInstance(&instance);
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  return FALSE;
}
