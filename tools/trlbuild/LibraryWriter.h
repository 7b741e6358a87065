// Writes a library's resources through a TLibrary (folder or compound file), each kind
// by its own save path, and the name index "ResourceNames.h".
#pragma once

#include <string>

#include "LibrarySource.h"

class TLibrary;

class LibraryWriter {
 public:
  explicit LibraryWriter(TLibrary& library) : m_library(library) {}

  // Writes every entry; false with an error text at the first that fails.
  bool Write(const LibrarySource& source, std::string& error);

 private:
  bool WriteEntry(const LibraryEntry& entry, std::string& error);
  bool WriteMember(const std::wstring& path, const std::string& bytes);
  bool MakeFolders(const std::wstring& kind, const std::wstring& word);

  TLibrary& m_library;
};
