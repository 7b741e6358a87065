// The movie layer's install dialog: a page built from the variables (QtInstall.html in the user
// folder) in the browser control, with Retry (IDOK, the test is made again) and Cancel (IDCANCEL,
// start-up ends). Only the page itself loads in the dialog; a link that begins with "http" opens
// in the user's browser while the dialog stays as it is.
#pragma once

#include <memory>
#include <string>

#include "platform/controls/Dialog.h"

class TWebBrowser;

class DlgQtInstall : public plat::CDialog {
 public:
  static constexpr UINT kTemplate = 389;
  static constexpr UINT kBrowserId = 1390;

  explicit DlgQtInstall(plat::CWnd* parent);
  ~DlgQtInstall() override;

  BOOL OnInitDialog() override;
  // The browser's before-navigate event: TRUE cancels the navigation.
  BOOL OnBeforeNavigate(const std::wstring& address);
  bool PageLoaded() const { return m_bPageLoaded; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Opens an address in the user's browser.
  virtual void OpenInBrowser(const std::wstring& address);

 private:
  std::unique_ptr<TWebBrowser> m_pBrowser;
  bool m_bPageLoaded = false;
};
