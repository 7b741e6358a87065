// A backdrop picture loaded by name: a drawing surface showing the first frame of a picture
// resource (kind 10, BackDrop, unless told otherwise), which it holds while it lives. A missing
// resource gives a surface without pixels, which draws nothing.
#pragma once

#include <memory>
#include <string>

#include "framework/drawing/TAnimationFrames.h"
#include "framework/drawing/TBackDrop.h"

namespace backdrop_detail {
// Holds the frames before the surface that reads them is constructed.
struct FramesHolder {
  FramesHolder(int type, const std::wstring& name) : m_pFrames(std::make_unique<TAnimationFrames>(type, name)) {}
  std::unique_ptr<TAnimationFrames> m_pFrames;
};
}  // namespace backdrop_detail

class TResourceBackDrop : private backdrop_detail::FramesHolder, public TBackDrop {
 public:
  static constexpr int kBackDropType = 10;

  explicit TResourceBackDrop(const std::wstring& name, int type = kBackDropType)
      : FramesHolder(type, name), TBackDrop(m_pFrames.get()) {}

  // The animation the picture was loaded from, or null when it is missing.
  TAnimationFrames* GetFrames() const { return m_pFrames->Exists() ? m_pFrames.get() : nullptr; }
  bool HasPixels() const { return m_pBits != nullptr; }
};
