/*
 * Stacks an options panel, and below it a browser with the media page, at the right of the icon
 * grid. The browser's rectangle is derived from the panel's, both at creation and on each size
 * change, so the panel has to be placed first. The page is loaded once, straight after its browser
 * is made, and links followed in it stay inside it.
 */
#include "screens/home/CanvasMediaHome.h"

#include "app/AOMenu.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"

IMPLEMENT_DYNCREATE(CCanvasMediaHome, CCanvasMenuHome)

namespace {

constexpr int kPanelWidth = 185;
constexpr int kPanelHeight = 150;
constexpr int kEdge = 15;
constexpr int kPaneTop = 42;

}  // namespace

CCanvasMediaHome::CCanvasMediaHome() = default;

CCanvasMediaHome::~CCanvasMediaHome() = default;

void CCanvasMediaHome::ConstructObjects() {
  CCanvasBase::ConstructObjects();
  CreateToDoPanel();
  CreateIconList();
  if (!m_pBrowser) CreateBrowser();
}

BOOL CCanvasMediaHome::GetMainPaneRect(RECT& rc) {
  rc = m_rcMainPane;
  return TRUE;
}

BOOL CCanvasMediaHome::GetSidePanelRect(RECT& rc) {
  rc = m_rcSidePanel;
  return TRUE;
}

void CCanvasMediaHome::CreateToDoPanel() {
  RECT client{};
  GetClientRect(&client);
  // GetSidePanelRect returns this member, so it is filled before the menu is made: 600, 42, 785,
  // 192 in an 800 x 600 client area.
  m_rcSidePanel = RECT{client.right - kPanelWidth - kEdge, kPaneTop, client.right - kEdge, kPaneTop + kPanelHeight};
  CreateActivityMenu(GetAppString(L"ACTIVITY_AND_OPTION"), GetAOResName(), 15, 23, 18, 1);
}

void CCanvasMediaHome::CreateBrowser() {
  RECT client{};
  GetClientRect(&client);
  m_rcBrowser = RECT{m_rcSidePanel.left, m_rcSidePanel.bottom + kEdge, m_rcSidePanel.right, client.bottom - kEdge};
  m_pBrowser = std::make_unique<TWebBrowser>();
  if (!m_pBrowser->Create(nullptr, L"TWebBrowser", WS_CHILD | WS_VISIBLE, m_rcBrowser, this, kBrowserId)) {
    Trace(L"CCanvasMediaHome: the media page's browser could not be made\n");
    // The null member makes the next ConstructObjects try again and keeps the resize code away
    // from a browser without a window.
    m_pBrowser.reset();
    return;
  }
  NavigateEmbedded();
}

void CCanvasMediaHome::NavigateEmbedded() {
  // Expects m_pBrowser to exist; CreateBrowser returns early when it does not. The address must
  // already contain a "?", since more parameters are added with "&".
  const std::wstring address = GetAppString(L"URL_MEDIA_EMBEDDED");
  if (address.empty()) {
    Trace(L"CCanvasMediaHome: no media page address\n");
    return;
  }
  m_pBrowser->Navigate(address + L"&sku=" + GetAppString(L"PRODUCT_SKU") + L"&build=" + GetAppString(L"BUILD_NUM"));
  m_pBrowser->ShowWindow(SW_SHOW);
}

bool CCanvasMediaHome::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == plat::WM_NOTIFY) {
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    if (header && header->code == plat::kBeforeNavigate2Code && header->idFrom == kBrowserId) {
      // The page's own links open inside it.
      reinterpret_cast<plat::NMBEFORENAVIGATE2*>(header)->cancel = FALSE;
      *result = 0;
      return true;
    }
  }
  return CCanvasMenuHome::OnMessage(msg, wParam, lParam, result);
}

void CCanvasMediaHome::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasMenuHome::OnWindowPosChanged(pos);
  CAOMenu* side = GetSidePanel();
  // Without a panel window there is nothing to place the browser under, so it stays where it is.
  if (!side || !side->m_hWnd) return;
  RECT panel{};
  side->GetWindowRect(&panel);
  POINT corner{panel.left, panel.top};
  ScreenToClient(&corner);
  // Only the corner is converted to client coordinates; width and height come from the screen
  // rectangle. A panel at 900, 142, 1085, 292 on screen whose corner maps to 600, 42 becomes 600,
  // 42, 785, 192.
  panel = RECT{corner.x, corner.y, corner.x + panel.right - panel.left, corner.y + panel.bottom - panel.top};
  m_rcSidePanel = panel;
  RECT client{};
  GetClientRect(&client);
  m_rcBrowser = RECT{panel.left, panel.bottom + 20, panel.right, client.bottom - kEdge};
  if (m_pBrowser && m_pBrowser->m_hWnd) m_pBrowser->MoveWindow(m_rcBrowser);
}
