// The picture window of listen and click: four pictures in a two-by-two grid, the one under the
// mouse framed in green; a click (the button's release) on a picture reveals the answer (the right
// picture framed light green, the other three red) and posts kChosen (1 right, 0 wrong) to the
// parent. Clicks after the reveal and keys do nothing; pictures are drawn only when all four are
// there.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/draw/DrawDib.h"
#include "platform/window/CWnd.h"

class TResourceAnimation;

class CListenClick : public plat::CWnd {
  DECLARE_DYNCREATE(CListenClick)

 public:
  static constexpr UINT kChosen = WM_APP + 40;
  static constexpr COLORREF kHoverColor = RGB(0, 255, 0);
  static constexpr COLORREF kCorrectColor = RGB(128, 255, 128);
  static constexpr COLORREF kWrongColor = RGB(255, 0, 0);
  static constexpr int kFrameWidth = 2;

  CListenClick();
  ~CListenClick() override;

  BOOL Create(plat::CWnd* parent, int left, int top, int right, int bottom, int id);
  // Adds the picture resource of that name (a missing one: the art message box, not added).
  void AddPicture(const std::wstring& name);
  void ClearPictures();
  void SetCorrect(int slot);
  void Resize(int left, int top, int right, int bottom);
  void SetBackColor(COLORREF colour) { m_crBack = colour; }

  int GetPictureCount() const { return static_cast<int>(m_arrPictures.size()); }
  int GetCorrect() const { return m_iCorrect; }
  int GetHover() const { return m_iHover; }
  bool IsRevealed() const { return m_bRevealed; }
  const RECT& GetSlot(int slot) const { return m_arrSlots[static_cast<std::size_t>(slot)]; }
  // The slot rectangles of a window of that size: a = (w - 17) / 2 by b = (h - 17) / 2 at
  // (2, 2), (a + 15, 2), (2, b + 15) and (a + 15, b + 15).
  static std::array<RECT, 4> SlotRects(int width, int height);

  BOOL PreTranslateMessage(plat::MSG* msg) override;

 protected:
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnLButtonUp(UINT flags, POINT pt) override;
  void OnPaint() override;

 private:
  int SlotAt(POINT pt) const;
  void DrawFrame(HDC dc, int slot, COLORREF colour) const;
  void DrawFrames(HDC dc) const;
  void Reveal(HDC dc);

  std::vector<TResourceAnimation*> m_arrPictures;
  plat::HDRAWDIB m_hDrawDib = nullptr;
  int m_iCorrect = 0;
  COLORREF m_crBack = RGB(255, 255, 255);
  int m_iHover = -1;
  std::array<RECT, 4> m_arrSlots{};
  bool m_bCaptured = false;
  bool m_bRevealed = false;
  int m_iControlId = 0;
};
