// Help files as pages: a compiled help file "<folder>\<name>.chm" is not read; its topics
// are HTML pages in the folder "<folder>\<name>\" beside it, opened in the desktop's
// browser through ShellExecute.
//
// HH_HELP_CONTEXT opens "<context>.html" (the context id in decimal) and falls back to
// "index.html" when that page does not exist; every other display command opens
// "index.html". HH_CLOSE_ALL does nothing: the browser's windows are the user's.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/WinTypes.h"

inline constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
inline constexpr UINT HH_DISPLAY_TOC = 0x0001;
inline constexpr UINT HH_DISPLAY_INDEX = 0x0002;
inline constexpr UINT HH_DISPLAY_SEARCH = 0x0003;
inline constexpr UINT HH_HELP_CONTEXT = 0x000F;
inline constexpr UINT HH_CLOSE_ALL = 0x0012;

namespace plat {

// The page a command shows for a help file, in Windows form; empty when the command shows
// none or neither page exists.
std::wstring HtmlHelpPage(std::wstring_view helpFile, UINT command, DWORD_PTR data);

// Shows the page; true when the shell opened it (or for HH_CLOSE_ALL), false with a trace
// line when there is no page or the shell failed.
bool HtmlHelp(HWND caller, std::wstring_view helpFile, UINT command, DWORD_PTR data);

}  // namespace plat
