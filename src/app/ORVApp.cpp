#include "app/ORVApp.h"

#include "framework/Trace.h"
#include "platform/core/Clock.h"

AppVariables* CORVApp::GetAppVariables() {
  if (!m_pAppVariables) m_pAppVariables = std::make_unique<AppVariables>();
  return m_pAppVariables.get();
}

bool CORVApp::InitInstance() {
  FindProgramFolder();
  Trace(L"Thread ID: %x\tInitializeBramble\n", plat::GetCurrentThreadId());
  Trace(L"Program folder: %s\n", GetAppPath());
  AppVariables* store = GetAppVariables();
  const bool complete = store->LoadFiles();
  if (!complete) {
    TraceError(L"A variables file could not be read; start-up ends.\n");
    return false;
  }
  SetAppName(store->GetText(L"ORV"));
  Trace(L"Settings read: CompanyName \"%s\", ORV \"%s\"\n", store->GetText(L"CompanyName"), store->GetText(L"ORV"));
  return true;
}
