/*
 * Registers a handler that leaves through _Exit, since Xlib treats an I/O error as fatal and
 * expects no return from it.
 */
#include "platform/window/X11DisplayLoss.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/core/TraceSink.h"

namespace plat {
namespace {

int OnDisplayLost(Display*) {
  if (TraceEnabled()) TraceWrite(TraceChannel::Normal, L"SDL back end: the X display connection was lost; ending\n");
  std::_Exit(1);
}

}  // namespace

void EndProcessOnX11DisplayLoss() { XSetIOErrorHandler(OnDisplayLost); }

}  // namespace plat
