/*
 * Shows a popup menu from item records to the owner's notification. TrackPopup lays the items out
 * in rows, creates or moves the window and calls SlideIn, which renders them into m_pImage and
 * slides that image into place. After that OnMouseMove moves m_pCurrent and m_pPrevious, and
 * OnPaint redraws just those two rows. Sub-menus are owned by their items and point back through
 * m_pParentMenu; CloseChain walks up these links and GetDeepestOpen walks down through m_pCurrent.
 * Mouse capture passes between the menus of a chain, and two timers open sub-menus and close the
 * chain.
 */
#include "framework/controls/TPopupMenu.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "framework/base/AppVariables.h"
#include "platform/controls/OwnerDraw.h"
#include "platform/controls/PopupMenuApi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

using plat::CWnd;
IMPLEMENT_DYNCREATE(TPopupMenu, CWnd)

namespace {
// DrawItem starts the text this far from the left edge and stops kTextRightGap before the right
// one; MeasureItem adds the sum of both, 30, to the text width.
constexpr int kTextInset = 20;
constexpr int kTextRightGap = 10;
constexpr UINT kSubMenuDelay = 500;
constexpr int kPointingHand = 165;

// The right and bottom edges are outside, so rows that touch never both match: with rows at 3 to
// 23 and 23 to 43, y = 23 belongs to the second.
bool Inside(const RECT& rc, POINT pt) { return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom; }
bool IsSeparator(const PopupMenuItem& item) { return (item.m_nFlags & plat::MF_SEPARATOR) != 0; }
}  // namespace

// The window is destroyed here, while the object is still a TPopupMenu, so virtual calls made
// during destruction still reach this class.
TPopupMenu::~TPopupMenu() {
  FreeItems();
  if (m_hWnd) DestroyWindow();
}

void TPopupMenu::FreeItems() {
  // The pointers must be cleared before the items go. Destroying an item destroys its sub-menu,
  // whose OnDestroy calls CloseChain on this menu, and that would otherwise write to the flags of
  // a current item already freed.
  m_pCurrent = m_pPrevious = nullptr;
  m_Items.clear();
  m_bRenderPending = 1;
}

int TPopupMenu::AddItem(UINT flags, UINT_PTR id, const std::wstring& text, DWORD data, UINT format, int,
                        plat::CFont* font) {
  auto item = std::make_unique<PopupMenuItem>();
  item->m_nId = id;
  item->m_nFlags = flags | PopupMenuItem::kAlwaysSet;
  item->m_crText = GetAppColor(L"BLACK");
  item->m_nFormat = format | plat::DT_SINGLELINE | plat::DT_VCENTER;
  // Separators get a text only so that MeasureItem has something to measure; DrawItem paints a
  // line instead.
  item->m_strText = (flags & plat::MF_SEPARATOR) ? L"-----" : text;
  item->m_dwData = data;
  if (flags & plat::MF_POPUP) {
    // For MF_POPUP the id is a pointer and the item takes ownership, so the sub-menu must come
    // from new and must not be deleted by the caller or added twice.
    item->m_pSubMenu.reset(reinterpret_cast<TPopupMenu*>(id));
    if (item->m_pSubMenu) item->m_pSubMenu->m_pParentMenu = this;
  }
  if (font && font->m_hObject) {
    plat::LOGFONTW lf{};
    font->GetLogFont(&lf);
    // The item builds its own font from the description, so the caller's font need not outlive the
    // call.
    item->m_pFont = std::make_unique<plat::CFont>();
    item->m_pFont->CreateFontIndirect(&lf);
  }
  m_Items.push_back(std::move(item));
  m_bRenderPending = 1;
  return 1;
}

SIZE TPopupMenu::MeasureItem(plat::CDC& dc, const PopupMenuItem& item) {
  const HGDIOBJ old = item.m_pFont ? dc.SelectObject(item.m_pFont.get()) : dc.SelectStockObject(plat::ANSI_FIXED_FONT);
  SIZE size{0, 0};
  plat::GetTextExtentPoint32W(dc, item.m_strText.c_str(), static_cast<int>(item.m_strText.size()), &size);
  dc.SelectObject(old);
  // Room for the inset and right gap, plus 4 pixels of height. Text 70 wide and 16 high gives a
  // row of 100 by 20, and a separator of that font ends at half the height, 10.
  size.cx += 30;
  size.cy += 4;
  if (IsSeparator(item)) size.cy /= 2;
  return size;
}

int TPopupMenu::TrackPopup(UINT flags, int x, int y, CWnd* owner, CWnd* source, TPopupMenu* parent) {
  if (m_Items.empty()) return 0;
  m_pOwner = owner;
  m_hSource = CWnd::SafeHwnd(source);
  m_pParentMenu = parent;
  // Sub-menus take slide direction 3, which SlideIn turns into a horizontal move from the left,
  // away from the parent's row.
  if (parent) m_iSlideDirection = 3;
  m_bIgnoreOutsidePress = 1;
  m_bSlidePending = 1;
  BOOL shown = TRUE;
  if (m_hWnd && m_bRenderPending) {
    // Shown again: keep the size, move to the new place.
    RECT rc;
    GetWindowRect(&rc);
    int left = x;
    if (flags & plat::TPM_RIGHTALIGN) left -= rc.right - rc.left;
    SetWindowPos(nullptr, left, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_bOpen = 1;
  } else {
    plat::CDC dc;
    dc.Attach(plat::GetDC(nullptr));
    int top = 0;
    int width = 0;
    for (auto& item : m_Items) {
      const SIZE size = MeasureItem(dc, *item);
      item->m_rcItem = RECT{0, top, size.cx, top + size.cy};
      top += size.cy;
      width = std::max(width, static_cast<int>(size.cx));
    }
    plat::ReleaseDC(nullptr, dc.Detach());
    // Rows were stacked from 0 and now move inside the border. With a border of 3 and rows of 100
    // by 20 and 80 by 20, m_rcItems becomes 3, 3, 103, 43 and the window measures 106 by 46.
    for (auto& item : m_Items) plat::OffsetRect(&item->m_rcItem, m_iBorder, m_iBorder);
    m_rcItems = RECT{m_iBorder, m_iBorder, m_iBorder + width, m_iBorder + top};
    RECT window{x, y, x + width + 2 * m_iBorder, y + top + 2 * m_iBorder};
    if (flags & plat::TPM_RIGHTALIGN) plat::OffsetRect(&window, -(window.right - window.left), 0);
    if (!m_hWnd) {
      shown = CreatePopup(owner, window, m_iMenuId);
    } else {
      MoveWindow(window, TRUE);
      ShowWindow(SW_SHOWNA);
      m_bOpen = 1;
    }
    // Each row was as wide as its own text. Stretching all of them to the widest lets the pointer
    // hit, and the highlight fill, the whole line.
    for (auto& item : m_Items) {
      item->m_rcItem.left = m_rcItems.left;
      item->m_rcItem.right = m_rcItems.right;
    }
  }
  if (!shown) return 0;
  SlideIn();
  // Only the root menu takes the capture, so that it also gets mouse moves outside its window and
  // can start the close timer. Sub-menus receive it from OnMouseMove once the pointer is over
  // them.
  if (!parent && m_hSource) SetCapture();
  return shown;
}

BOOL TPopupMenu::CreatePopup(CWnd* owner, const RECT& rc, int menuId) {
  if (m_iMenuId < 0) m_iMenuId = menuId;
  const wchar_t* cls = plat::AfxRegisterWndClass(CS_OWNDC, plat::LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(
                                                                                          std::uintptr_t{kPointingHand})));
  // A topmost popup of the desktop: our desktop has no child windows of its own.
  if (!CreateEx(WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"ORVPopMenu", WS_POPUP, rc.left, rc.top,
                rc.right - rc.left, rc.bottom - rc.top, CWnd::SafeHwnd(owner), nullptr))
    return FALSE;
  // Shown without activation, so the active window stays active while the menu is up.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  m_bOpen = 1;
  return TRUE;
}

void TPopupMenu::DrawItem(plat::CDC& dc, const PopupMenuItem& item) {
  const RECT& rc = item.m_rcItem;
  // The first 20 pixels keep the menu colour even in the highlighted row; the focus colour starts
  // where the text does.
  const RECT lead{rc.left, rc.top, std::min<LONG>(rc.right, rc.left + kTextInset), rc.bottom};
  dc.FillSolidRect(&lead, m_crMenu);
  const RECT rest{lead.right, rc.top, rc.right, rc.bottom};
  const bool focus = &item == m_pCurrent && !IsSeparator(item);
  dc.FillSolidRect(&rest, focus ? GetAppColor(L"MC_POPUP_BK_FOCUS_COLOR") : m_crMenu);
  if (IsSeparator(item)) {
    const int y = (rc.top + rc.bottom) / 2;
    const RECT line{rc.left + m_iSeparatorInset, y, rc.right - m_iSeparatorInset, y + 1};
    dc.FillSolidRect(&line, item.m_crText);
    return;
  }
  const HGDIOBJ old = item.m_pFont ? dc.SelectObject(item.m_pFont.get()) : dc.SelectStockObject(plat::ANSI_FIXED_FONT);
  const int mode = dc.SetBkMode(plat::TRANSPARENT);
  const COLORREF colour = dc.SetTextColor(item.m_crText);
  RECT text{rc.left + kTextInset, rc.top, rc.right - kTextRightGap, rc.bottom};
  dc.DrawText(item.m_strText, &text, item.m_nFormat);
  dc.SetTextColor(colour);
  dc.SetBkMode(mode);
  dc.SelectObject(old);
  if (item.m_pSubMenu) {
    const int middle = (rc.top + rc.bottom) / 2;
    plat::CBrush brush;
    brush.CreateSolidBrush(item.m_crText);
    const HGDIOBJ oldBrush = dc.SelectObject(&brush);
    // An arrow pointing right. With rc.right = 103 and a middle of 13 its corners are (95, 9),
    // (99, 13) and (95, 17).
    plat::FillTriangle(dc, POINT{rc.right - 8, middle - 4}, POINT{rc.right - 4, middle}, POINT{rc.right - 8, middle + 4});
    dc.SelectObject(oldBrush);
  }
}

void TPopupMenu::Render() {
  RECT client;
  GetClientRect(&client);
  plat::CDC window;
  window.Attach(GetDC());
  m_pImage = std::make_unique<plat::CBitmap>();
  m_pImage->CreateCompatibleBitmap(window, client.right, client.bottom);
  plat::CDC memory;
  memory.CreateCompatibleDC(&window);
  const HGDIOBJ old = memory.SelectObject(m_pImage.get());
  memory.FillSolidRect(&client, m_crMenu);
  for (const auto& item : m_Items) DrawItem(memory, *item);
  // The bitmap must leave the memory DC here, because CopyImage later selects it into another DC
  // and a bitmap can be in only one at a time.
  memory.SelectObject(old);
  ReleaseDC(window.Detach());
}

void TPopupMenu::CopyImage(int dx, int dy) {
  if (!m_pImage) return;
  RECT client;
  GetClientRect(&client);
  plat::CDC window;
  window.Attach(GetDC());
  plat::CDC memory;
  memory.CreateCompatibleDC(&window);
  const HGDIOBJ old = memory.SelectObject(m_pImage.get());
  // Positive offsets shift the target, so the image enters from the right or bottom. Negative ones
  // shift the source: dy = -40 puts image row 40 at the top of the window, so the lower part of
  // the menu appears first.
  if (dx >= 0 && dy >= 0) window.BitBlt(dx, dy, client.right, client.bottom, &memory, 0, 0, plat::SRCCOPY);
  else window.BitBlt(0, 0, client.right, client.bottom, &memory, -dx, -dy, plat::SRCCOPY);
  memory.SelectObject(old);
  ReleaseDC(window.Detach());
}

void TPopupMenu::SlideIn() {
  if (m_Items.empty()) return;
  if (!m_pImage || m_bRenderPending) Render();
  if (m_bSlidePending) {
    m_bSlidePending = 0;
    RECT client;
    GetClientRect(&client);
    const int travel = (m_iSlideDirection <= 1) ? client.right : client.bottom;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      // The remaining distance follows the clock, not the number of steps, so a slow machine takes
      // fewer, larger steps. With travel 180 and a slide time of 0.09 seconds, 45 ms leave 90
      // pixels; from 90 ms on r is 0 and the loop ends. The calling thread is blocked meanwhile.
      const int r = travel - std::min(travel, static_cast<int>((travel / m_dSlideTime) * t / 1000.0));
      switch (m_iSlideDirection) {
        case 0: CopyImage(0, r); break;
        case 1: CopyImage(0, -r); break;
        case 2: CopyImage(r, 0); break;
        default: CopyImage(-r, 0); break;
      }
      if (r <= 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  } else {
    CopyImage(0, 0);
  }
  // From now on OnPaint relies on the image already on screen and redraws only the previous and
  // current rows.
  m_bRenderPending = 0;
}

void TPopupMenu::OnPaint() {
  plat::PAINTSTRUCT ps;
  plat::CDC dc;
  dc.Attach(plat::BeginPaint(m_hWnd, &ps));
  if (m_bRenderPending || !m_pImage) {
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crMenu);
    for (const auto& item : m_Items) DrawItem(dc, *item);
  } else {
    for (PopupMenuItem* item : {m_pPrevious, m_pCurrent})
      if (item) DrawItem(dc, *item);
  }
  plat::EndPaint(m_hWnd, &ps);
  dc.Detach();
  // Lets OnMouseMove accept the next change of item.
  m_bPainted = 1;
}

PopupMenuItem* TPopupMenu::ItemAt(POINT pt) const {
  if (!Inside(m_rcItems, pt)) return nullptr;
  for (const auto& item : m_Items)
    if (Inside(item->m_rcItem, pt)) return item.get();
  return nullptr;
}

void TPopupMenu::InvalidateItem(const PopupMenuItem* item) {
  if (item && m_hWnd) InvalidateRect(&item->m_rcItem, FALSE);
}

void TPopupMenu::NotifySource() {
  // The source is kept as a handle and may have been destroyed while the menu was open, hence the
  // check before sending.
  if (m_hSource && plat::IsWindow(m_hSource))
    plat::SendMessageW(m_hSource, kChainClosed, static_cast<WPARAM>(m_iMenuId), 0);
}

// Sorts the move by the window under the pointer. Over a menu, that menu gets the capture, and if
// it is another one it handles the moves that follow. Over the source window nothing changes.
// Anywhere else the capture is released and the close timer starts.
void TPopupMenu::OnMouseMove(UINT, POINT pt) {
  POINT screen = pt;
  ClientToScreen(&screen);
  const HWND under = plat::WindowFromPoint(screen);
  if (auto* menu = dynamic_cast<TPopupMenu*>(CWnd::FromHandle(under))) {
    if (plat::GetCapture() != under) plat::SetCapture(under);
    if (menu != this) return;
  } else if (under && under == m_hSource) {
    return;
  } else {
    if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
    // An item with a sub-menu stays current when the pointer leaves, because GetDeepestOpen finds
    // the open sub-menu through m_pCurrent.
    if (m_pCurrent && !m_pCurrent->m_pSubMenu) {
      m_pPrevious = m_pCurrent;
      m_pCurrent = nullptr;
      m_pPrevious->m_nFlags &= ~PopupMenuItem::kHighlighted;
      InvalidateItem(m_pPrevious);
    }
    SetTimer(kCloseTimer, static_cast<UINT>(m_iCloseDelay));
    return;
  }
  // OnPaint knows only one previous row. Were the item to change twice before a paint, from A to B
  // to C, row A would keep its highlight, so moves are dropped until the last change is painted.
  if (!m_bPainted) return;
  KillTimer(kCloseTimer);
  PopupMenuItem* item = ItemAt(pt);
  if (!item) return;  // over no item: the current one stays
  if (item == m_pCurrent) return;
  if (m_pCurrent) {
    m_pCurrent->m_nFlags &= ~PopupMenuItem::kHighlighted;
    if (m_pCurrent->m_pSubMenu && m_pCurrent->m_pSubMenu->m_hWnd) {
      m_pCurrent->m_pSubMenu->ShowWindow(SW_HIDE);
      m_pCurrent->m_pSubMenu->m_bOpen = 0;
      CopyImage(0, 0);
    }
    InvalidateItem(m_pCurrent);
  }
  m_pPrevious = m_pCurrent;
  m_pCurrent = item;
  item->m_nFlags |= PopupMenuItem::kHighlighted;
  InvalidateItem(item);
  m_bPainted = 0;
  if (item->m_pSubMenu) {
    // If the pointer has moved to a plain item when this timer fires, OnTimer finds no sub-menu on
    // m_pCurrent and opens nothing.
    SetTimer(kSubMenuTimer, kSubMenuDelay);
  } else {
    m_bSubMenuOpen = 0;
    m_bInside = 0;
  }
  if (m_pOwner && m_pOwner->m_hWnd)
    m_pOwner->SendMessage(plat::WM_MENUSELECT,
                          MAKEWPARAM(static_cast<WORD>(item->m_nId), static_cast<WORD>(item->m_nFlags)),
                          static_cast<LPARAM>(m_iMenuId));
}

void TPopupMenu::OnLButtonDown(UINT, POINT pt) {
  if (!m_bIgnoreOutsidePress) {
    POINT screen = pt;
    ClientToScreen(&screen);
    const HWND under = plat::WindowFromPoint(screen);
    if (under != m_hWnd && !dynamic_cast<TPopupMenu*>(CWnd::FromHandle(under))) {
      if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
      CloseChain();
    }
  }
  Default();
}

void TPopupMenu::OnLButtonUp(UINT, POINT pt) {
  RECT client;
  GetClientRect(&client);
  if (!Inside(client, pt) || !m_pCurrent) {
    Default();
    return;
  }
  PopupMenuItem* item = m_pCurrent;
  if (!item->m_pSubMenu) {
    if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
    KillTimer(kSubMenuTimer);
    // The menu and its parents are closed before the owner is told, since SendMessage returns only
    // when the owner has finished its work. In record mode the owner gets a pointer to an item
    // this menu still owns, valid until FreeItems or the destructor runs.
    Hide();
    m_bOpen = 0;
    if (m_pParentMenu) m_pParentMenu->CloseChain();
    if (m_pOwner && m_pOwner->m_hWnd) {
      if (m_iReturnMode) m_pOwner->SendMessage(kRecordChosen, reinterpret_cast<WPARAM>(item), reinterpret_cast<LPARAM>(m_hWnd));
      else m_pOwner->SendMessage(kItemChosen, item->m_nId, reinterpret_cast<LPARAM>(m_hWnd));
    }
    return;
  }
  if (!item->m_pSubMenu->IsOpen()) {
    KillTimer(kSubMenuTimer);
    OpenSubmenu(item);
  }
}

void TPopupMenu::OpenSubmenu(PopupMenuItem* item) {
  if (!item || !item->m_pSubMenu) return;
  RECT rc = item->m_rcItem;
  ClientToScreen(&rc);
  // The sub-menu opens at the right edge of the row, level with its top, and inherits owner and
  // source, so its messages reach the same windows as those of the root.
  item->m_pSubMenu->TrackPopup(0, rc.right, rc.top, m_pOwner, CWnd::FromHandle(m_hSource), this);
  m_bSubMenuOpen = 1;
}

// Leaves m_bOpen as it is; OnLButtonUp clears it after the call.
void TPopupMenu::Hide() {
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  NotifySource();
}

bool TPopupMenu::PointerInside() const {
  POINT pt;
  plat::GetCursorPos(&pt);
  const_cast<TPopupMenu*>(this)->ScreenToClient(&pt);
  RECT client;
  GetClientRect(&client);
  return Inside(client, pt);
}

// Hides menus from this one up to the root, but stops at the first open one that contains the
// pointer. With the pointer in the middle menu of three, a call on the deepest hides just that one
// and the source is not told; the source hears kChainClosed only if the walk hides the root.
void TPopupMenu::CloseChain() {
  for (TPopupMenu* menu = this; menu; menu = menu->m_pParentMenu) {
    menu->m_bSubMenuOpen = 0;
    menu->m_bInside = 0;
    if (menu->m_hWnd && menu->IsOpen() && menu->PointerInside()) {
      menu->m_bInside = 1;
      return;
    }
    if (menu->m_hWnd) menu->ShowWindow(SW_HIDE);
    menu->m_bOpen = 0;
    if (menu->m_pCurrent) menu->m_pCurrent->m_nFlags &= ~PopupMenuItem::kHighlighted;
    menu->m_pCurrent = nullptr;
    if (!menu->m_pParentMenu) menu->NotifySource();
  }
}

TPopupMenu* TPopupMenu::GetDeepestOpen() {
  TPopupMenu* menu = this;
  while (menu->m_pCurrent && menu->m_pCurrent->m_pSubMenu && menu->m_pCurrent->m_pSubMenu->IsOpen())
    menu = menu->m_pCurrent->m_pSubMenu.get();
  return menu;
}

void TPopupMenu::OnTimer(UINT_PTR id) {
  if (id == kSubMenuTimer) {
    KillTimer(kSubMenuTimer);
    if (m_pCurrent && m_pCurrent->m_pSubMenu && !m_pCurrent->m_pSubMenu->IsOpen()) OpenSubmenu(m_pCurrent);
    return;
  }
  if (id != kCloseTimer) {
    Default();
    return;
  }
  POINT pt;
  plat::GetCursorPos(&pt);
  // The pointer is back over the source window, so the chain stays open and the source takes the
  // capture.
  if (m_hSource && plat::WindowFromPoint(pt) == m_hSource) {
    plat::SetCapture(m_hSource);
    KillTimer(kCloseTimer);
    return;
  }
  // The source is told here and once more if CloseChain reaches the root, so its handler must
  // accept the message twice for one closing.
  NotifySource();
  KillTimer(kCloseTimer);
  GetDeepestOpen()->CloseChain();
}

void TPopupMenu::OnDestroy() {
  Default();
  if (m_pParentMenu) m_pParentMenu->CloseChain();
}
