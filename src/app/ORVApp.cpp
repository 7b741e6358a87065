#include "app/ORVApp.h"

#include "framework/Trace.h"

AppVariables* CORVApp::GetAppVariables() {
  if (!m_pAppVariables) m_pAppVariables = std::make_unique<AppVariables>();
  return m_pAppVariables.get();
}

BOOL CORVApp::InitInstance() {
  if (!InitializeBramble()) return FALSE;
  Trace(L"Program folder: %s\n", GetAppPath());
  const AppVariables* store = GetAppVariables();
  Trace(L"Settings read: CompanyName \"%s\", ORV \"%s\"\n", store->GetText(L"CompanyName"), store->GetText(L"ORV"));
  CreateTextStyles();
  return TRUE;
}
