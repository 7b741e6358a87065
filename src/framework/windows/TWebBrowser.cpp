/*
 * Passes navigation to the platform's browser control by window handle. GoBack and Navigate do
 * nothing until Create has made the window, so a page requested earlier is not remembered.
 */
#include "framework/windows/TWebBrowser.h"

#include "platform/browser/WebBrowserControl.h"

using plat::CWnd;

IMPLEMENT_DYNCREATE(TWebBrowser, CWnd)

BOOL TWebBrowser::Create(const wchar_t*, const wchar_t* windowName, DWORD style, const RECT& rc, plat::CWnd* parent,
                         UINT id) {
  return CreateEx(0, plat::RegisterWebBrowserClass(), windowName, style, rc, parent, id);
}

void TWebBrowser::GoBack() {
  if (m_hWnd) plat::BrowserGoBack(m_hWnd);
}

void TWebBrowser::Navigate(const std::wstring& url, const void*, const void*, const void*, const void*) {
  if (m_hWnd) plat::BrowserNavigate(m_hWnd, url);
}
