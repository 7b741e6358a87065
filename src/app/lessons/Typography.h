// Plain forms of the typographic marks that lesson texts bring from word processors.
#pragma once

#include <string>

// A copy with the en dash as "-", curly double quotes as '"' and the right single quote as
// the apostrophe.
std::wstring NormalizeTypography(const std::wstring& text);
