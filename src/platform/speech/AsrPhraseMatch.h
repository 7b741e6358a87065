// Comparison of recognised words with grammar phrases: case and runs of blanks do not count.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Lower case (ASCII), one blank between words, none at the ends.
std::string AsrCanonicalWords(std::string_view words);

}  // namespace plat
