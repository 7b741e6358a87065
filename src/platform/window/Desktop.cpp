/*
 * Owns the desktop's pixels and decides when the display back end sees them. Painting goes into
 * the surface, MarkDirty gathers the changed rectangles, and PresentIfDirty hands them over and
 * starts an empty list. The constructor makes the surface before there is a back end, because
 * Backend() reads the surface's size when it first creates one.
 */
#include "platform/window/Desktop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

#include "platform/draw/Gdi.h"
#include "platform/draw/Picture.h"
#include "platform/window/ScreenApi.h"

namespace plat {
namespace {

bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// ORV_DISPLAY decides alone once it is set: a value other than "sdl" means headless, even with a
// display available. When SDL cannot start, the headless back end takes its place.
std::unique_ptr<DisplayBackend> ChooseBackend(int width, int height) {
  const char* setting = std::getenv("ORV_DISPLAY");
  const bool sdl = setting ? std::strcmp(setting, "sdl") == 0 : DisplayAvailable();
  if (sdl) {
    if (auto backend = CreateSdlBackend(width, height)) return backend;
  }
  return CreateHeadlessBackend();
}

}  // namespace

Desktop& Desktop::Get() {
  static Desktop desktop;
  return desktop;
}

void Desktop::PixelsFree::operator()(BYTE* bits) const { std::free(bits); }

Desktop::Desktop() {
  const SIZE size = GetScreenSize();
  SetDisplaySize(size.cx, size.cy);
  MakeScreen(size.cx, size.cy);
}

void Desktop::Resize(int width, int height) { MakeScreen(width, height); }

void Desktop::MakeScreen(int width, int height) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  width = std::max(width, 0);
  height = std::max(height, 0);
  const int stride = Surface::StrideFor(width, 32);
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  // aligned_alloc wants a multiple of the alignment, so 3,145,728 bytes become 4,194,304 (two huge
  // pages). An empty screen still gets one page, so its buffer is not null.
  const std::size_t rounded = std::max(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage);
  std::unique_ptr<BYTE, PixelsFree> pixels(static_cast<BYTE*>(std::aligned_alloc(kHugePage, rounded)));
  if (!pixels) throw std::bad_alloc();
  ::madvise(pixels.get(), rounded, MADV_HUGEPAGE);  // advice only: small pages when refused
  // The old surface was built over the buffer m_pixels still owns, so it goes before the move
  // below frees that buffer.
  m_surface.reset();
  m_surface = std::make_unique<Surface>(width, height, 32, true, pixels.get(), stride);
  m_pixels = std::move(pixels);
  m_dirty.clear();
  FillBackground(Region(RECT{0, 0, width, height}));
}

void Desktop::FillBackground(const Region& area) {
  const DWORD value = m_surface->ValueOf(kBackground);
  const RECT bounds{0, 0, m_surface->Width(), m_surface->Height()};
  for (const RECT& rc : Region::Combine(area, Region(bounds), RGN_AND).Rects()) {
    for (LONG y = rc.top; y < rc.bottom; ++y) m_surface->FillSpan(rc.left, rc.right, y, value);
    MarkDirty(rc);
  }
}

void Desktop::MarkDirty() { MarkDirty(RECT{0, 0, m_surface->Width(), m_surface->Height()}); }

void Desktop::MarkDirty(const RECT& area) {
  constexpr std::size_t kMostRects = 16;
  const RECT rc{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, m_surface->Width()),
                std::min<LONG>(area.bottom, m_surface->Height())};
  if (rc.left >= rc.right || rc.top >= rc.bottom) return;
  const auto covers = [&rc](const RECT& d) {
    return d.left <= rc.left && d.top <= rc.top && d.right >= rc.right && d.bottom >= rc.bottom;
  };
  // Only a rectangle lying wholly inside one already listed is dropped; partly overlapping ones
  // are both kept.
  if (std::any_of(m_dirty.begin(), m_dirty.end(), covers)) return;
  m_dirty.push_back(rc);
  if (m_dirty.size() <= kMostRects) return;
  // The seventeenth rectangle folds the list into one: {0,0,10,10} and {90,90,100,100} give
  // {0,0,100,100}, unchanged pixels included.
  RECT box = m_dirty.front();
  for (const RECT& d : m_dirty) {
    box = RECT{std::min(box.left, d.left), std::min(box.top, d.top), std::max(box.right, d.right),
               std::max(box.bottom, d.bottom)};
  }
  m_dirty.assign(1, box);
}

void Desktop::PresentIfDirty() {
  if (m_dirty.empty()) return;
  // The list is emptied before presenting, so areas marked during Present wait for the next one.
  std::vector<RECT> dirty;
  dirty.swap(m_dirty);
  Backend().Present(*m_surface, dirty);
}

DisplayBackend& Desktop::Backend() {
  if (!m_backend) SetBackend(ChooseBackend(m_surface->Width(), m_surface->Height()));
  return *m_backend;
}

// The back end must not be null, as it is used at once. It has shown nothing yet, so the whole
// screen is marked.
void Desktop::SetBackend(std::unique_ptr<DisplayBackend> backend) {
  m_backend = std::move(backend);
  MarkDirty();
  // A back end on a real screen gives the desktop that screen's size.
  if (const SIZE screen = m_backend->ScreenSize(); screen.cx > 0 && screen.cy > 0) SetScreenSize(screen.cx, screen.cy);
}

bool Desktop::SavePng(const std::string& path) const { return plat::SavePng(path, *m_surface); }

}  // namespace plat
