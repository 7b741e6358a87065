// The size of an animation's first frame (0 x 0 without frames).
#pragma once

#include "framework/controls/CAnimation.h"
#include "resources/AnimationFrame.h"
#include "resources/TResourceAnimation.h"

inline SIZE FirstFrameSize(const CAnimation& animation) {
  TResourceAnimation* resource = animation.GetAnimation();
  std::vector<AnimationFrame>* frames = resource ? resource->GetFrames() : nullptr;
  if (!frames || frames->empty()) return SIZE{0, 0};
  return SIZE{frames->front().m_nWidth, frames->front().m_nHeight};
}
