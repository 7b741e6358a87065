/*
 * Sets up and serves what the online screens share. The constructor builds the registry path
 * first, because both loading and storing the client id depend on it, then settles the connection
 * state, the id, the browser and the server name. An acceptable stored id is reused; otherwise a
 * new one is generated and saved. ShowBrowser lends the single browser window to a canvas, and
 * HideBrowser takes it back to the main window.
 */
#include "app/download/TInternetManager.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "framework/base/AppVariables.h"
#include "framework/windows/TCanvas.h"
#include "framework/windows/TWebBrowser.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/window/CWinThread.h"

namespace {

bool AcceptableStoredId(const std::wstring& id) {
  // "0" is the value for having no id, so a stored "0" counts as missing and leads to a new one.
  return !id.empty() && id != L"0" && id.size() <= TInternetManager::kMaxStoredId;
}

}  // namespace

TInternetManager::TInternetManager(plat::CWnd* mainWindow) {
  m_strClientInfoKey = L"Software\\" + GetAppString(L"CompanyName") + L"\\" + GetAppString(L"ORV") + L"\\ClientInfo";
  m_strClientId = L"0";
  // This id stays in use if the stored one is found but cannot be read again a moment later.
  NewClientId();
  m_bConnected = QueryConnectionState(&m_dwConnectionFlags);
  LoadOrCreateClientId();
  m_rcBrowser = RECT{0, 0, 0, 0};
  CreateBrowser(mainWindow);
  m_strServerName = GetAppString(L"LESSON_SERVER");
  if (m_strServerName.empty()) m_strServerName = kDefaultServer;
  m_pHostCanvas = nullptr;
}

TInternetManager::~TInternetManager() {
  // The window is destroyed while its object still exists; m_pBrowser deletes the object
  // afterwards.
  if (m_pBrowser && m_pBrowser->m_hWnd) m_pBrowser->DestroyWindow();
}

bool TInternetManager::QueryConnectionState(DWORD* flags) {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // An interface without an address is listed with a null ifa_addr, so that test must come
    // before the family is read.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
    if (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6) up = true;
  }
  ::freeifaddrs(list);
  if (flags) *flags = up ? 1u : 0u;
  return up;
}

void TInternetManager::NewClientId() {
  uuid_generate_random(m_uuid);
  // A UUID in text form has 36 characters, 32 digits and 4 hyphens, plus the closing null.
  char text[37] = {};
  uuid_unparse_lower(m_uuid, text);
  m_strClientId = plat::FromUtf8(text);
  TraceError(L"InternetManger: RPC_S_OK!!\n");
}

bool TInternetManager::HasStoredClientId() const {
  HKEY key = nullptr;
  if (plat::RegOpenKeyEx(HKEY_LOCAL_MACHINE, m_strClientInfoKey, &key) != ERROR_SUCCESS) return false;
  std::wstring stored = L"0";
  const bool read = plat::RegGetString(key, L"GUID", stored) == ERROR_SUCCESS;
  plat::RegCloseKey(key);
  return read && AcceptableStoredId(stored);
}

void TInternetManager::LoadOrCreateClientId() {
  if (HasStoredClientId()) {
    HKEY key = nullptr;
    if (plat::RegOpenKeyEx(HKEY_LOCAL_MACHINE, m_strClientInfoKey, &key) != ERROR_SUCCESS) return;
    std::wstring stored;
    if (plat::RegGetString(key, L"GUID", stored) == ERROR_SUCCESS && AcceptableStoredId(stored)) m_strClientId = stored;
    plat::RegCloseKey(key);
    return;
  }
  NewClientId();
  StoreClientId();
}

void TInternetManager::StoreClientId() {
  // No installer creates the key here, and the machine store is the program's own file.
  HKEY key = nullptr;
  // If the key cannot be made, the new id still serves this run but is not kept.
  if (plat::RegCreateKeyEx(HKEY_LOCAL_MACHINE, m_strClientInfoKey, &key) != ERROR_SUCCESS) return;
  if (plat::RegSetString(key, L"GUID", m_strClientId) != ERROR_SUCCESS)
    TraceError(L"TInternetManager: Cannot place GUID in Registry\n");
  plat::RegCloseKey(key);
}

void TInternetManager::CreateBrowser(plat::CWnd* parent) {
  if (!parent || !parent->m_hWnd) return;
  auto browser = std::make_unique<TWebBrowser>();
  // The browser is kept only when its window was created, so a non-null m_pBrowser has had a
  // window.
  if (browser->Create(nullptr, L"TWebBrowser", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, parent, kBrowserId))
    m_pBrowser = std::move(browser);
}

TWebBrowser* TInternetManager::ShowBrowser(TCanvas* canvas, int left, int top, int right, int bottom) {
  if (!m_pBrowser || !canvas) return m_pBrowser.get();
  m_pBrowser->SetParent(canvas);
  // The edges become a size here: left 10 and right 410 give a width of 400.
  m_pBrowser->MoveWindow(left, top, right - left, bottom - top);
  m_pBrowser->ShowWindow(SW_SHOW);
  m_pBrowser->Invalidate(TRUE);
  m_pHostCanvas = canvas;
  m_rcBrowser = RECT{left, top, right, bottom};
  return m_pBrowser.get();
}

void TInternetManager::HideBrowser() {
  if (m_pBrowser) {
    m_pBrowser->ShowWindow(SW_HIDE);
    // Moved back below the main window so that it no longer depends on the canvas that borrowed
    // it.
    if (plat::CWnd* main = plat::AfxGetMainWnd()) m_pBrowser->SetParent(main);
  }
  m_pHostCanvas = nullptr;
}

std::wstring GetClientID() {
  TInternetManager* manager = GetInternetManager();
  return manager ? manager->GetClientId() : std::wstring(L"0");
}

std::wstring GetServerName() {
  TInternetManager* manager = GetInternetManager();
  return manager ? manager->GetServer() : std::wstring(TInternetManager::kDefaultServer);
}
