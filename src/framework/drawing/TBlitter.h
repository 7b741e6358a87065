// The 8-bit blitters under the drawing surfaces: rectangles copied between
// surfaces and from animation frames, opaque or with a colour key, mirrored
// horizontally, vertically or both. Two kernel sets exist for the frame blits:
// plain byte/word loops and 8-byte ("MMX") loops that align the destination
// first; SelectBlitters chooses once at start-up. Both give identical pixels.
#pragma once

#include "framework/drawing/TBlitOptions.h"
#include "platform/core/WinTypes.h"

// The blit in progress: where the source and destination rows start and how to step.
class TBlitter {
 public:
  const BYTE* m_pSrc = nullptr;
  BYTE* m_pDst = nullptr;
  int m_iSrcStride = 0;   // added per row (negative for rows walking upwards)
  int m_iDstStride = 0;
  int m_iSrcStep = 1;     // +1 forwards, -1 backwards along a row
  int m_iWidth = 0;       // bytes per row
  int m_iHeight = 0;      // rows

  // Sets the walk up for a blit of source rectangle `src` to (x, y) with a mirror kind.
  void Setup(BYTE* dstBits, int dstStride, int dstDepth, int x, int y, const BYTE* srcBits, int srcStride,
             const RECT& src, int mirror);
};

// One blitter entry: destination surface bits and stride, its depth, the target
// position, the source bits and stride, the source rectangle and the options.
using TBlitFunc = BOOL (*)(BYTE* dstBits, int dstStride, int dstDepth, int x, int y, const BYTE* srcBits,
                           int srcStride, const RECT& src, const TBlitOptions& options);

struct TBlitterSet {
  TBlitFunc pfnSurfaceOpaque = nullptr;
  TBlitFunc pfnSurfaceMasked = nullptr;
  TBlitFunc pfnFrameOpaque = nullptr;
  TBlitFunc pfnFrameMasked = nullptr;
  bool bMMX = false;
};

// Chooses the blitters for a surface depth (only 8 does anything). `allowMMX` is
// the application's switch (the "TestForMMX" profile entry and the processor's
// feature bit); without it the plain frame kernels are used.
void SelectBlitters(int depth, int reserved, bool allowMMX = false);
const TBlitterSet& GetBlitters();
// The processor's MMX feature bit (CPUID 1, EDX bit 23).
bool ProcessorHasMMX();

// The process-wide blitter object, created at start-up and deleted at exit.
void CreateBlitter();
void DeleteBlitter();
TBlitter* GetBlitter();

// The identity colour-index table 0..255 of the 256-colour display mode.
void BuildIdentityTable();
const WORD* GetIdentityTable();

// Row kernels, exposed for the tests and the benchmark. Each copies h rows of w bytes.
namespace blit8 {
void Opaque(TBlitter& b);
void OpaqueMirrored(TBlitter& b);
void Masked(TBlitter& b, BYTE key);
void MaskedMirrored(TBlitter& b, BYTE key);
void OpaqueMMX(TBlitter& b);
void MaskedMMX(TBlitter& b, const BYTE* key8);
}  // namespace blit8
