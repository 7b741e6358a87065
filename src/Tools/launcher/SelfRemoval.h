// Files that go when the launcher ends (delself, delfilewithbat, delfileonreboot).
//
// This platform deletes files that are in use, so no helper script is written and no
// priority changes: the files are only recorded, and when the run ends each is deleted,
// then (for the self-removal forms) its folder when that is empty.
#pragma once

#include <string_view>

// Records a file (Windows form, mapped now) to delete at the end; with its folder when
// removeFolder is set.
void RecordRemovalAtEnd(std::string_view path, bool removeFolder);
// Deletes the recorded files (and empty folders) and forgets them.
void CarryOutRemovals();
