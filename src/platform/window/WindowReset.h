// Destroys every window and returns the window system to its starting state: empty queue, no
// timers, no capture, focus or activation, no quit pending, the real clock. The end of the
// program and each test use it.
#pragma once

namespace plat {

void ResetWindowSystem();

}  // namespace plat
