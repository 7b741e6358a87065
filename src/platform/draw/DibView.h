// Reads a BITMAPINFO: checks it and gives a surface view over the caller's bits
// with the colour table resolved (palette indices through the DC's palette).
#pragma once

#include <memory>

#include "platform/draw/DeviceContext.h"

namespace plat {

// Null when the header is not a picture we draw (depth, compression, size).
std::unique_ptr<Surface> DibSurfaceView(const BITMAPINFO* info, const void* bits, UINT usage, const DeviceContext* dc);
// Fills a surface's colour table from a header's table.
void LoadDibColorTable(Surface& surface, const BITMAPINFO* info, UINT usage, const DeviceContext* dc);

}  // namespace plat
