// The 8-bit blits and conversions against memcpy of the same bytes in the same run: each
// reference reads the source bytes its blit reads and writes the destination bytes it writes, in
// the same buffers, warm as the blit's are after its first pass.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <vector>

#include "framework/drawing/TBlitter.h"
#include "framework/drawing/TPixelConverter.h"
#include "platform/draw/Gdi.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Pictures {
  std::vector<BYTE> src8 = std::vector<BYTE>(kWidth * kHeight);
  std::vector<BYTE> dst8 = std::vector<BYTE>(kWidth * kHeight);
  std::vector<BYTE> src32 = std::vector<BYTE>(kWidth * kHeight * 4);
  Pictures() {
    std::mt19937 rng(3);
    for (BYTE& b : src8) b = static_cast<BYTE>(rng() % 8 == 0 ? 0 : rng());  // one pixel in 8 is the key
    for (BYTE& b : src32) b = static_cast<BYTE>(rng());
  }
};

Pictures& Data() {
  static Pictures p;
  return p;
}

// The library's memcpy, called as the blitters call it: the compiler cannot put its own inline
// copy (rep movsq, slower on rows of this size) in its place.
void* (*volatile g_copy)(void*, const void*, std::size_t) = std::memcpy;

// memcpy of the bytes the blit under test reads and writes, between the same two buffers,
// warmed by one copy before timing: as one block, or row by row as the blitters go.
void Reference(benchmark::State& state, const BYTE* src, BYTE* dst, std::size_t bytesPerRow, bool rows) {
  const std::size_t total = bytesPerRow * kHeight;
  g_copy(dst, src, total);
  for (auto _ : state) {
    if (rows) {
      for (std::size_t y = 0; y < kHeight; ++y) g_copy(dst + y * bytesPerRow, src + y * bytesPerRow, bytesPerRow);
    } else {
      g_copy(dst, src, total);
    }
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
}

void Reference8(benchmark::State& s, bool rows) { Reference(s, Data().src8.data(), Data().dst8.data(), kWidth, rows); }

void FrameBlit(benchmark::State& state, bool masked, bool mmx) {
  Pictures& p = Data();
  SelectBlitters(8, 0, mmx);
  const BYTE key8[8] = {};
  TBlitOptions o;
  o.m_pKey = key8;
  const TBlitterSet& set = GetBlitters();
  const TBlitFunc blit = masked ? set.pfnFrameMasked : set.pfnFrameOpaque;
  for (auto _ : state) {
    blit(p.dst8.data(), kWidth, 8, 0, 0, p.src8.data(), kWidth, RECT{0, 0, kWidth, kHeight}, o);
    benchmark::DoNotOptimize(p.dst8.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

void Copy8Ours(benchmark::State& s) { FrameBlit(s, false, true); }
void Copy8Plain(benchmark::State& s) { FrameBlit(s, false, false); }
void Copy8Reference(benchmark::State& s) { Reference8(s, false); }
void Copy8ReferenceRows(benchmark::State& s) { Reference8(s, true); }
void KeyedCopy8Ours(benchmark::State& s) { FrameBlit(s, true, true); }
void KeyedCopy8Plain(benchmark::State& s) { FrameBlit(s, true, false); }
void KeyedCopy8Reference(benchmark::State& s) { Reference8(s, false); }
void KeyedCopy8ReferenceRows(benchmark::State& s) { Reference8(s, true); }

void Convert32To8Ours(benchmark::State& state) {
  Pictures& p = Data();
  static TPixelConverter* converter = [] {
    auto* c = new TPixelConverter;
    std::vector<plat::PALETTEENTRY> palette(256);
    for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(i)] = plat::PALETTEENTRY{BYTE(i & 0xE0), BYTE((i << 3) & 0xE0), BYTE((i << 6) & 0xC0), 0};
    c->SetPalette(palette.data());
    c->BuildInverseTable();
    return c;
  }();
  for (auto _ : state) {
    converter->Convert32To8(RECT{0, 0, kWidth, kHeight}, POINT{0, 0}, p.dst8.data(), p.src32.data(), kWidth, kWidth * 4);
    benchmark::DoNotOptimize(p.dst8.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 4);
}
// The conversion reads 4 bytes a pixel and writes 1: each 8-bit row is copied from the four
// quarters of its 32-bit row in turn, so every source byte is read once and the destination row
// (in the first-level cache after its first copy) goes out once.
void Convert32To8Reference(benchmark::State& state) {
  Pictures& p = Data();
  for (auto _ : state) {
    for (std::size_t y = 0; y < kHeight; ++y) {
      const BYTE* row = p.src32.data() + y * kWidth * 4;
      for (std::size_t quarter = 0; quarter < 4; ++quarter) g_copy(p.dst8.data() + y * kWidth, row + quarter * kWidth, kWidth);
    }
    benchmark::DoNotOptimize(p.dst8.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 4);
}

// A half-size 8-bit picture and a full-size one, each selected into a memory DC.
struct StretchPictures {
  StretchPictures() {
    std::vector<BYTE> block(40 + 1024, 0);
    auto* info = reinterpret_cast<plat::BITMAPINFO*>(block.data());
    info->bmiHeader = plat::BITMAPINFOHEADER{};
    info->bmiHeader.biWidth = kWidth / 2;
    info->bmiHeader.biHeight = kHeight / 2;
    info->bmiHeader.biBitCount = 8;
    void* bits = nullptr;
    src = plat::CreateDIBSection(srcDc, info, plat::DIB_RGB_COLORS, &bits, nullptr, 0);
    srcBits = static_cast<BYTE*>(bits);
    info->bmiHeader.biWidth = kWidth;
    info->bmiHeader.biHeight = kHeight;
    dst = plat::CreateDIBSection(dstDc, info, plat::DIB_RGB_COLORS, &bits, nullptr, 0);
    dstBits = static_cast<BYTE*>(bits);
    plat::SelectObject(srcDc, src);
    plat::SelectObject(dstDc, dst);
  }
  ~StretchPictures() {
    plat::DeleteDC(srcDc);
    plat::DeleteDC(dstDc);
    plat::DeleteObject(src);
    plat::DeleteObject(dst);
  }
  StretchPictures(const StretchPictures&) = delete;
  StretchPictures& operator=(const StretchPictures&) = delete;

  HDC srcDc = plat::CreateCompatibleDC(nullptr);
  HDC dstDc = plat::CreateCompatibleDC(nullptr);
  HBITMAP src = nullptr;
  HBITMAP dst = nullptr;
  BYTE* srcBits = nullptr;  // rows of kWidth / 2 bytes
  BYTE* dstBits = nullptr;  // rows of kWidth bytes
};

// The half-size picture stretched to full size through the device contexts.
void Stretch8Ours(benchmark::State& state) {
  StretchPictures p;
  plat::SetStretchBltMode(p.dstDc, plat::COLORONCOLOR);
  for (auto _ : state) {
    plat::StretchBlt(p.dstDc, 0, 0, kWidth, kHeight, p.srcDc, 0, 0, kWidth / 2, kHeight / 2, plat::SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

// Between the same two pictures: each source row is copied into both halves of the two
// destination rows it becomes, so the source is read as the stretch reads it and every
// destination byte is written once.
void Stretch8Reference(benchmark::State& state) {
  StretchPictures p;
  constexpr std::size_t kHalf = kWidth / 2;
  for (auto _ : state) {
    for (std::size_t y = 0; y < kHeight; ++y) {
      const BYTE* row = p.srcBits + y / 2 * kHalf;
      g_copy(p.dstBits + y * kWidth, row, kHalf);
      g_copy(p.dstBits + y * kWidth + kHalf, row, kHalf);
    }
    benchmark::DoNotOptimize(p.dstBits);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

}  // namespace

BENCHMARK(Copy8Ours)->Name("Copy8/ours");
BENCHMARK(Copy8Plain)->Name("Copy8/ours-plain");
BENCHMARK(Copy8Reference)->Name("Copy8/reference");
BENCHMARK(Copy8ReferenceRows)->Name("Copy8/reference-rows");
BENCHMARK(KeyedCopy8Ours)->Name("KeyedCopy8/ours");
BENCHMARK(KeyedCopy8Plain)->Name("KeyedCopy8/ours-plain");
BENCHMARK(KeyedCopy8Reference)->Name("KeyedCopy8/reference");
BENCHMARK(KeyedCopy8ReferenceRows)->Name("KeyedCopy8/reference-rows");
BENCHMARK(Convert32To8Ours)->Name("Convert32To8/ours");
BENCHMARK(Convert32To8Reference)->Name("Convert32To8/reference");
BENCHMARK(Stretch8Ours)->Name("Stretch8/ours");
BENCHMARK(Stretch8Reference)->Name("Stretch8/reference");

BENCHMARK_MAIN();
