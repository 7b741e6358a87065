// What the process does when its X display goes away (the server ends, the connection breaks).
// Xlib's own handler calls exit(), whose static destructors then wait on the dead connection for
// ever; ours traces the loss and ends the process at once.
#pragma once

namespace plat {

// Installs the handler; for the SDL back end on the x11 video driver, after SDL's video is up.
void EndProcessOnX11DisplayLoss();

}  // namespace plat
