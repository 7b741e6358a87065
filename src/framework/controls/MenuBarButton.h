// One button of a menu-bar menu: its place, key, text, styles and flags, its three images
// (normal, flyover, selected; rendered on first need) and an optional drop-down menu.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/drawing/TBackDrop.h"
#include "framework/controls/TMenuItemDraw.h"

class TMenuBar;
class TResourceAnimation;

class MenuBarButton {
 public:
  static constexpr DWORD kSelectable = 0x01;
  static constexpr DWORD kStartsSelected = 0x02;
  static constexpr DWORD kDisabled = 0x08;
  static constexpr DWORD kHold = 0x10;
  static constexpr DWORD kImage = 0x40;
  static constexpr DWORD kCentred = 0x80;
  static constexpr DWORD kUpperRow = 0x100;
  static constexpr DWORD kLowerRow = 0x200;
  static constexpr DWORD kAlignRight = 0x400;
  static constexpr DWORD kAlignLeft = 0x2000;
  static constexpr DWORD kTitle = 0x4000;
  enum Image { kNormal = 0, kFly = 1, kSelected = 2 };

  MenuBarButton(TMenuBar* owner, UINT key, std::wstring text, int side, DWORD flags, WORD normal, WORD fly, WORD selected);
  ~MenuBarButton();
  MenuBarButton(const MenuBarButton&) = delete;
  MenuBarButton& operator=(const MenuBarButton&) = delete;

  bool IsEnabled() const { return (m_dwFlags & kDisabled) == 0; }
  // Renders the image of that state when its style exists; false when nothing was rendered.
  bool Render(Image image);
  void DropImages();
  TBackDrop* GetImage(Image image) const { return m_arrImages[image].get(); }

  DWORD m_dwFlags;
  int m_iSide;
  RECT m_rc{};
  UINT m_nKey;
  std::wstring m_strText;
  std::wstring m_strAnimation = L"ANI_COMPONENTS_MENUBUTTON";
  int m_iWidth = 0;
  int m_iHeight = 0;
  bool m_bMeasured = false;
  std::array<WORD, 3> m_arrStyles;
  std::array<std::unique_ptr<TBackDrop>, 3> m_arrImages;
  TMenuBar* m_pOwner;
  UINT m_nFormat;
  BOOL m_bSelected = FALSE;
  std::unique_ptr<TMenuItemDraw> m_pDropDown;

 private:
  bool LoadAnimation();
  TResourceAnimation* m_pAnimation = nullptr;
  bool m_bAnimationFailed = false;
};
