#include "platform/window/Desktop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

Desktop::Desktop() {
  const SIZE size = GetScreenSize();
  SetDisplaySize(size.cx, size.cy);
  m_surface = std::make_unique<Surface>(size.cx, size.cy, 32, true);
  FillBackground(Region(RECT{0, 0, size.cx, size.cy}));
}

void Desktop::Resize(int width, int height) {
  m_surface = std::make_unique<Surface>(width, height, 32, true);
  FillBackground(Region(RECT{0, 0, width, height}));
}

void Desktop::FillBackground(const Region& area) {
  const DWORD value = m_surface->ValueOf(kBackground);
  const RECT bounds{0, 0, m_surface->Width(), m_surface->Height()};
  for (const RECT& rc : Region::Combine(area, Region(bounds), RGN_AND).Rects()) {
    for (LONG y = rc.top; y < rc.bottom; ++y) m_surface->FillSpan(rc.left, rc.right, y, value);
  }
  m_dirty = true;
}

void Desktop::PresentIfDirty() {
  if (!m_dirty) return;
  m_dirty = false;
  Backend().Present(*m_surface);
}

DisplayBackend& Desktop::Backend() {
  if (!m_backend) SetBackend(ChooseBackend(m_surface->Width(), m_surface->Height()));
  return *m_backend;
}

void Desktop::SetBackend(std::unique_ptr<DisplayBackend> backend) {
  m_backend = std::move(backend);
  m_dirty = true;
  // A back end on a real screen gives the desktop that screen's size.
  if (const SIZE screen = m_backend->ScreenSize(); screen.cx > 0 && screen.cy > 0) SetScreenSize(screen.cx, screen.cy);
}

bool Desktop::SavePng(const std::string& path) const { return plat::SavePng(path, *m_surface); }

}  // namespace plat
