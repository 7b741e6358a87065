/*
 * Adds one browser child to the base screen, loads the credits page into it when it is made, and
 * keeps it fitted to the information pane as the window changes size.
 */
#include "screens/home/CanvasCredits.h"

#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "framework/windows/TWebBrowser.h"

IMPLEMENT_DYNCREATE(CCanvasCredits, CCanvasBase)

CCanvasCredits::CCanvasCredits() = default;

CCanvasCredits::~CCanvasCredits() = default;

void CCanvasCredits::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  // A repeated call keeps the browser and its page; after a failed creation the member is still
  // null, so the next call tries again.
  if (!m_pBrowser) CreateCreditsBrowser();
}

std::wstring CCanvasCredits::GetInstructionText() { return GetAppString(L"CREDITS_INSTRUCTION"); }

RECT CCanvasCredits::BrowserRect() {
  RECT pane{};
  GetInfoPaneRect(pane);
  return RECT{pane.left + 10, pane.top + 55, pane.right - 30, pane.bottom - 30};
}

void CCanvasCredits::CreateCreditsBrowser() {
  auto browser = std::make_unique<TWebBrowser>();
  if (!browser->Create(nullptr, L"TWebBrowser", WS_CHILD | WS_VISIBLE, BrowserRect(), this, kBrowserId)) {
    Trace(L"CCanvasCredits: the credits browser could not be made\n");
    return;
  }
  m_pBrowser = std::move(browser);
  m_pBrowser->Navigate(GetAppPath() + L"\\" + GetAppString(L"URL_CREDITS"));
  AddFocusItem(m_pBrowser.get(), CreateControlBorder(m_pBrowser.get(), -1, 0, static_cast<COLORREF>(-1), TRUE));
  m_pBrowser->ShowWindow(SW_SHOW);
}

void CCanvasCredits::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  // Position changes can arrive while there is no browser, or when its window is gone, hence both
  // tests.
  if (m_pBrowser && m_pBrowser->m_hWnd) m_pBrowser->MoveWindow(BrowserRect());
}
