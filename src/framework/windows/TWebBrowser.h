// The window of the shared web-browser control: a plain window wrapper over the platform's
// browser control, created by the internet manager as a child of the main frame (id 0xE900)
// and moved into whichever screen shows HTML pages. Its BeforeNavigate2 notifications go to
// the window it was created in (the main frame), whoever its parent is later.
#pragma once

#include <string>

#include "platform/window/CWnd.h"

inline constexpr UINT kWebBrowserId = 0xE900;

class TWebBrowser : public plat::CWnd {
  DECLARE_DYNCREATE(TWebBrowser)

 public:
  // Creates the browser control (the class name is not used).
  BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rc, plat::CWnd* parent,
              UINT id) override;
  void GoBack();
  // Shows the page at the address (a Windows path, a "file:" URL or an http or https URL).
  // The further arguments are accepted and not used.
  void Navigate(const std::wstring& url, const void* flags = nullptr, const void* targetFrameName = nullptr,
                const void* postData = nullptr, const void* headers = nullptr);
};
