// The two kinds of address the home screen's pages may lead to: the program's own screen links
// of the notes page ("ORV://SCR:nnn|PARM:n") and web addresses, which leave for the learner's
// own browser.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/WinTypes.h"

struct ScreenLink {
  UINT m_nCanvasId = 0;
  UINT m_nArgument = 0;
};

// A screen link is an address that begins "ORV:" in any case. Its canvas id is the number the
// three characters ten after the start begin with (0 without digits); its argument the digit six
// characters after the first "|" (0 without a "|" or a digit there). None for any other address.
std::optional<ScreenLink> ParseScreenLink(std::wstring_view address);

// An absolute http or https address with a host, free of spaces and control characters: the only
// kind the home screen hands to the desktop's opener.
bool IsWebAddress(std::wstring_view address);
