/*
 * Adapts a cached animation resource to the frame-source calls that surfaces make. The constructor
 * obtains the resource from the manager, LoadFrames brings in the frames when they are absent, and
 * the getters then read straight from the resource's memory. With no resource behind it the object
 * still answers: counts and sizes are 0 and pointers are null.
 */
#include "framework/drawing/TAnimationFrames.h"

#include "framework/base/WinApp.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

TAnimationFrames::TAnimationFrames(int type, const std::wstring& name) {
  TResourceManager* manager = GetResourceManager();
  if (!manager || name.empty()) return;
  TResource* resource = manager->GetResource(type, name, FALSE, 1);
  m_pAnimation = dynamic_cast<TResourceAnimation*>(resource);
  // A resource of another class fails the cast and goes back at once, because the destructor
  // releases only what m_pAnimation holds.
  if (!m_pAnimation && resource) manager->ReleaseResource(resource);
}

TAnimationFrames::~TAnimationFrames() {
  if (!m_pAnimation) return;
  if (TResourceManager* manager = GetResourceManager()) manager->ReleaseResource(m_pAnimation);
}

int TAnimationFrames::GetErrorCode() const { return m_pAnimation ? m_pAnimation->m_nError : 1; }

bool TAnimationFrames::LoadFrames() {
  if (!m_pAnimation) return false;
  if (!m_pAnimation->IsLoaded()) m_pAnimation->Load(1, 1, 1);
  return m_pAnimation->IsLoaded() && GetFrameCount() > 0;
}

int TAnimationFrames::GetFrameCount() const {
  if (!m_pAnimation || !m_pAnimation->GetFrames()) return 0;
  int count = 0;
  // Counting stops at the first frame without bits or header: for good, good, empty, good the
  // count is 2, and the last frame stays out of reach.
  for (const AnimationFrame& frame : *m_pAnimation->GetFrames()) {
    if (frame.m_bits.empty() || !frame.Header()) break;
    ++count;
  }
  return count;
}

int TAnimationFrames::GetWidestRow() const {
  return m_pAnimation ? static_cast<int>(m_pAnimation->GetHeader().m_adwWords[AnimationHeader::kWidestRow]) : 0;
}

int TAnimationFrames::GetTallestFrame() const {
  return m_pAnimation ? static_cast<int>(m_pAnimation->GetHeader().m_adwWords[AnimationHeader::kTallest]) : 0;
}

int TAnimationFrames::GetBitsPerPixel() const {
  return m_pAnimation ? static_cast<int>(m_pAnimation->GetHeader().m_adwWords[AnimationHeader::kBitsPerPixel]) : 0;
}

// The pointer leads into the resource's own vector, so it must not outlive the resource.
BYTE* TAnimationFrames::GetFrameBits(int frame) {
  if (frame < 0 || frame >= GetFrameCount()) return nullptr;
  return (*m_pAnimation->GetFrames())[static_cast<std::size_t>(frame)].m_bits.data();
}

plat::BITMAPINFO* TAnimationFrames::GetFrameHeader(int frame) {
  if (frame < 0 || frame >= GetFrameCount()) return nullptr;
  return reinterpret_cast<plat::BITMAPINFO*>((*m_pAnimation->GetFrames())[static_cast<std::size_t>(frame)].m_info.data());
}

const plat::PALETTEENTRY* TAnimationFrames::GetColors() const {
  // The resource keeps 256 entries of red, green, blue and 0: the layout of PALETTEENTRY.
  if (!m_pAnimation || !m_pAnimation->GetColours()) return nullptr;
  return reinterpret_cast<const plat::PALETTEENTRY*>(m_pAnimation->GetColours());
}
