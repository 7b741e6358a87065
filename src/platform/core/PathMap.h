// Windows-style paths at the file-system boundary.
//
// The system's code builds paths with "\" separators and drive letters. Before a path
// reaches the host it is mapped here: "\" (and "/") separate components, the drive
// letter goes through the drive table, "." and ".." are resolved by name as the
// platform does, and each component is looked up without regard to case (an exact
// match wins; otherwise the first entry of the folder that matches without regard to
// case). A component that does not exist ends the lookup; it and the rest are kept as
// written, so new files are created under the name the caller gave.
//
// Forms: "C:\x" through the drive table; "\x" on the system drive; "/x" is taken as a
// host path already; anything else is relative to the current folder. A UNC path or an
// unmapped drive has no host form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The host path (UTF-8) of a Windows-style path; empty when it has no host form.
std::string ToHostPath(std::wstring_view windowsPath);

// The Windows form of a host path: the drive whose folder holds it (the longest such
// folder wins), then the rest with "\" separators. A relative host path keeps its form.
std::wstring ToWindowsPath(std::string_view hostPath);

// Joins a relative name that comes from data to a folder. Refuses (returns false and
// leaves out unchanged) an empty name, an absolute name ("\x", "/x", "X:..."), a name
// containing ":" and any ".." component, so data can never leave the folder.
bool JoinRelativePath(std::wstring_view folder, std::wstring_view name, std::wstring& out);

// The non-empty components of a path, split at any of the separators.
std::vector<std::wstring> SplitPathComponents(std::wstring_view path, std::wstring_view separators = L"\\/");

// Equal without regard to case (the case pairs of CharClass.h).
bool FileNamesEqual(std::wstring_view a, std::wstring_view b);

// Matches a file name against a pattern of "*" and "?" without regard to case;
// "*.*" matches every name, as on the platform.
bool MatchesFilePattern(std::wstring_view pattern, std::wstring_view name);

}  // namespace plat
