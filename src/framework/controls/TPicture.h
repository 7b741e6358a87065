// A framework window showing one frame of an animation resource, drawn into its own surface and
// stretched to the client area. A missing animation shows "ANI_ERROR" instead. With a command id,
// a release over the picture posts WM_APP + 100 and every mouse move WM_APP + 106 to the parent
// (wParam the command). With keep-aspect the width follows the frame's aspect ratio.
#pragma once

#include <string>

#include "framework/drawing/TBlitOptions.h"
#include "framework/drawing/TFrameImage.h"
#include "framework/windows/TWnd.h"

class TResourceAnimation;
class TResourceManager;

inline constexpr UINT WM_PICTURE_CLICKED = WM_APP + 100;
inline constexpr UINT WM_PICTURE_MOUSE_MOVE = WM_APP + 106;

class TPicture : public TWnd {
 public:
  explicit TPicture(int copyBackground);
  ~TPicture() override;

  BOOL Create(COLORREF fill, int left, int top, int right, int bottom, plat::CWnd* owner, TWnd* paletteSource,
              int border, int keepAspect);
  BOOL CreateFromResource(const std::wstring& name, int left, int top, int right, int bottom, plat::CWnd* owner,
                          TWnd* paletteSource, int command, int border, int keepAspect);
  int SetResource(const std::wstring& name, int force);
  int LoadFrames(const std::wstring& name, int force);
  virtual void SetFrame(int index);
  void Render();
  // Copies the owner's background from the first shared back buffer under the picture, while
  // the main frame shows a canvas.
  void CopyOwnerBackground();
  void KeepAspect(int frameWidth, int frameHeight);
  plat::CPalette* GetPalette() override;

  void SetResourceManager(TResourceManager* manager) { m_pResources = manager; }
  void SetCommand(int command) { m_iCommand = command; }
  const std::wstring& GetResourceName() const { return m_strResource; }
  using plat::CWnd::Create;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC) override { return FALSE; }
  void OnLButtonUp(UINT flags, POINT pt) override;
  void OnMouseMove(UINT flags, POINT pt) override;

 private:
  void TakeFrame(int index);
  void ApplyAspect(int frameWidth, int frameHeight);
  void Notify(UINT msg, POINT pt);

  TResourceAnimation* m_pAnimation = nullptr;
  TBlitOptions m_stBlit;
  TFrameImage m_stFrameDib;
  RECT m_stFrameRect{};
  BYTE m_abKey[8] = {};
  std::wstring m_strResource;
  TWnd* m_pPaletteSource = nullptr;
  int m_iKeepAspect = 0;
  plat::CWnd* m_pOwner = nullptr;
  int m_iCommand = 0;
  int m_iCopyBackground = 0;
  const plat::PALETTEENTRY* m_pColorTable = nullptr;
  TResourceManager* m_pResources = nullptr;
};
