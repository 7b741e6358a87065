// The source of one resource library: a folder with a manifest "library.txt" whose lines
// name each resource and the file it is made from:
//
//   <kind> <NAME> <id> <word> <source file>
//
// Kinds: String (a text member), CtrlInfo (a control layout: lines of a name and seven
// numbers), LipSync (a lip-sync member, .mpf), MIDI (a .mid file), Sound (a .wav file),
// Animation and BackDrop (a picture of one frame, a .bmp file).
// Empty lines and lines starting with "#" are ignored.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct LibraryEntry {
  std::string kind;
  std::string name;
  long id = 0;
  std::string word;
  std::filesystem::path source;
  int line = 0;
};

struct LibrarySource {
  std::filesystem::path folder;
  std::vector<LibraryEntry> entries;
};

// Reads the manifest; an error text (with the line) when it cannot be read.
bool ReadLibrarySource(const std::filesystem::path& folder, LibrarySource& out, std::string& error);
