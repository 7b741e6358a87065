// A child window that shows one picture (TOlePicture) stretched over its client area; the MP3
// screen's picture of the chosen recording. It paints nothing of its own without a picture.
#pragma once

#include "framework/controls/TOlePicture.h"
#include "platform/window/CWnd.h"

class CPictureWnd : public plat::CWnd {
 public:
  explicit CPictureWnd(const TOlePicture& picture) : m_picture(picture) {}
  BOOL Create(const RECT& rc, plat::CWnd* parent, UINT id);
  // Whether the picture is drawn (a picture failed to load is not).
  void SetShown(bool shown) { m_bHasPicture = shown; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC) override { return TRUE; }

 private:
  const TOlePicture& m_picture;
  bool m_bHasPicture = false;
};
