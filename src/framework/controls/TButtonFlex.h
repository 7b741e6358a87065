// A stretchable button: a TToy of any size whose face is a flat area in the art's centre colour
// framed by 10-pixel border tiles of a small animation frame (default "ANI_BUTTONS_FLEX2"), with
// an anti-aliased label in two text styles. With six states it is a toggle showing a light from a
// second animation (default "ANI_COMPONENTS_LIGHT"): one light frame unchecked, another checked.
// Positions on the art and the images are in the surfaces' own row order.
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

class TButtonFlex : public TToy {
 public:
  TButtonFlex();
  ~TButtonFlex() override;

  void CreateButton(const std::wstring& label, int left, int top, int right, int bottom, plat::CWnd* parent,
                    int normalStyle, int highlightStyle, int stateCount, const std::wstring& art,
                    const std::wstring& light, int hasLight);
  int Create(const std::wstring& art, const std::wstring& light);
  // Six-state buttons only (else 0): shows the checked or unchecked normal state.
  int SetChecked(int checked);

  void SetResourceManager(TResourceManager* manager) { m_pResources = manager; }

  void ShowState(int state, BOOL force) override;
  void SetLabelPos(int mode) override;
  void Resize(int width, int height, int flags) override;

  virtual void ComposeBorder(int frame, int image);
  virtual void ComposeAll();
  virtual void BuildLabelImages();
  virtual void PlaceLabels();

  int GetState() const { return m_iState; }
  TBackDrop* GetStateImage(int i) const {
    return i >= 0 && i < static_cast<int>(m_arStateImages.size()) ? m_arStateImages[static_cast<std::size_t>(i)].get()
                                                                   : nullptr;
  }

 private:
  TResourceAnimation* LoadArt(const std::wstring& name, const wchar_t* missing, const wchar_t* noData);
  void MakeStateImages();
  // The depth of the state and label images: the control's surface's.
  int ImageDepth() const;
  // The face's fill for an image of that depth: the art's index at 8 bits, its colour deeper.
  COLORREF FillFor(int depth) const;
  void Copy(TBackDrop* image, TFrameImage* source, int x, int y, const RECT& src);
  void SetFrameImage(TFrameImage& image, TResourceAnimation* art, int frame);
  POINT LabelPosition() const;
  POINT LightPosition() const;

  std::vector<std::unique_ptr<TBackDrop>> m_arStateImages;
  std::vector<std::unique_ptr<TBackDrop>> m_arLightImages;
  std::unique_ptr<TBackDrop> m_pLabelNormal;
  std::unique_ptr<TBackDrop> m_pLabelHighlight;
  std::unique_ptr<TBackDrop> m_pLabelDisabled;
  TResourceAnimation* m_pArt = nullptr;
  TResourceAnimation* m_pLight = nullptr;
  TFrameImage m_stArtDib;
  TFrameImage m_stLightDib;
  TBlitOptions m_stKeyBlit;
  RECT m_stArtRect{};
  RECT m_stLabelRect{};
  RECT m_stClientRect{};
  RECT m_stLightRect{};
  int m_iFill = 0;
  int m_iImagesWidth = 0;
  int m_iImagesHeight = 0;
  int m_iHasLight = 0;
  TTextStyle* m_pNormalStyle = nullptr;
  TTextStyle* m_pHighlightStyle = nullptr;
  UINT m_iLabelFormat = 33;  // DT_CENTER | DT_SINGLELINE
  TTextManager* m_pTextManager = nullptr;
  TResourceManager* m_pResources = nullptr;
  std::wstring m_strLabel;
  BYTE m_abKey[8] = {};
  RECT m_rcCorners[4]{};
  RECT m_rcLeft{}, m_rcTop{}, m_rcRight{}, m_rcBottom{};
};
