/*
 * Fetches an animation from the resource manager, checks that the wanted frame has a picture, and
 * reads a frame's key byte or table colours. Each failure after a successful fetch releases the
 * resource; on success the caller holds it and has to release it.
 */
#include "framework/controls/ControlArt.h"

#include "framework/base/Trace.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

TResourceAnimation* LoadControlArt(TResourceManager* resources, const std::wstring& name,
                                   const ControlArtTraces& traces, int frame, int bottomFirst) {
  TResource* resource = resources ? resources->GetResource(1, name, FALSE, 1) : nullptr;
  auto* art = dynamic_cast<TResourceAnimation*>(resource);
  if (!art) {
    if (resource) resources->ReleaseResource(resource);
    TraceError(traces.m_pszMissing);
    return nullptr;
  }
  if (!art->Load(bottomFirst, 1, 1)) {
    resources->ReleaseResource(art);
    TraceError(traces.m_pszNoFrames);
    return nullptr;
  }
  std::vector<AnimationFrame>* frames = art->GetFrames();
  if (!frames || frame < 0 || frame >= static_cast<int>(frames->size()) ||
      !(*frames)[static_cast<std::size_t>(frame)].Header()) {
    resources->ReleaseResource(art);
    TraceError(traces.m_pszNoData);
    return nullptr;
  }
  return art;
}

bool ControlArtKey(TResourceAnimation& art, const AnimationFrame& frame, BYTE& key) {
  const DWORD* words = art.GetHeader().m_adwWords;
  const plat::BITMAPINFOHEADER* header = frame.Header();
  const int x = static_cast<int>(words[6]);
  const int y = static_cast<int>(words[7]);
  if (!header || header->biBitCount != 8 || x < 0 || x >= frame.m_nWidth || y < 0 || y >= frame.m_nHeight) return false;
  // Rows are m_nRowBytes apart, not m_nWidth: with 100 bytes a row, x 3 and y 2 give byte 203.
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.m_nRowBytes) + static_cast<std::size_t>(x);
  if (at >= frame.m_bits.size()) return false;
  key = frame.m_bits[at];
  return true;
}

COLORREF FrameTableColour(const AnimationFrame& frame, int index) {
  // The table follows the 40-byte header with four bytes an entry: index 2 starts at 48 and needs
  // 52 bytes of m_info. Indexes above 255 wrap, so 258 also reads entry 2.
  const std::size_t at = sizeof(plat::BITMAPINFOHEADER) + 4 * static_cast<std::size_t>(index & 0xFF);
  if (index < 0 || frame.m_info.size() < at + 4) return 0x02000000u;
  const BYTE* entry = frame.m_info.data() + at;  // blue, green, red, reserved
  return 0x02000000u | RGB(entry[2], entry[1], entry[0]);
}
