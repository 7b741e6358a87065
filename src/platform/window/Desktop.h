// The virtual desktop: one surface the size of the screen onto which the windows paint, shown
// by the chosen display back end. The back end is chosen on first use from ORV_DISPLAY
// ("headless" or "sdl"; default sdl when a display is available).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Region.h"
#include "platform/draw/Surface.h"
#include "platform/window/DisplayBackend.h"

namespace plat {

class Desktop {
 public:
  static Desktop& Get();

  Surface& Screen() { return *m_surface; }
  void Resize(int width, int height);
  // Refills an exposed screen area with the desktop colour.
  void FillBackground(const Region& area);
  // The whole screen, or one area of it, changed since the last present.
  void MarkDirty();
  void MarkDirty(const RECT& area);
  void PresentIfDirty();

  DisplayBackend& Backend();
  // Replaces the back end (the program's start-up, tests).
  void SetBackend(std::unique_ptr<DisplayBackend> backend);
  void PumpBackend() {
    Backend().Pump();
    if (Backend().NeedsPresent()) MarkDirty();
  }
  bool BackendPolls() { return Backend().Polls(); }

  // Writes the desktop as a PNG; false when it cannot be written.
  bool SavePng(const std::string& path) const;

  static constexpr COLORREF kBackground = 0x00806000;  // RGB(0, 96, 128)

 private:
  Desktop();
  // A new screen surface of the size, filled with the desktop colour.
  void MakeScreen(int width, int height);

  struct PixelsFree {
    void operator()(BYTE* bits) const;
  };
  // The screen's pixels. Large and written all over at once, so they are asked for in huge pages
  // where the system grants them: touching each of ~800 small pages costs more than the rest of
  // the start-up's painting.
  std::unique_ptr<BYTE, PixelsFree> m_pixels;
  std::unique_ptr<Surface> m_surface;
  std::unique_ptr<DisplayBackend> m_backend;
  // What changed since the last present, in screen coordinates: a few rectangles, folded into
  // their bounding box when there are many.
  std::vector<RECT> m_dirty;
};

}  // namespace plat
