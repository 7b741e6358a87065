// The layout record of one child window of a screen, panel or dialog: where the child was
// placed in the parent's design size, and the rules by which its rectangle follows the parent's
// client area when that changes size. Each axis of the size follows a size kind (1 to 10) and the
// position a position kind (1 to 4; 4 places the child against a preceding sibling by an attach
// mode). The parent keeps the records in its ToyList and applies them in list order.
#pragma once

#include "platform/window/CWnd.h"

class TCtrlLayout {
 public:
  explicit TCtrlLayout(plat::CWnd* parent) : m_pParent(parent) {}
  virtual ~TCtrlLayout() = default;

  void SetOffset(int x, int y);
  // Links the sibling a position of kind 4 is placed against, and counts the chain.
  void SetPrevious(TCtrlLayout* previous);
  // When set, the width is cut so that the right edge meets the reference's current right edge.
  void SetReference(TCtrlLayout* reference) { m_pReference = reference; }
  // The factors and margins from the design rectangle (its right and bottom are the design size)
  // and the child's rectangle in it.
  void SetDesignRect(const RECT& design, const RECT& source);
  // Binds the child; the factors are taken again against the parent's current client size.
  void Bind(plat::CWnd* child);
  // Changes the source extent of one axis (0 width, 1 height) against the current client size.
  void SetDesignExtent(int axis, int size);
  // The rectangle the rules give for a source rectangle, against the parent's current client area.
  void CalcRect(const RECT& source, RECT& result) const;
  // CalcRect from the given rectangle; the result becomes the current rectangle and is written back.
  void ComputeRect(RECT& rc);
  // Lays the child out: CalcRect from the source rectangle, move it there and repaint it.
  void Apply(plat::CWnd* child);

  void SetSourceRect(const RECT& rc) { m_rcSource = rc; }
  const RECT& GetSourceRect() const { return m_rcSource; }
  const RECT& GetCurrentRect() const { return m_rcCurrent; }
  void SetKinds(int sizeKind, int posKind) {
    m_iSizeKind = sizeKind;
    m_iPosKind = posKind;
  }
  void SetAttach(int attach) { m_iAttach = attach; }
  void SetMinSize(int width, int height) {
    m_iMinWidth = width;
    m_iMinHeight = height;
  }
  void SetMaxSize(int width, int height) {
    m_iMaxWidth = width;
    m_iMaxHeight = height;
  }
  int GetChainLength() const { return m_iChainLength; }
  HWND GetHwnd() const { return m_hWnd; }
  plat::CWnd* GetChild() const { return m_pChild; }
  plat::CWnd* GetParent() const { return m_pParent; }

 private:
  SIZE ParentSize() const;
  void TakeFactors(int width, int height, const RECT& source);

  HWND m_hWnd = nullptr;
  RECT m_rcSource;
  RECT m_rcCurrent;
  TCtrlLayout* m_pPrevious = nullptr;
  TCtrlLayout* m_pReference = nullptr;
  int m_iMaxWidth = 10000;
  int m_iMaxHeight = 10000;
  int m_iMinWidth = 2;
  int m_iMinHeight = 2;
  float m_fWidthScale = 0;
  float m_fHeightScale = 0;
  float m_fXScale = 0;
  float m_fYScale = 0;
  float m_fAspect = 0;
  int m_iSizeKind = 3;
  int m_iPosKind = 3;
  int m_iAttach = 0;
  int m_iOffsetX = 0;
  int m_iOffsetY = 0;
  int m_iChainLength = 0;
  int m_iRightMargin = 0;
  int m_iBottomMargin = 0;
  plat::CWnd* m_pParent = nullptr;
  plat::CWnd* m_pChild = nullptr;
};
