// A quick measure of how deeply a page nests its elements, taken before the page is parsed,
// so that a page beyond the nesting limit is refused without ever building its tree. Start
// tags open an element unless they are empty elements or close themselves; an end tag closes
// the innermost open element of its name and everything inside it, and an end tag with no
// open element of its name is ignored, as the parser does. Comments and the text of script
// and style elements are skipped.
#pragma once

#include <string_view>

namespace plat {

// The deepest nesting of the markup, counted up to `stopAbove` + 1 at most.
int MarkupNestingDepth(std::string_view markup, int stopAbove);

}  // namespace plat
