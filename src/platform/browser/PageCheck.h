// One pass of the whole page pipeline over outside bytes, as a network page takes it: the
// limits and decoding, parsing, layout at a width and drawing into a 32-bit memory surface,
// every style sheet and picture the page names being the same bytes again. The fuzz target and
// the bad-input tests run it; it answers the height the page was laid out to.
#pragma once

#include <string_view>

namespace plat {

int RenderOutsidePage(std::string_view bytes, int width, int height);

}  // namespace plat
