// The base of the bars the main frame stacks above the screen: a child window as wide as the
// main window may become, whose background is the first frame of an animation tiled across it
// or the part of another surface that lies under it. Its 8-bit surfaces show through the art's
// own colour table. The bar draws nothing over its background;
// derived bars draw in PaintContent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/drawing/TFrameImage.h"
#include "framework/windows/TWnd.h"

class TResourceAnimation;
class TResourceManager;

class TToolBar : public TWnd {
 public:
  TToolBar();
  ~TToolBar() override;

  // Creates the child window and loads the animation ("DEFAULT": "ANI_COMPONENTS_MENUBUTTON").
  virtual BOOL CreateBar(plat::CWnd* parent, const std::wstring& animation);
  // Loads the bar's animation; 1 on success, 0 (traced) on failure.
  int Create(const std::wstring& animation);
  // Sizes the bar at the main frame's maximum track width and makes new surfaces.
  void SetHeight(int height) override;
  BOOL AllocBarSurfaces(int width, int height, COLORREF fill, BOOL force);
  void CreateSurfaces(int count, int width, int height);
  // Tiles a frame of the bar animation over a surface; an index outside the array throws.
  void MakeFrameSurface(int frame, int index);
  void FreeSurfaces();
  // Takes the part of the source under the bar as the window surface's picture.
  virtual void SetBackground(TBackDrop* source);
  virtual void PaintContent(plat::CDC* dc, const RECT& rc);

  void SetResourceManager(TResourceManager* manager) { m_pResources = manager; }
  TResourceManager* GetResources() const { return m_pResources; }
  TBackDrop* GetBarSurface(int index) const;
  // Gives an 8-bit surface of the bar the colour table of the bar's art, so that it shows the
  // art's colours whether or not a screen has set the shared table yet.
  void ShareArtColours(TBackDrop* surface) const;
  int GetSurfaceCount() const { return static_cast<int>(m_arrSurfaces.size()); }
  const RECT& GetBarRect() const { return m_rcBar; }

  int m_iDepth = 8;
  COLORREF m_crFill = 0x02000000;

 protected:
  int OnCreate(plat::CREATESTRUCTW* cs) override;
  void OnDestroy() override;
  void OnPaint() override;

  RECT m_rcBar{};
  TBackDrop* m_pBackgroundSource = nullptr;
  TResourceAnimation* m_pAnimation = nullptr;
  TFrameImage m_stFirstFrame;
  RECT m_rcFrame{};
  std::vector<std::unique_ptr<TBackDrop>> m_arrSurfaces;
  TResourceManager* m_pResources = nullptr;
  std::vector<plat::PALETTEENTRY> m_arrArtColours;  // 256 entries once art is loaded

 private:
  void ReleaseAnimation();
};
