/*
 * Copies 8-bit pixels between buffers, opaque or keyed, through a table of function pointers that
 * SelectBlitters fills. Each entry stores the blit's pointers, strides and size in the one shared
 * TBlitter with Setup and then runs a kernel from blit8 on it. Because that object is shared, a
 * blit must finish before the next one starts, and blits on several threads would overwrite each
 * other's state. No kernel clips, so rectangles must already lie inside both buffers.
 */
#include "framework/drawing/TBlitter.h"

#include <cpuid.h>
#include <emmintrin.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "framework/base/Trace.h"

namespace {

TBlitterSet g_blitters;
std::unique_ptr<TBlitter> g_pBlitter;
std::array<WORD, 256> g_identity{};

// Without a key pointer the key is index 0, here and in Key8Of, so a masked blit skips index 0.
BYTE KeyOf(const TBlitOptions& o) { return o.m_pKey ? o.m_pKey[0] : 0; }

const BYTE* Key8Of(const TBlitOptions& o) {
  static const BYTE zero[8] = {};
  return o.m_pKey ? o.m_pKey : zero;
}

BOOL SurfaceOpaque(BYTE* dst, int dstStride, int depth, int x, int y, const BYTE* src, int srcStride, const RECT& r,
                   const TBlitOptions&) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  // Only negative sizes are refused; with a width or height of 0 the kernel's loops simply do not
  // run.
  if (w < 0 || h < 0) {
    TraceError(L"BlitRegular8AsmSS - Bad Rect!!");
    TraceError(L"Width:%d Height:%d", w, h);
    return FALSE;
  }
  TBlitter& b = *GetBlitter();
  b.Setup(dst, dstStride, depth, x, y, src, srcStride, r, 0);
  blit8::Opaque(b);
  return TRUE;
}

BOOL SurfaceMasked(BYTE* dst, int dstStride, int depth, int x, int y, const BYTE* src, int srcStride, const RECT& r,
                   const TBlitOptions& o) {
  TBlitter& b = *GetBlitter();
  b.Setup(dst, dstStride, depth, x, y, src, srcStride, r, 0);
  blit8::Masked(b, KeyOf(o));
  return TRUE;
}

template <bool kMMX>
BOOL FrameOpaque(BYTE* dst, int dstStride, int depth, int x, int y, const BYTE* src, int srcStride, const RECT& r,
                 const TBlitOptions& o) {
  TBlitter& b = *GetBlitter();
  b.Setup(dst, dstStride, depth, x, y, src, srcStride, r, o.m_iMirror);
  // Only the horizontal mirror needs kernels of its own. Setup expresses the vertical one as a
  // negative source stride, which the forward kernels follow unchanged.
  if (o.m_iMirror & 1) blit8::OpaqueMirrored(b);
  else if (kMMX) blit8::OpaqueMMX(b);
  else blit8::Opaque(b);
  return TRUE;
}

template <bool kMMX>
BOOL FrameMasked(BYTE* dst, int dstStride, int depth, int x, int y, const BYTE* src, int srcStride, const RECT& r,
                 const TBlitOptions& o) {
  TBlitter& b = *GetBlitter();
  b.Setup(dst, dstStride, depth, x, y, src, srcStride, r, o.m_iMirror);
  if (o.m_iMirror & 1) blit8::MaskedMirrored(b, KeyOf(o));
  else if (kMMX) blit8::MaskedMMX(b, Key8Of(o));
  else blit8::Masked(b, KeyOf(o));
  return TRUE;
}

// Split of an 8-byte kernel's row: single bytes up to the destination's 8-byte
// boundary (measured on the first row and used for every row), blocks, the rest.
struct Split {
  int lead, blocks, tail;
};

Split SplitFor(const TBlitter& b) {
  // Bytes needed to reach the next multiple of 8: an address ending in 5 gives a lead of 3, and a
  // width of 20 then splits into 3 single bytes, 2 blocks and 1 byte of tail.
  const int lead = static_cast<int>((8 - (reinterpret_cast<std::uintptr_t>(b.m_pDst) & 7)) & 7);
  const int a = lead > b.m_iWidth ? b.m_iWidth : lead;
  return Split{a, (b.m_iWidth - a) / 8, (b.m_iWidth - a) % 8};
}

}  // namespace

void TBlitter::Setup(BYTE* dstBits, int dstStride, int dstDepth, int x, int y, const BYTE* srcBits, int srcStride,
                     const RECT& src, int mirror) {
  m_pDst = dstBits + static_cast<std::ptrdiff_t>(y) * dstStride + static_cast<std::ptrdiff_t>(x) * (dstDepth / 8);
  m_iDstStride = dstStride;
  m_iWidth = src.right - src.left;
  m_iHeight = src.bottom - src.top;
  const bool backwards = (mirror & 1) != 0, upwards = (mirror & 2) != 0;
  // A vertical mirror starts on the last source row and walks back by a negative stride; a
  // horizontal one starts on the last column. Rows 2 to 6 upwards begin at row 5. Columns are
  // counted in bytes, so the source must have 8 bits per pixel.
  const std::ptrdiff_t row = upwards ? src.bottom - 1 : src.top;
  const std::ptrdiff_t col = backwards ? src.right - 1 : src.left;
  m_pSrc = srcBits + row * srcStride + col;
  m_iSrcStride = upwards ? -srcStride : srcStride;
  m_iSrcStep = backwards ? -1 : 1;
}

namespace blit8 {

void Opaque(TBlitter& b) {
  // The odd bytes go first and the rest in fours: a width of 11 copies 3 single bytes and then 2
  // words. The memcpy allows addresses that are not aligned to 4.
  const int singles = b.m_iWidth % 4, words = b.m_iWidth / 4;
  const BYTE* s = b.m_pSrc;
  BYTE* d = b.m_pDst;
  for (int r = 0; r < b.m_iHeight; ++r, s += b.m_iSrcStride, d += b.m_iDstStride) {
    const BYTE* sp = s;
    BYTE* dp = d;
    for (int i = 0; i < singles; ++i) *dp++ = *sp++;
    for (int i = 0; i < words; ++i, sp += 4, dp += 4) std::memcpy(dp, sp, 4);
  }
}

void OpaqueMirrored(TBlitter& b) {
  const BYTE* s = b.m_pSrc;
  BYTE* d = b.m_pDst;
  // m_pSrc already points at the rightmost pixel, so the source is read leftwards while the
  // destination fills from the left.
  for (int r = 0; r < b.m_iHeight; ++r, s += b.m_iSrcStride, d += b.m_iDstStride)
    for (int i = 0; i < b.m_iWidth; ++i) d[i] = *(s - i);
}

void Masked(TBlitter& b, BYTE key) {
  const BYTE* s = b.m_pSrc;
  BYTE* d = b.m_pDst;
  for (int r = 0; r < b.m_iHeight; ++r, s += b.m_iSrcStride, d += b.m_iDstStride)
    for (int i = 0; i < b.m_iWidth; ++i)
      if (s[i] != key) d[i] = s[i];
}

void MaskedMirrored(TBlitter& b, BYTE key) {
  const BYTE* s = b.m_pSrc;
  BYTE* d = b.m_pDst;
  for (int r = 0; r < b.m_iHeight; ++r, s += b.m_iSrcStride, d += b.m_iDstStride)
    for (int i = 0; i < b.m_iWidth; ++i)
      if (*(s - i) != key) d[i] = *(s - i);
}

void OpaqueMMX(TBlitter& b) {
  // Rows shorter than one block skip the split and go byte by byte.
  if (b.m_iWidth < 8) {
    for (int r = 0; r < b.m_iHeight; ++r)
      for (int i = 0; i < b.m_iWidth; ++i) b.m_pDst[r * b.m_iDstStride + i] = b.m_pSrc[r * b.m_iSrcStride + i];
    return;
  }
  const Split sp = SplitFor(b);
  const BYTE* s = b.m_pSrc;
  BYTE* d = b.m_pDst;
  for (int r = 0; r < b.m_iHeight; ++r, s += b.m_iSrcStride, d += b.m_iDstStride) {
    const BYTE* sp8 = s;
    BYTE* dp = d;
    for (int i = 0; i < sp.lead; ++i) *dp++ = *sp8++;
    // The aligned 8-byte blocks move as one run (the library copies it widest first).
    std::memcpy(dp, sp8, static_cast<std::size_t>(sp.blocks) * 8);
    sp8 += sp.blocks * 8;
    dp += sp.blocks * 8;
    for (int i = 0; i < sp.tail; ++i) *dp++ = *sp8++;
  }
}

void MaskedMMX(TBlitter& b, const BYTE* key8) {
  // The single-byte steps compare with the first byte only and the blocks with all eight, so key8
  // must repeat one value; otherwise the result would depend on a pixel's position.
  const BYTE key = key8[0];
  if (b.m_iWidth < 8) {
    Masked(b, key);
    return;
  }
  const Split sp = SplitFor(b);
  // The 8-byte key is doubled to fill 16 bytes for the wide steps; the last 8-byte step uses the
  // single pattern.
  const __m128i pattern = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(key8));
  const __m128i wide = _mm_unpacklo_epi64(pattern, pattern);
  const BYTE* s = b.m_pSrc;
  BYTE* d = b.m_pDst;
  for (int r = 0; r < b.m_iHeight; ++r, s += b.m_iSrcStride, d += b.m_iDstStride) {
    const BYTE* sp8 = s;
    BYTE* dp = d;
    for (int i = 0; i < sp.lead; ++i, ++sp8, ++dp)
      if (*sp8 != key) *dp = *sp8;
    // Seven blocks, for example, take one step of 32 bytes, one of 16 and one of 8.
    int blocks = sp.blocks;
    // Four, then two 8-byte blocks per step while they last; the byte-compare mask keeps the key's places.
    for (; blocks >= 4; blocks -= 4, sp8 += 32, dp += 32) {
      const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp8));
      const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp8 + 16));
      const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp));
      const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp + 16));
      // The compare gives 0xFF where the source equals the key. There the AND keeps the
      // destination byte, elsewhere the ANDNOT takes the source byte, and the OR joins both
      // without a branch per pixel.
      const __m128i k0 = _mm_cmpeq_epi8(s0, wide), k1 = _mm_cmpeq_epi8(s1, wide);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dp), _mm_or_si128(_mm_and_si128(k0, d0), _mm_andnot_si128(k0, s0)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dp + 16), _mm_or_si128(_mm_and_si128(k1, d1), _mm_andnot_si128(k1, s1)));
    }
    for (; blocks >= 2; blocks -= 2, sp8 += 16, dp += 16) {
      const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp8));
      const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp));
      const __m128i keep = _mm_cmpeq_epi8(src, wide);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dp), _mm_or_si128(_mm_and_si128(keep, dst), _mm_andnot_si128(keep, src)));
    }
    for (int i = 0; i < blocks; ++i, sp8 += 8, dp += 8) {
      // Loads and stores only 8 bytes, so the step does not touch bytes beyond the last block.
      const __m128i src = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sp8));
      const __m128i dst = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dp));
      const __m128i keep = _mm_cmpeq_epi8(src, pattern);  // 0xFF where the key shows through
      const __m128i out = _mm_or_si128(_mm_and_si128(keep, dst), _mm_andnot_si128(keep, src));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dp), out);
    }
    for (int i = 0; i < sp.tail; ++i, ++sp8, ++dp)
      if (*sp8 != key) *dp = *sp8;
  }
}

}  // namespace blit8

bool ProcessorHasMMX() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  // Bit 23 of EDX in CPUID leaf 1 reports MMX.
  return (edx & (1u << 23)) != 0;
}

void SelectBlitters(int depth, int, bool allowMMX) {
  // Other depths leave the table as it is, so an earlier 8-bit choice stays in force.
  if (depth != 8) return;
  Trace(L"Assigning 8bit ASM Blitters");
  g_blitters.pfnSurfaceOpaque = SurfaceOpaque;
  g_blitters.pfnSurfaceMasked = SurfaceMasked;
  g_blitters.bMMX = allowMMX && ProcessorHasMMX();
  if (g_blitters.bMMX) {
    Trace(L"MMX Detected");
    g_blitters.pfnFrameOpaque = FrameOpaque<true>;
    g_blitters.pfnFrameMasked = FrameMasked<true>;
  } else {
    Trace(L"MMX Not Detected");
    g_blitters.pfnFrameOpaque = FrameOpaque<false>;
    g_blitters.pfnFrameMasked = FrameMasked<false>;
  }
}

const TBlitterSet& GetBlitters() {
  // A null first entry means that nothing has been selected yet. The fallback takes the plain
  // kernels; a later SelectBlitters call can still replace them.
  if (!g_blitters.pfnSurfaceOpaque) SelectBlitters(8, 0, false);
  return g_blitters;
}

void CreateBlitter() {
  if (!g_pBlitter) g_pBlitter = std::make_unique<TBlitter>();
}

// Pointers from GetBlitter are invalid after this; the next GetBlitter call makes a new object.
void DeleteBlitter() { g_pBlitter.reset(); }

TBlitter* GetBlitter() {
  CreateBlitter();
  return g_pBlitter.get();
}

// Has to run before the first palette-mode surface is created, because TBackDrop::Create copies
// these 512 bytes into the header and does not look at them again.
void BuildIdentityTable() {
  for (int i = 0; i < 256; ++i) g_identity[static_cast<std::size_t>(i)] = static_cast<WORD>(i);
}

const WORD* GetIdentityTable() { return g_identity.data(); }
