// Writes a generated page (a lesson page, the home's notes) into its file, created anew: one byte a character in
// Windows-1252, each line feed as CR LF, no byte-order mark. A character Windows-1252 lacks
// is written as a decimal character reference ("→" as "&#8594;"), so nothing becomes "?".
// The pages address the spacer image "transparent.gif" beside them: it is copied there from the
// HTML folder when it is missing.
#pragma once

#include <string>
#include <string_view>

// The page's bytes as they go into the file.
std::string LessonPageBytes(std::wstring_view page);
// false, with nothing written, when the file cannot be created or written.
bool WritePageFile(const std::wstring& path, std::wstring_view page);
// WritePageFile, then the spacer image beside the page. A spacer image that cannot be copied
// leaves the page as written.
bool WriteLessonPageFile(const std::wstring& path, std::wstring_view page);
