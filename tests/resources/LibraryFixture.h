// Builds small resource libraries for the tests, as a folder tree or as a compound file.
#pragma once

#include <fstream>
#include <map>
#include <string>

#include "platform/core/Text.h"
#include "platform/storage/IStorage.h"
#include "resources/TLibraryCompound.h"
#include "resources/TStream.h"
#include "TempFolder.h"

// Library-relative member path ("String\\Hello") -> bytes.
using Members = std::map<std::wstring, std::string>;

// Makes the text of a ResourceNames.h member, one line for each entry: STR_HELLO, 5 and Hello
// become "#define STR_HELLO 5 // Hello". The word after the slashes is the member's name inside a
// kind folder.
inline std::string Defines(const std::vector<std::tuple<std::string, int, std::string>>& names) {
  std::string text;
  for (const auto& [name, id, word] : names) text += "#define " + name + " " + std::to_string(id) + " // " + word + "\n";
  return text;
}

inline void WriteFolderLibrary(const std::filesystem::path& root, const Members& members) {
  for (const auto& [path, bytes] : members) {
    std::string rel = plat::ToUtf8(path);
    // Member paths use backslashes, which a POSIX file system would take as part of a file name
    // rather than as folders.
    for (char& c : rel) {
      if (c == '\\') c = '/';
    }
    const auto file = root / rel;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
}

inline void WriteCompoundLibrary(const std::filesystem::path& file, const Members& members) {
  {
    // The block ends the exclusive hold on the new file before the library opens the same file.
    std::shared_ptr<plat::IStorage> root;
    ASSERT_EQ(plat::StgCreateDocfile(file.wstring(), plat::STGM_READWRITE | plat::STGM_SHARE_EXCLUSIVE | plat::STGM_CREATE, root), S_OK);
  }
  TLibraryCompound library(plat::ToWindowsPath(file.string()), 1);
  library.SetOpenFlags(0x42);
  ASSERT_TRUE(library.Open(plat::ToWindowsPath(file.string())));
  for (const auto& [path, bytes] : members) {
    const auto slash = path.rfind(L'\\');
    // The parent folder has to exist before the stream is created. A path without a backslash goes
    // straight into the root.
    if (slash != std::wstring::npos) library.MakeFolder(path.substr(0, slash), TRUE, FALSE);
    TStream* stream = library.CreateStream(path, TRUE);
    ASSERT_NE(stream, nullptr) << plat::ToUtf8(path);
    stream->Write(bytes.data(), static_cast<UINT>(bytes.size()));
    delete stream;
  }
  ASSERT_EQ(library.Commit(), S_OK);
}
