// Registration of the standard controls' window classes, once per window system.
#pragma once

#include "platform/window/WindowApi.h"

namespace plat {

// Registers the class unless a class of that name exists already; true when it exists afterwards.
bool RegisterClassOnce(const WNDCLASSW& wc);

}  // namespace plat
