// An animation resource (kinds 1, 10 and 11) seen as the frame source that drawing surfaces
// read: it gets the resource by name and type from the application's resource manager, loads
// its frames on demand and gives the resource back when it goes.
#pragma once

#include <string>

#include "framework/drawing/TFrameSource.h"

class TResourceAnimation;

class TAnimationFrames : public TFrameSource {
 public:
  // The resource of that type and name (shared through the cache); none when it is missing.
  TAnimationFrames(int type, const std::wstring& name);
  ~TAnimationFrames() override;
  TAnimationFrames(const TAnimationFrames&) = delete;
  TAnimationFrames& operator=(const TAnimationFrames&) = delete;

  bool Exists() const { return m_pAnimation != nullptr; }
  TResourceAnimation* GetAnimation() const { return m_pAnimation; }

  int GetErrorCode() const override;
  bool LoadFrames() override;
  int GetFrameCount() const override;
  int GetWidestRow() const override;
  int GetTallestFrame() const override;
  int GetBitsPerPixel() const override;
  BYTE* GetFrameBits(int frame) override;
  plat::BITMAPINFO* GetFrameHeader(int frame) override;
  const plat::PALETTEENTRY* GetColors() const override;

 private:
  TResourceAnimation* m_pAnimation = nullptr;
};
