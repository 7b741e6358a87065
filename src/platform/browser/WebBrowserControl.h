// The web-browser control: a child window that shows HTML pages with CSS and pictures, local
// files read at once and http or https pages read on a worker thread, with back navigation,
// hover styles, a vertical scroll bar, the wheel and the arrow and page keys.
//
// Before every navigation (Navigate, a link, GoBack) the control sends its owner WM_NOTIFY
// (wParam the control id) with a BeforeNavigate2 record: the header (this window, its id, code
// 250), the address, and a cancel flag that starts FALSE. A cancel stops the navigation before
// anything is read and leaves the page shown. The owner is the parent at creation and stays the
// owner when the control is given another parent; an owner that does not handle the message
// lets the navigation go on. The handler may navigate again or destroy the control.
#pragma once

#include <string>

#include "platform/controls/OwnerDraw.h"
#include "platform/window/WinUser.h"

namespace plat {

inline constexpr UINT kBeforeNavigate2Code = 250;

struct NMBEFORENAVIGATE2 {
  NMHDR hdr;
  std::wstring url;
  BOOL cancel = FALSE;
};

// Registers the window class (once per window system) and returns its name.
const wchar_t* RegisterWebBrowserClass();

void BrowserNavigate(HWND browser, const std::wstring& address);
// Goes back one page; nothing without an earlier page.
void BrowserGoBack(HWND browser);

// What the control shows, for its owner and tests.
std::wstring BrowserLocation(HWND browser);  // the address of the page shown; empty before the first
// The address the page shown was read from, after the redirects its fetch followed; empty
// before the first page.
std::wstring BrowserPageAddress(HWND browser);
bool BrowserShowsErrorPage(HWND browser);
bool BrowserIsLoading(HWND browser);         // a network page is being read
int BrowserScrollPosition(HWND browser);     // pixels from the top of the page
int BrowserPageHeight(HWND browser);
bool BrowserHasScrollBar(HWND browser);

}  // namespace plat
