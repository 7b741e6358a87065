// A button that is its text only, drawn like a link: underlined while normal, hovered or
// selected, plain while disabled or pressed, in three text styles. Only the text's rectangle
// reacts to the mouse; a click selects the button until it is cleared, and notifies through the
// TToy base. Frames: 0 normal, 1 hovered, 2 selected while disabled, 3 disabled, 4 selected,
// 5 pressed. A one-state button is a label that ignores the mouse.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/drawing/TBackDrop.h"
#include "framework/controls/TToy.h"

class TTextManager;
class TTextStyle;

class TImageButton : public TToy {
 public:
  explicit TImageButton(UINT textFlags);
  ~TImageButton() override;

  BOOL Create(const std::wstring& text, int left, int top, int right, int bottom, plat::CWnd* parent, int normalStyle,
              int hoverStyle, int checkedStyle);
  BOOL CreateEx(const std::wstring& text, int left, int top, int right, int bottom, plat::CWnd* parent, int style);
  using TToy::Create;
  void SetText(const std::wstring& text);
  int SetChecked(int checked);
  void DeleteItems() { m_arrStateImages.clear(); }
  const RECT* GetHitRect() const { return &m_rcHit; }
  void SetAlign(int align) { m_nAlign = align; }
  // The manager the button draws with (the application's by default); set before creating.
  void SetTextManager(TTextManager* manager) { m_pTextManager = manager; }
  int GetFrame() const { return m_iState; }
  int GetStateImageCount() const { return static_cast<int>(m_arrStateImages.size()); }
  const POINT& GetTextOffset() const { return m_ptTextOffset; }
  plat::CWnd* SetParentWindow(plat::CWnd* parent);

  void OnPress(int x, int y, UINT flags) override;
  void OnRelease(int x, int y, UINT flags) override;
  void OnMouseEnter(int x, int y) override;
  void OnMouseLeave(int x, int y) override;
  void ShowState(int state, BOOL force) override;
  void Enable(BOOL enable) override;
  void Fire() override;
  void OnPositionRefresh() override;
  void OnSizeRefresh() override;
  BOOL HitTest(int x, int y) override;

 private:
  void Measure();
  void PlaceByFlags();
  void PlaceByAlign();
  void BuildStateImages();
  void DrawFrameText(TBackDrop* target, int frame, int x, int y);
  TTextStyle* StyleOf(int frame) const;

  std::vector<std::unique_ptr<TBackDrop>> m_arrStateImages;
  TTextManager* m_pTextManager = nullptr;
  TTextStyle* m_pStyleNormal = nullptr;
  TTextStyle* m_pStyleHover = nullptr;
  TTextStyle* m_pStyleChecked = nullptr;
  RECT m_rcText{};
  RECT m_rcHit{};
  std::wstring m_strText;
  UINT m_nTextFlags = 0;
  int m_nAlign = 0;
  POINT m_ptTextOffset{0, 0};
};
