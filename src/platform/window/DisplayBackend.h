// A display back end: shows the desktop surface and turns its own input events into our input.
#pragma once

#include <memory>

namespace plat {

class Surface;

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // "headless" or "sdl", as the trace names it.
  virtual const char* Name() const = 0;
  // Shows the desktop as it is now.
  virtual void Present(const Surface& desktop) = 0;
  // Reads pending events and injects them as input (mouse, keys, characters, quit).
  virtual void Pump() = 0;
  // True once after the shown picture was lost (the window was uncovered or resized).
  virtual bool NeedsPresent() { return false; }
  // True when events arrive from outside, so waits must read them in short slices.
  virtual bool Polls() const = 0;
};

// The headless back end: shows nothing, reads nothing; tests inject input themselves.
std::unique_ptr<DisplayBackend> CreateHeadlessBackend();
// The SDL2 back end: a real window of the desktop's size; null when SDL's video cannot start.
std::unique_ptr<DisplayBackend> CreateSdlBackend(int width, int height);
// With the switch on, the SDL window is shown only while a top-level window is visible
// (a program without a main window shows just its boxes). Set before the back end starts.
void SetDisplayHiddenWhileNoWindows(bool on);
bool DisplayHiddenWhileNoWindows();

}  // namespace plat
