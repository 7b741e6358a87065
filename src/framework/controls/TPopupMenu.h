// The framework's own popup menu: a borderless topmost window listing text items, separators and
// items that open a sub-menu. It slides into view, highlights the item under the pointer, opens a
// sub-menu half a second after its item is highlighted (at once on a click), closes the whole
// chain one second after the pointer left the menus and the source window, and reports the
// chosen item to its owner: WM_APP + 63 (item id) or, in record mode, WM_APP + 52 (the item
// record), both sent after the menu is hidden, with the menu's window as lParam. The source
// window hears WM_APP + 13 (menu id) whenever a menu of the chain hides or the chain closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/PopupMenuItem.h"
#include "platform/core/RuntimeClass.h"
#include "platform/draw/CDC.h"
#include "platform/window/CWnd.h"

class TPopupMenu : public plat::CWnd {
  DECLARE_DYNCREATE(TPopupMenu)

 public:
  static constexpr UINT kChainClosed = WM_APP + 13;
  static constexpr UINT kRecordChosen = WM_APP + 52;
  static constexpr UINT kItemChosen = WM_APP + 63;
  static constexpr UINT_PTR kSubMenuTimer = 2;
  static constexpr UINT_PTR kCloseTimer = 3;

  TPopupMenu() = default;
  ~TPopupMenu() override;

  // flags: 0 text, MF_POPUP (id is the sub-menu, which the item then owns), MF_SEPARATOR.
  int AddItem(UINT flags, UINT_PTR id, const std::wstring& text, DWORD data, UINT format, int spare,
              plat::CFont* font);
  int TrackPopup(UINT flags, int x, int y, plat::CWnd* owner, plat::CWnd* source, TPopupMenu* parent);
  BOOL CreatePopup(plat::CWnd* owner, const RECT& rc, int menuId);
  void Hide();
  void CloseChain();
  TPopupMenu* GetDeepestOpen();
  void OpenSubmenu(PopupMenuItem* item);
  void FreeItems();

  bool IsOpen() const { return m_bOpen != 0; }
  const std::vector<std::unique_ptr<PopupMenuItem>>& Items() const { return m_Items; }
  PopupMenuItem* CurrentItem() const { return m_pCurrent; }

  int m_iReturnMode = 0;
  COLORREF m_crMenu = 0;
  int m_iSlideDirection = 1;
  int m_iMenuId = -1;
  double m_dSlideTime = 0.09;
  int m_iCloseDelay = 1000;

 protected:
  void OnPaint() override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonUp(UINT flags, POINT pt) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;
  BOOL OnEraseBkgnd(HDC) override { return TRUE; }

 private:
  SIZE MeasureItem(plat::CDC& dc, const PopupMenuItem& item);
  void DrawItem(plat::CDC& dc, const PopupMenuItem& item);
  void Render();
  void SlideIn();
  void CopyImage(int dx, int dy);
  PopupMenuItem* ItemAt(POINT pt) const;
  void InvalidateItem(const PopupMenuItem* item);
  bool PointerInside() const;
  void NotifySource();

  int m_bOpen = 0;
  PopupMenuItem* m_pCurrent = nullptr;
  PopupMenuItem* m_pPrevious = nullptr;
  TPopupMenu* m_pParentMenu = nullptr;
  RECT m_rcItems;
  plat::CWnd* m_pOwner = nullptr;
  HWND m_hSource = nullptr;
  std::vector<std::unique_ptr<PopupMenuItem>> m_Items;
  int m_bInside = 0;
  int m_bSubMenuOpen = 0;
  int m_bSlidePending = 1;
  int m_bIgnoreOutsidePress = 1;
  int m_bPainted = 0;
  int m_iBorder = 3;
  int m_iSeparatorInset = 1;
  std::unique_ptr<plat::CBitmap> m_pImage;
  int m_bRenderPending = 1;
};
