// The controls' own copy of a palette: 256 entries taken from another palette, or from the
// system palette when there is none.
#pragma once

#include <memory>

#include "platform/draw/CGdiObject.h"

std::unique_ptr<plat::CPalette> CopyPalette(plat::CPalette* source);
