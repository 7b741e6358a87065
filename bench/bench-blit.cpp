// The 8-bit blits and conversions against memcpy of the same bytes in the same run.
#include <benchmark/benchmark.h>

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
  std::vector<BYTE> dst32 = std::vector<BYTE>(kWidth * kHeight * 4);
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

// memcpy of the bytes the blit under test reads and writes, between the same two buffers,
// warmed by one copy before timing: as one block, or row by row as the blitters go.
void Reference(benchmark::State& state, const BYTE* src, BYTE* dst, std::size_t bytesPerRow, bool rows) {
  const std::size_t total = bytesPerRow * kHeight;
  std::memcpy(dst, src, total);
  for (auto _ : state) {
    if (rows) {
      for (std::size_t y = 0; y < kHeight; ++y) std::memcpy(dst + y * bytesPerRow, src + y * bytesPerRow, bytesPerRow);
    } else {
      std::memcpy(dst, src, total);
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
void Convert32To8Reference(benchmark::State& s) {
  Reference(s, Data().src32.data(), Data().dst32.data(), kWidth * 4, false);
}
void Convert32To8ReferenceRows(benchmark::State& s) {
  Reference(s, Data().src32.data(), Data().dst32.data(), kWidth * 4, true);
}

// A half-size 8-bit picture stretched to full size through the device contexts.
void Stretch8Ours(benchmark::State& state) {
  std::vector<BYTE> block(40 + 1024, 0);
  auto* info = reinterpret_cast<plat::BITMAPINFO*>(block.data());
  info->bmiHeader = plat::BITMAPINFOHEADER{};
  info->bmiHeader.biWidth = kWidth / 2;
  info->bmiHeader.biHeight = kHeight / 2;
  info->bmiHeader.biBitCount = 8;
  HDC srcDc = plat::CreateCompatibleDC(nullptr), dstDc = plat::CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP src = plat::CreateDIBSection(srcDc, info, plat::DIB_RGB_COLORS, &bits, nullptr, 0);
  info->bmiHeader.biWidth = kWidth;
  info->bmiHeader.biHeight = kHeight;
  HBITMAP dst = plat::CreateDIBSection(dstDc, info, plat::DIB_RGB_COLORS, &bits, nullptr, 0);
  plat::SelectObject(srcDc, src);
  plat::SelectObject(dstDc, dst);
  plat::SetStretchBltMode(dstDc, plat::COLORONCOLOR);
  for (auto _ : state) {
    plat::StretchBlt(dstDc, 0, 0, kWidth, kHeight, srcDc, 0, 0, kWidth / 2, kHeight / 2, plat::SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
  plat::DeleteDC(srcDc);
  plat::DeleteDC(dstDc);
  plat::DeleteObject(src);
  plat::DeleteObject(dst);
}
void Stretch8Reference(benchmark::State& s) { Reference8(s, false); }
void Stretch8ReferenceRows(benchmark::State& s) { Reference8(s, true); }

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
BENCHMARK(Convert32To8ReferenceRows)->Name("Convert32To8/reference-rows");
BENCHMARK(Stretch8Ours)->Name("Stretch8/ours");
BENCHMARK(Stretch8Reference)->Name("Stretch8/reference");
BENCHMARK(Stretch8ReferenceRows)->Name("Stretch8/reference-rows");

BENCHMARK_MAIN();
