// The text button and text label: a TToy whose picture is its label drawn with the numbered text
// styles, optionally beside a small piece of art (default "ANI_BUTTONS_TEXTART"). 1, 2, 4 or 6
// states: the label is drawn in the normal style in states 0 and 3 and in the highlight style
// otherwise, one pixel lower in states 2 and 5. Clicks come from the TToy base. Only the text
// (from the left edge when there is art) reacts to the mouse.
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

class TButtonText : public TToy {
 public:
  explicit TButtonText(int alignFlags);
  ~TButtonText() override;

  int CreateLabel(int style, const std::wstring& label, int left, int top, int right, int bottom, plat::CWnd* parent);
  int CreateButton(int normalStyle, const std::wstring& label, int left, int top, int right, int bottom,
                   plat::CWnd* parent, int stateCount, int highlightStyle, int hasArt, const std::wstring& art);
  int Create(const std::wstring& art);
  void SetText(const std::wstring& label);
  std::wstring GetText() const { return m_strLabel; }
  void SetTextPosition(int mode) { m_iTextPosition = mode; }
  virtual plat::CWnd* SetParentWindow(plat::CWnd* parent);

  void SetResourceManager(TResourceManager* manager) { m_pResources = manager; }
  void SetTextManager(TTextManager* manager) { m_pTextManager = manager; }

  void ShowState(int state, BOOL force) override;
  void OnPositionRefresh() override;
  void OnSizeRefresh() override;
  BOOL HitTest(int x, int y) override;

  int GetState() const { return m_iState; }
  const RECT& GetHitRect() const { return m_stHitRect; }
  int GetTextWidth() const { return m_iTextWidth; }
  POINT GetTextOrigin() const;  // where the label is drawn in the current state
  TBackDrop* GetStateImage(int i) const {
    return i >= 0 && i < static_cast<int>(m_arStateImages.size()) ? m_arStateImages[static_cast<std::size_t>(i)].get()
                                                                   : nullptr;
  }

 private:
  void MeasureText();
  void LayoutText();
  void PlaceByPosition(int artWidth);
  void PlaceByAlign();
  void MakeStateImages(int width, int height);
  void CopyArtFrame(int frame, int image);
  TTextStyle* StyleOf(int state) const;

  std::wstring m_strLabel;
  std::vector<std::unique_ptr<TBackDrop>> m_arStateImages;
  TResourceAnimation* m_pArt = nullptr;
  TFrameImage m_stArtDib;
  TTextManager* m_pTextManager = nullptr;
  TResourceManager* m_pResources = nullptr;
  TTextStyle* m_pNormalStyle = nullptr;
  TTextStyle* m_pHighlightStyle = nullptr;
  RECT m_stTextRect{};
  RECT m_stArtRect{};
  RECT m_stHitRect{};
  int m_iAlignFlags = 0;
  int m_iTextPosition = 0;
  TBlitOptions m_stKeyBlit;
  BYTE m_abKey[8] = {};
  int m_iTextWidth = 0;
  int m_iTextHeight = 0;
  int m_iTextX = 0;
  int m_iTextY = 0;
  int m_iArtX = 0;
  int m_iArtY = 0;
  int m_iHasArt = 0;
  int m_iStateTotal = 0;
};
