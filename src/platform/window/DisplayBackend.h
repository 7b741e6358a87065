// A display back end: shows the desktop surface and turns its own input events into our input.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"

namespace plat {

class Surface;

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // "headless" or "sdl", as the trace names it.
  virtual const char* Name() const = 0;
  // Shows the desktop as it is now; only the dirty areas (desktop coordinates) changed since the
  // last present.
  virtual void Present(const Surface& desktop, const std::vector<RECT>& dirty) = 0;
  // Reads pending events and injects them as input (mouse, keys, characters, quit).
  virtual void Pump() = 0;
  // True once after the shown picture was lost (the window was uncovered or resized).
  virtual bool NeedsPresent() { return false; }
  // True when events arrive from outside, so waits must read them in short slices.
  virtual bool Polls() const = 0;
  // The size of the real screen the desktop should take, or 0 x 0 when the back end has none.
  virtual SIZE ScreenSize() const { return SIZE{0, 0}; }
};

// The headless back end: shows nothing, reads nothing; tests inject input themselves.
std::unique_ptr<DisplayBackend> CreateHeadlessBackend();
// The SDL2 back end: a real window standing for the displayed window (DisplayedWindow.h), at
// first hidden and width x height; its screen size is SDL's desktop display mode. Null when
// SDL's video cannot start.
std::unique_ptr<DisplayBackend> CreateSdlBackend(int width, int height);
// The SDL window appears with the first visible top-level window. With the switch on, it is
// hidden again whenever none is visible; with it off it stays, showing the desktop where the
// last window was. Set before the back end starts.
void SetDisplayHiddenWhileNoWindows(bool on);
bool DisplayHiddenWhileNoWindows();

}  // namespace plat
