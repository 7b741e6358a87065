// A script appended to the launcher's own file, and the scrambler of scripts.
//
// The last 65,534 bytes of the file are looked at; their final string (the last run of
// non-NUL bytes, with at most one NUL after it) of more than 32 characters is the
// script: the text between "//embed-head//" and "//embed-tail//" when the tail marker
// is there; else, when "*ending-line*" stands within the last 16 characters, the
// scrambled text after "*starting-line*" (a decimal seed, then the scrambled script);
// else the final string itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t kEmbeddedScriptBlock = 65534;

// The script held in the last bytes of a file; empty when there is none.
std::string ExtractEmbeddedScript(std::string_view tail);

// Scrambles or unscrambles a text (the operation is its own inverse): every character
// of 32 to 127 is combined by exclusive-or with bits 16 to 20 of the generator
// x = x * 214013 + 2531011 started from the seed and advanced before each such
// character; other characters pass unchanged.
std::string ScrambleScriptText(std::string_view text, std::uint32_t seed);
