// A child window that groups controls on a screen or in a dialog. It draws from its own
// surface, filled from the first frame of an animation resource, from a solid colour, or from
// the part of its parent's surface under it (or of the picture its animated parent shows), with a border of up to four sides on top; it keeps
// its children's layout records in a ToyList, re-applied whenever it is resized, and passes a
// chosen set of messages on to its parent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/windows/FocusItemList.h"
#include "framework/drawing/TBlitOptions.h"
#include "framework/windows/TWnd.h"
#include "framework/controls/ToyList.h"

class TPanel : public TWnd {
  DECLARE_DYNCREATE(TPanel)

 public:
  struct BorderSide {
    int m_iInset = 0;
    int m_iWidth = 0;
    int m_iSpacing = 0;
    COLORREF m_crColor = 0;
  };
  enum Side { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

  TPanel();
  ~TPanel() override;

  BOOL Create(DWORD exStyle, DWORD style, const RECT& rc, plat::CWnd* parent, int ctrlId, int reserved = 0) override;
  // The panel sized to the first frame of the animation and showing it; rc gets that size.
  virtual BOOL CreateFromResource(DWORD exStyle, DWORD style, RECT& rc, plat::CWnd* parent, int ctrlId, int reserved,
                                  const std::wstring& resourceName);
  virtual void SetBackColor(COLORREF color);
  virtual COLORREF GetBackColor() { return m_crBack; }
  virtual void PaintBorder();
  virtual void ReloadResource();
  virtual BOOL CreateSurface(int width, int height, BOOL force);
  virtual ToyList* GetChildList() { return m_pToyList.get(); }

  void SetBorder(int width, COLORREF color);
  BorderSide& GetBorderSide(Side side) { return m_stBorder[side]; }
  // Shows or hides the panel, then every child in its ToyList.
  BOOL ShowWindow(int cmd);
  ToyList::Node* AddChild(plat::CWnd* child, std::unique_ptr<TCtrlLayout> layout,
                          std::unique_ptr<TFocusItem> item = nullptr);
  // A layout of those kinds for the child where it is; with rings, a focus item over it too.
  ToyList::Node* AddChildWithLayout(plat::CWnd* child, int posKind, int sizeKind, int ringCount = 0,
                                    COLORREF ringColor = 0);
  const FocusItemList& GetItemList() const { return m_pItemList; }
  // The child fills the client area inside the border.
  void FitChild(plat::CWnd* child);
  BOOL RemoveChild(plat::CWnd* child);
  void AddForwardedMessage(UINT message);
  BOOL IsForwarded(UINT message) const;
  const RECT& GetDesignRect() const { return m_rcDesign; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

  BorderSide m_stBorder[4];
  std::unique_ptr<ToyList> m_pToyList = std::make_unique<ToyList>();
  FocusItemList m_pItemList;
  RECT m_rcDesign{};
  TBlitOptions m_stBlit;
  std::vector<UINT> m_arrForward;
  BOOL m_bSolidBack = FALSE;
  BOOL m_bFromResource = FALSE;
  COLORREF m_crBack = 0;
  std::wstring m_strResource;

 private:
  // Draws the first frame of the animation into the surface; its size, or 0 x 0 when missing.
  SIZE DrawResource(const std::wstring& name);
  // With an animated control as parent (a panel of a record control), the part of the frame it
  // shows under the panel; false for any other parent or when it shows nothing.
  bool CopyAnimatedParent();
};

// A panel with a runtime class of its own.
class TSingleWndPanel : public TPanel {
  DECLARE_DYNCREATE(TSingleWndPanel)
};
