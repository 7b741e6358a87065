// What the online features share: the installation's client identifier (kept in the machine
// store as "GUID" below the client-info key), the lesson server's host name, the connection state
// seen at start-up, and one web-browser window that screens borrow to show HTML pages.
#pragma once

#include <uuid/uuid.h>

#include <memory>
#include <string>

#include "platform/core/WinTypes.h"

class TCanvas;
class TWebBrowser;
namespace plat {
class CWnd;
}

class TInternetManager {
 public:
  static constexpr UINT kBrowserId = 59648;
  static constexpr size_t kMaxStoredId = 256;
  // Used when the variable LESSON_SERVER is empty: a name that resolves nowhere.
  static constexpr const wchar_t* kDefaultServer = L"lessons.invalid";

  // mainWindow, when given, becomes the browser's parent.
  explicit TInternetManager(plat::CWnd* mainWindow);
  virtual ~TInternetManager();
  TInternetManager(const TInternetManager&) = delete;
  TInternetManager& operator=(const TInternetManager&) = delete;

  TWebBrowser* ShowBrowser(TCanvas* canvas, int left, int top, int right, int bottom);
  void HideBrowser();

  TCanvas* GetHostCanvas() const { return m_pHostCanvas; }
  const std::wstring& GetClientId() const { return m_strClientId; }
  const std::wstring& GetServer() const { return m_strServerName; }
  const std::wstring& GetClientInfoKey() const { return m_strClientInfoKey; }
  bool IsConnected() const { return m_bConnected; }
  TWebBrowser* GetBrowser() const { return m_pBrowser.get(); }

  // Whether a non-loopback network interface is up.
  static bool QueryConnectionState(DWORD* flags);

 private:
  void NewClientId();
  bool HasStoredClientId() const;
  void LoadOrCreateClientId();
  void StoreClientId();
  void CreateBrowser(plat::CWnd* parent);

  std::wstring m_strClientInfoKey;
  DWORD m_dwConnectionFlags = 0;
  bool m_bConnected = false;
  TCanvas* m_pHostCanvas = nullptr;
  uuid_t m_uuid{};
  std::wstring m_strClientId = L"0";
  std::wstring m_strServerName;
  std::unique_ptr<TWebBrowser> m_pBrowser;
  RECT m_rcBrowser{0, 0, 0, 0};
};

// The installation's client id and the lesson server's name, copied from the application's
// internet manager ("0" and the default server when there is none).
std::wstring GetClientID();
std::wstring GetServerName();
