// Text put into a generated page as written: "&", "<", ">" and '"' become character
// references, so no course text can add markup or links to a local page.
#pragma once

#include <string>
#include <string_view>

void AppendEscaped(std::wstring& page, std::wstring_view text);
