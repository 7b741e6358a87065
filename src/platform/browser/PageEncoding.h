// Page and style-sheet bytes to the layout engine's UTF-8. The encoding is chosen by the
// byte-order mark, then the charset the server named, then (pages only) a meta charset in
// the first kilobyte, else Windows-1252. Bytes that are not valid in the chosen encoding
// become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace plat {

std::string DecodePageText(std::string_view bytes, std::string_view serverCharset, bool lookForMeta);

// The charset parameter of a Content-Type value, in lower case; empty when none.
std::string CharsetOfContentType(std::string_view contentType);

// Valid UTF-8 of any bytes: every invalid sequence becomes U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace plat
