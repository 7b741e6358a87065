/*
 * Fills the dialog with a browser for the page that WriteQtInstallPage makes, and decides what
 * becomes of each navigation. The browser announces a navigation by WM_NOTIFY; OnMessage passes
 * the address to OnBeforeNavigate and writes the answer back into the record. m_bPageLoaded
 * separates the page's own first load from whatever follows.
 */
#include "app/DlgQtInstall.h"

#include "app/QtInstallPage.h"
#include "framework/base/AppVariables.h"
#include "framework/windows/TWebBrowser.h"
#include "framework/base/WinApp.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/controls/OwnerDraw.h"
#include "platform/core/MessageBox.h"
#include "platform/shell/ShellExecute.h"
#include "platform/window/CWinThread.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {
constexpr int kButtonBand = 30;
}

DlgQtInstall::DlgQtInstall(plat::CWnd* parent) : plat::CDialog(kTemplate, parent) {}

DlgQtInstall::~DlgQtInstall() = default;

BOOL DlgQtInstall::OnInitDialog() {
  plat::CDialog::OnInitDialog();
  plat::SetWindowTextW(plat::GetDlgItem(m_hWnd, IDOK), GetAppString(L"QT_RETRY").c_str());
  plat::SetWindowTextW(plat::GetDlgItem(m_hWnd, IDCANCEL), GetAppString(L"QT_CANCEL").c_str());
  m_bPageLoaded = false;
  const std::wstring page = WriteQtInstallPage();
  SetWindowText(GetAppString(L"TITLE"));
  RECT rc{};
  GetClientRect(&rc);
  // The strip at the bottom stays free for the two buttons: a client height of 300 leaves 270 for
  // the browser.
  rc.bottom = rc.bottom > kButtonBand ? rc.bottom - kButtonBand : rc.bottom;
  m_pBrowser = std::make_unique<TWebBrowser>();
  if (m_pBrowser->Create(nullptr, L"QtInstall", WS_CHILD | WS_VISIBLE, rc, this, kBrowserId) && !page.empty())
    m_pBrowser->Navigate(page);
  return TRUE;
}

BOOL DlgQtInstall::OnBeforeNavigate(const std::wstring& address) {
  if (!m_bPageLoaded) {
    // The first announcement is taken to be the page itself, whatever its address, and is let
    // through.
    m_bPageLoaded = true;
    return FALSE;
  }
  if (QtInstallOpensInBrowser(address)) {
    // Posted, not sent, so this handler does not wait for the main window to minimise.
    if (plat::CWnd* main = plat::AfxGetMainWnd()) plat::PostMessageW(main->m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    OpenInBrowser(address);
  }
  // Links of other kinds are cancelled too, and open nowhere.
  return TRUE;
}

void DlgQtInstall::OpenInBrowser(const std::wstring& address) {
  plat::ShellExecute(m_hWnd, L"open", address, L"", L"", SW_SHOW);
}

bool DlgQtInstall::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == plat::WM_NOTIFY && lParam) {
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    if (header->idFrom == kBrowserId && header->code == plat::kBeforeNavigate2Code) {
      auto* record = reinterpret_cast<plat::NMBEFORENAVIGATE2*>(header);
      record->cancel = OnBeforeNavigate(record->url);
      *result = 0;
      return true;
    }
  }
  return plat::CDialog::OnMessage(msg, wParam, lParam, result);
}
