/*
 * Fills the main pane with an icon grid and, beside it, a heading and a text that follow the
 * mouse. CreateIconList builds all three windows from the derived class's icons and variable
 * prefix and keeps their rectangles. The grid's flyover messages arrive in OnMessage, which
 * switches the two labels, while m_iDescribed remembers whose text is up. When the screen is moved
 * or sized, the kept rectangles are applied again and the side panel is set back against the right
 * edge.
 */
#include "screens/home/CanvasMenuHome.h"

#include <algorithm>

#include "app/AOMenu.h"
#include "app/IconList.h"
#include "app/SharedLayout.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "framework/controls/TButtonText.h"
#include "platform/core/Format.h"

IMPLEMENT_DYNAMIC(CCanvasMenuHome, CCanvasBase)

namespace {

constexpr int kEdge = 15;
constexpr int kPaneTop = 42;

}  // namespace

CCanvasMenuHome::CCanvasMenuHome() = default;

// Defined here because the header only forward-declares the grid and label classes, and destroying
// their unique_ptrs needs the complete types.
CCanvasMenuHome::~CCanvasMenuHome() = default;

void CCanvasMenuHome::CreateIconList() {
  m_pIcons.reset();
  m_pHeading.reset();
  m_pContent.reset();
  RECT pane{};
  GetMainPaneRect(pane);
  // The text column starts three fifths of pane.right past the pane's left edge. A pane of {5, 42,
  // 585, 562} gives textLeft 5 + 351 = 356, so the grid's right edge is min(399, 350) = 350 and
  // its bottom 337 - 6 = 331.
  const int textLeft = pane.left + 3 * pane.right / 5;
  // The grid ends before the description, which a grid window over it would hide.
  RECT grid{pane.left + 6, pane.top + 60, std::min(pane.right - 186, textLeft - 6), pane.bottom * 3 / 5 - 6};
  int size[2] = {};
  GetLayoutPoint(size);
  auto icons = std::make_unique<ORVIconList>();
  // A grid that can't be made leaves m_pIcons null, and the two labels are still built; later code
  // therefore tests each pointer by itself.
  if (!icons->Create(WS_CHILD | WS_VISIBLE, kIconCells, kIconsPerRow, POINT{size[0], size[1]}, grid, this, 0)) {
    Trace(L"CCanvasMenuHome: the icon grid of screen %d could not be made\n", GetCanvasId());
  } else {
    for (const MenuIcon& icon : ShownIcons())
      icons->AddIcon(icon.m_pszAnimation, GetAppString(icon.m_pszCaption), L"", icon.m_iCommand, kIconCaptionStyle);
    icons->MoveWindow(grid);
    m_rcIcons = grid;
    icons->ShowWindow(SW_SHOW);
    m_pIcons = std::move(icons);
  }
  const RECT heading{textLeft, pane.top + 60, pane.right - 30, pane.top + 90};
  const RECT content{textLeft, pane.top + 90, pane.right - 30, pane.bottom - 60};
  m_rcHeading = heading;
  m_rcContent = content;
  m_pHeading = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
  const std::wstring prefix = DescriptionPrefix();
  m_pHeading->CreateLabel(kHeadingStyle, GetAppString(prefix + L"DEFAULT"), heading.left, heading.top, heading.right,
                          heading.bottom, this);
  m_pHeading->SetNotifyMode(0);
  m_pContent = std::make_unique<TButtonText>(plat::DT_WORDBREAK);
  m_pContent->CreateLabel(kContentStyle, GetAppString(prefix + L"CONTENT_DEFAULT"), content.left, content.top,
                          content.right, content.bottom, this);
  m_pContent->SetNotifyMode(0);
  // The labels already carry the default texts; this call also clears m_iDescribed, which may
  // still hold an icon of the grid just replaced.
  ShowDefaultDescription();
  m_pHeading->ShowWindow(SW_SHOW);
  m_pContent->ShowWindow(SW_SHOW);
}

void CCanvasMenuHome::ShowIconDescription(int command) {
  // Recorded so that a later hide message can be matched against the icon whose text is up.
  m_iDescribed = command;
  const std::wstring prefix = DescriptionPrefix();
  if (m_pHeading) m_pHeading->SetText(GetAppString(plat::Format(L"%s%d", prefix, command)));
  if (m_pContent) m_pContent->SetText(GetAppString(plat::Format(L"%sCONTENT_%d", prefix, command)));
}

void CCanvasMenuHome::ShowDefaultDescription() {
  m_iDescribed = 0;
  const std::wstring prefix = DescriptionPrefix();
  if (m_pHeading) m_pHeading->SetText(GetAppString(prefix + L"DEFAULT"));
  if (m_pContent) m_pContent->SetText(GetAppString(prefix + L"CONTENT_DEFAULT"));
}

void CCanvasMenuHome::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CCanvasBase::OnWindowPosChanged(pos);
  // Placed again, the grid and the texts take up the screen's background as it is now.
  if (m_pIcons && m_pIcons->m_hWnd) m_pIcons->MoveWindow(m_rcIcons);
  if (m_pHeading && m_pHeading->m_hWnd) m_pHeading->MoveWindow(m_rcHeading);
  if (m_pContent && m_pContent->m_hWnd) m_pContent->MoveWindow(m_rcContent);
  MoveSidePanel();
}

void CCanvasMenuHome::MoveSidePanel() {
  RECT client{};
  GetClientRect(&client);
  CAOMenu* panel = GetSidePanel();
  if (!panel || !panel->m_hWnd) return;
  RECT size{};
  panel->GetClientRect(&size);
  // The client rectangle starts at 0, so size.right and size.bottom are the panel's width and
  // height. A panel 200 wide in an 800 wide screen spans 585 to 785, with its top at 42.
  const RECT rc{client.right - size.right - kEdge, kPaneTop, client.right - kEdge, size.bottom + kPaneTop};
  panel->MoveWindow(rc);
}

bool CCanvasMenuHome::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == ORVIconList::kFlyoverShow) {
    ShowIconDescription(static_cast<int>(wParam));
    *result = 0;
    return true;
  }
  if (msg == ORVIconList::kFlyoverHide) {
    // The leave of an icon reported after the enter of the next one keeps the next one's text.
    if (static_cast<int>(wParam) == m_iDescribed) ShowDefaultDescription();
    *result = 0;
    return true;
  }
  return CCanvasBase::OnMessage(msg, wParam, lParam, result);
}
