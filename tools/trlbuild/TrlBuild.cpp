// trlbuild: makes a resource library from its sources (see LibrarySource.h), as a folder
// tree, as a compound file, or both.
//
//   trlbuild [--folder <output folder>] [--compound <output .trl>] <source folder>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "LibraryWriter.h"
#include "platform/core/PathMap.h"
#include "platform/storage/IStorage.h"
#include "resources/TLibraryCompound.h"
#include "resources/TLibraryFile.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT kReadWrite = 0x42;  // shareDenyNone | modeReadWrite

// Deletes the output folder with everything in it first, so members of entries dropped from the
// manifest do not linger. A failed build leaves a partial tree behind.
bool BuildFolder(const LibrarySource& source, const fs::path& out, std::string& error) {
  fs::remove_all(out);
  fs::create_directories(out);
  TLibraryFile library(plat::ToWindowsPath(fs::absolute(out).string()), 1);
  library.SetOpenFlags(kReadWrite);
  return LibraryWriter(library).Write(source, error);
}

// Builds into a temporary file beside the target, such as game.trl.new for game.trl, and renames
// it once the commit has succeeded. An earlier target thus survives a failed build.
bool BuildCompound(const LibrarySource& source, const fs::path& out, std::string& error) {
  if (out.has_parent_path()) fs::create_directories(out.parent_path());
  const fs::path temp = out.string() + ".new";
  {
    // The block lets go of the exclusively opened storage before the library opens the same file
    // by its path.
    std::shared_ptr<plat::IStorage> root;
    if (FAILED(plat::StgCreateDocfile(temp.wstring(), plat::STGM_READWRITE | plat::STGM_SHARE_EXCLUSIVE | plat::STGM_CREATE, root))) {
      error = "cannot create " + temp.string();
      return false;
    }
  }
  {
    const std::wstring path = plat::ToWindowsPath(fs::absolute(temp).string());
    TLibraryCompound library(path, 1);
    library.SetOpenFlags(kReadWrite);
    if (!library.Open(path) || !LibraryWriter(library).Write(source, error) || FAILED(library.Commit())) {
      // Write sets its own error text, but a failed Open or Commit leaves it empty.
      if (error.empty()) error = "cannot write " + temp.string();
      fs::remove(temp);
      return false;
    }
  }
  fs::rename(temp, out);
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: trlbuild [--folder <output folder>] [--compound <output .trl>] <source folder>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path folderOut, compoundOut, sourceFolder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last, without a value, fails this test and the next one because of its dash,
    // and so ends in the usage text. A second source folder does too.
    if ((arg == "--folder" || arg == "--compound") && i + 1 < argc) {
      (arg == "--folder" ? folderOut : compoundOut) = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && sourceFolder.empty()) {
      sourceFolder = arg;
    } else {
      return Usage();
    }
  }
  if (sourceFolder.empty() || (folderOut.empty() && compoundOut.empty())) return Usage();
  LibrarySource source;
  std::string error;
  // The steps run left to right and stop at the first failure, so a finished folder tree stays in
  // place when the compound file fails.
  if (!ReadLibrarySource(sourceFolder, source, error) ||
      (!folderOut.empty() && !BuildFolder(source, folderOut, error)) ||
      (!compoundOut.empty() && !BuildCompound(source, compoundOut, error))) {
    std::fprintf(stderr, "trlbuild: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
