#include "framework/FramePalette.h"

#include <atomic>

namespace {
std::atomic<plat::CPalette*> g_pFramePalette{nullptr};
}

plat::CPalette* GetFramePalette() { return g_pFramePalette.load(); }
void SetFramePalette(plat::CPalette* palette) { g_pFramePalette = palette; }
