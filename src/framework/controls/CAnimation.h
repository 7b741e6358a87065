// The animated picture control: a static child window showing one frame of an animation
// resource, playing frame ranges forwards or backwards on its own timer, drawing by blit,
// DrawDib or stretch blit, and cutting its window region from a frame by a key colour or from a
// point outline. A play that does not loop posts WM_APP + 25 (wParam the control) to the parent
// one timer period after its end frame was shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/base/TMemberCallback.h"
#include "framework/base/TTimer.h"
#include "platform/controls/StaticControl.h"
#include "platform/draw/CDC.h"
#include "platform/draw/CGdiObject.h"
#include "platform/draw/DrawDib.h"

class TResourceAnimation;
class TResourceManager;
struct AnimationFrame;

inline constexpr UINT WM_ANIMATION_ENDED = WM_APP + 25;

class CAnimation : public plat::CStatic {
  DECLARE_DYNCREATE(CAnimation)

 public:
  static constexpr int kDrawBlit = 0;
  static constexpr int kDrawDib = 1;
  static constexpr int kDrawStretch = 2;
  static constexpr WORD kArrowCursor = 163;
  static constexpr WORD kHandCursor = 165;

  CAnimation() : CAnimation(0, kDrawDib) {}
  CAnimation(int useTimer, int drawMode) : CAnimation(useTimer, 50, drawMode) {}
  CAnimation(int useTimer, int periodMs, int drawMode);
  ~CAnimation() override;

  // Creates the control in place of the parent's child with that id (or at rc).
  BOOL CreateInPlaceOf(plat::CWnd* parent, int itemId, const RECT* rc, int applyRegion, COLORREF key);

  // kind 1 asks for a backdrop (type 10), anything else an animation (type 1); 1 when loaded.
  int LoadAnimation(const std::wstring& name, int unused, int kind);
  int SetAnimation(const std::wstring& name, int unused, int kind);
  int GetCurrentFrame() const { return m_iCurrentFrame; }
  int GetLastFrame() const { return m_iLastFrame; }
  TResourceAnimation* GetAnimation() const { return m_pAnimation; }
  // The manager the control gets its resources from (the application's by default).
  void SetResourceManager(TResourceManager* manager) { m_pResources = manager; }

  void Play(int from, int to, int loop);
  void PlayTo(int to, int loop) { Play(m_iCurrentFrame, to, loop); }
  void PlayAll(int loop) { Play(0, m_iLastFrame, loop); }
  void StopPlaying();
  void Stop();
  void SetFrame(int frame);
  void GotoFrame(int frame);
  bool IsPlaying() const { return m_iPlaying != 0; }
  TTimer* GetFrameTimer() const { return m_pFrameTimer.get(); }

  void Draw(plat::CDC* dc);
  int DrawFrame(plat::CDC* dc, int frame, const RECT* dest, int* stretch);
  void BlitFrame(plat::CDC* dc, int frame, const RECT* dest);
  int DrawDibFrame(plat::CDC* dc, int frame, const RECT* dest, int* stretch);

  // The frame's rectangle without its key-coloured pixels (the caller owns it), or null.
  std::unique_ptr<plat::CRgn> BuildFrameRegion(int frame, COLORREF key, int sizeWindow);
  int BuildRegion(int frame, COLORREF key, int asWindowRegion);
  int SetFrameRegion(int frame, COLORREF key);
  static std::unique_ptr<plat::CRgn> PolygonRegion(const POINT* points, int count);

  void SetBackColor(COLORREF colour) { m_iBackColor = colour; }
  void SetStretchDib(int stretch) { m_iStretchDib = stretch; }
  void SetStretchRect(const RECT& rc) { m_stStretchRect = rc; }
  void SetVisibleOnCreate(int visible) { m_iVisible = visible; }
  const plat::CRgn* GetWindowRegion() const { return m_pWindowRegion.get(); }
  const plat::CRgn* GetHitRegion() const { return m_pHitRegion.get(); }

 protected:
  // Called every time a running play is stopped.
  virtual void OnPlayStopped() {}
  void OnPaint() override;
  void OnFrameTick(TTimer::TickInfo* info);

  AnimationFrame* FrameAt(int frame) const;
  plat::CBitmap* FrameBitmap(int frame) const;
  int Clamp(int frame) const;
  void DrawDibStep(HDC dc, int frame, const RECT& dest, int stretch);
  int FrameCount() const;

  TResourceAnimation* m_pAnimation = nullptr;
  std::vector<POINT> m_pPoints;  // polygon outline (filled by the shaped buttons)
  int m_iVisible = 1;
  int m_iStretchDib = 0;
  RECT m_stRegionBox{};
  std::unique_ptr<plat::CRgn> m_pWindowRegion;
  std::unique_ptr<plat::CRgn> m_pHitRegion;
  COLORREF m_iBackColor = 0xFFFFFF;
  plat::HDRAWDIB m_hDrawDib = nullptr;
  WORD m_iCursorId = kArrowCursor;
  int m_iPlaying = 0;
  int m_iLoop = 0;
  int m_iEndFrame = 0;
  int m_iCurrentFrame = 0;
  int m_iLastFrame = 0;
  int m_iStep = 1;
  int m_iStartFrame = 0;
  int m_iTargetFrame = 0;
  int m_iRealizePending = 0;
  TResourceManager* m_pResources = nullptr;
  std::unique_ptr<TTimer> m_pFrameTimer;
  int m_iDrawMode = kDrawDib;
  RECT m_stStretchRect{};
};
