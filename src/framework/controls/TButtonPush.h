// The framework's general push button: a TToy of any size whose face is tiled from one small
// animation frame (nine slices with 8-pixel borders, or three horizontal slices), with a label in
// three text styles and six states: 0 normal, 1 hover, 2 pressed, 3 disabled, 4 focused,
// 5 focused and hover. Hovering posts WM_APP + 108 and leaving WM_APP + 109 to the parent; a click
// or Enter on the focused button fires the TToy notification. The default art is
// "ANI_BUTTONS_PUSH". Rectangles on the art and the state images are in surface order (row 0 is
// the bottom line), as every framework surface.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/drawing/TBackDrop.h"
#include "framework/drawing/TFrameImage.h"
#include "framework/controls/TToy.h"

class TResourceAnimation;
class TResourceManager;
class TTextManager;
class TTextStyle;

inline constexpr UINT WM_PUSH_HOVER_ENTERED = WM_APP + 108;
inline constexpr UINT WM_PUSH_HOVER_LEFT = WM_APP + 109;

class TButtonPush : public TToy {
 public:
  static constexpr int kStateNormal = 0;
  static constexpr int kStateHover = 1;
  static constexpr int kStatePressed = 2;
  static constexpr int kStateDisabled = 3;
  static constexpr int kStateFocused = 4;
  static constexpr int kStateFocusedHover = 5;

  TButtonPush();
  ~TButtonPush() override;

  void CreateButton(const std::wstring& label, RECT* rc, plat::CWnd* parent, int normalStyle, int hoverStyle,
                    int disabledStyle, const std::wstring& art, int threeSlice);
  void CreateButtonWithStyles(const std::wstring& label, RECT* rc, plat::CWnd* parent, int normalStyle,
                              int hoverStyle, int disabledStyle, int leftCap, int rightCap, const std::wstring& art,
                              int threeSlice);
  void CreateButtonInParent(const std::wstring& label, plat::CWnd* parent, RECT* rc, int normalStyle, int hoverStyle,
                            int disabledStyle, const std::wstring& art, int threeSlice);
  void CreateButtonFromResource(plat::CWnd* parent, RECT* rc, const std::wstring& art, int threeSlice);

  // Loads the art and describes the frame; 1 on success (and at once with load 0).
  int Create(int frame, int* width, int* height, const std::wstring& art, int load);

  // The managers the button uses (the application's by default).
  void SetResourceManager(TResourceManager* manager) { m_pResources = manager; }
  void SetTextManager(TTextManager* manager) { m_pTextManager = manager; }

  void ShowState(int state, BOOL force) override;
  void Fire() override;
  void SetLabelPos(int mode) override;
  void Resize(int width, int height, int flags) override;
  void OnSizeRefresh() override;
  void OnPress(int x, int y, UINT flags) override;
  void OnRelease(int x, int y, UINT flags) override;
  void OnTrack(int x, int y) override;
  void OnMouseEnter(int x, int y) override;
  void OnMouseLeave(int x, int y) override;

  virtual void SetText(const std::wstring& text);
  virtual void ComposeFace(int frame, int image);
  virtual void BuildStateImages();
  virtual void MeasureLabel();
  virtual void DrawLabel(int image, TTextStyle* style);

  int GetState() const { return m_iState; }
  int IsFocused() const { return m_iFocused; }
  const std::wstring& GetText() const { return m_strLabel; }
  TBackDrop* GetStateImage(int i) const {
    return i >= 0 && i < static_cast<int>(m_arStateImages.size()) ? m_arStateImages[static_cast<std::size_t>(i)].get()
                                                                   : nullptr;
  }
  int GetStateImageCount() const { return static_cast<int>(m_arStateImages.size()); }

 protected:
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnSetFocus(HWND oldFocus) override;
  void OnKillFocus(HWND newFocus) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT vk, UINT repeat, UINT flags) override;

 private:
  void CreateCommon(const std::wstring& label, const RECT& rc, plat::CWnd* parent, int normalStyle, int hoverStyle,
                    int disabledStyle, int threeSlice);
  void Copy(int image, int x, int y, const RECT& src);
  void PostToParent(UINT msg);
  int ArtFrameCount() const;

  std::vector<std::unique_ptr<TBackDrop>> m_arStateImages;
  TResourceAnimation* m_pArt = nullptr;
  TBlitOptions m_stKeyBlit;
  TFrameImage m_stArtDib;
  RECT m_stCornerTL{};
  RECT m_stCornerTR{};
  RECT m_stCornerBL{};
  RECT m_stCornerBR{};
  RECT m_stArtRect{};
  RECT m_stClientRect{};
  RECT m_stLabelRect{};
  TTextStyle* m_pNormalStyle = nullptr;
  TTextStyle* m_pHoverStyle = nullptr;
  TTextStyle* m_pDisabledStyle = nullptr;
  UINT m_iLabelFormat = 33;  // DT_CENTER | DT_SINGLELINE
  int m_iFocused = 0;
  TTextManager* m_pTextManager = nullptr;
  TResourceManager* m_pResources = nullptr;
  std::wstring m_strLabel;
  std::wstring m_strArtName;
  int m_iThreeSlice = 0;
  int m_iLeftCap = 0;
  int m_iRightCap = 0;
  BYTE m_abKey[8] = {};
};
