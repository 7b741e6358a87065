// Path helpers of the resource libraries.
#pragma once

#include <string>

// The library folder of a resource type ("Animation", "$Midi", ...), empty for an unknown type.
std::wstring GetKindFolder(int type);
// Keeps what follows the last backslash; with stripExtension, then cuts from the last "."
// unless that dot is the first character.
void GetFileNamePart(std::wstring& path, bool stripExtension);
// Keeps what precedes the last backslash; a path without one becomes empty.
void GetFolderPart(std::wstring& path);
