// Options of one blit between drawing surfaces: colour key, clipping, depth, mirroring, mode.
#pragma once

#include "platform/core/WinTypes.h"

struct TBlitOptions {
  enum Mirror { kMirrorNone = 0, kMirrorHorizontal = 1, kMirrorVertical = 2, kMirrorBoth = 3 };
  enum Mode { kModeOpaque = 0, kModeMasked = 1 };

  // Clipping on, depth 8, no mirroring, masked by the key colour, no key yet.
  TBlitOptions() = default;

  const BYTE* m_pKey = nullptr;  // 8 bytes, the key colour index repeated (masked 8-bit blits)
  int m_iClip = 1;               // 1: clip to the destination's clip rectangle
  int m_iReserved1 = 0;
  int m_iDepth = 8;              // depth hint in bits per pixel
  int m_iMirror = kMirrorNone;
  int m_iMode = kModeMasked;
  int m_iReserved2 = 0;
};
