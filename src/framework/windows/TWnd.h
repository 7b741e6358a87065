// The framework's base window: a CWnd with a drawing surface (TBackDrop), a palette pointer, the
// size it was created or set to, a backdrop row offset and its shown state. Every TWnd shares
// one window class, registered by the first TWnd created (with that window's class style), and
// is created with the title "BrambleWindow".
#pragma once

#include <memory>

#include "framework/drawing/TBackDrop.h"
#include "platform/draw/CGdiObject.h"
#include "platform/window/CWnd.h"

class TResourceManager;

class TWnd : public plat::CWnd {
  DECLARE_DYNAMIC(TWnd)

 public:
  TWnd() = default;
  ~TWnd() override;

  virtual void BuildPalette() {}
  virtual TBackDrop* GetSurface() { return m_pSurface.get(); }
  virtual plat::CPalette* GetPalette() { return m_pPalette; }
  virtual void SetPalette(plat::CPalette* palette) { m_pPalette = palette; }
  virtual void SetBackDropOffset(int offset) { m_iBackDropOffset = offset; }
  virtual int GetBackDropOffset() { return m_iBackDropOffset; }
  virtual int GetHeight() { return m_iHeight; }
  virtual int GetWidth() { return m_iWidth; }
  virtual void SetHeight(int height) { m_iHeight = height; }
  virtual void SetWidth(int width) { m_iWidth = width; }
  // Creates the window (child id 0; the control id is kept here only). The last argument is unused.
  virtual BOOL Create(DWORD exStyle, DWORD style, const RECT& rc, plat::CWnd* parent, int ctrlId, int reserved = 0);
  // A new surface of that size and depth (8 or 24) filled with the colour; FALSE when the surface
  // already had that size and nothing was forced.
  virtual BOOL AllocSurface(int width, int height, COLORREF fill, BOOL force, int depth);

  int GetCtrlId() const { return m_nCtrlId; }
  BOOL IsShown() const { return m_bShown; }
  // The resource manager cached by the first TWnd created, or null.
  static TResourceManager* CachedResourceManager();

 protected:
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;
  void OnShowWindow(BOOL show, UINT status) override;

  plat::CPalette* m_pPalette = nullptr;
  std::unique_ptr<TBackDrop> m_pSurface;
  UINT m_nClassStyle = CS_DBLCLKS;
  int m_iBackDropOffset = 0;
  int m_iHeight = 0;
  int m_iWidth = 0;
  BOOL m_bShown = FALSE;
  int m_nCtrlId = 0;
};
