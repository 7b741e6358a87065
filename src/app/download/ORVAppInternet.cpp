/*
 * Creates the application's internet manager and keeps a raw pointer beside it.
 */
#include "app/ORVApp.h"
#include "app/download/TInternetManager.h"

bool CORVApp::CreateInternetManager() {
  m_pInternet = std::make_unique<TInternetManager>(m_pMainWnd);
  m_pInternetManager = m_pInternet.get();
  return true;
}
