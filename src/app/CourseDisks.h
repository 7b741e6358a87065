// The course disks: which disk holds a kind of file, and the movie file of the current
// cultural movie.
#pragma once

#include <string>

// 99 means the hard disk; 1 is the default.
int GetDiskNumber(const std::wstring& kind, const std::wstring* name);
// Whether a local chapter library exists for the chapter number.
bool HasLocalChapterLibrary(const std::wstring& number);
