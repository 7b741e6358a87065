// The input as a lesson pack's chapter file in the import folder of a course tree, imported
// with ImportLessons beside the pack's library, page and movie: whatever the pack holds,
// nothing may be written outside the tree. The tree sits four folders deep in the scratch
// folder, so a name that climbs out of it lands where the check sees it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "data/CDATAGCourseItems.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/CDATAGGrammar.h"
#include "data/InfoManager.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "fuzz_scratch.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"

namespace {

namespace fs = std::filesystem;

// The program whose folder holds the course tree.
class PackApp : public TWinApp {
 public:
  AppVariables* GetAppVariables() override { return &m_variables; }
  using TWinApp::SetAppPath;

 private:
  AppVariables m_variables;
};

const fs::path& Scratch() {
  static const fs::path folder = FuzzScratchFolder("pack");
  return folder;
}
fs::path Tree() { return Scratch() / "a" / "b" / "c" / "tree"; }
fs::path Template() { return Scratch() / "global-template.orv"; }

void WriteFile(const fs::path& path, const void* data, std::size_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The global file every input starts from: a course item of chapter 41 at version 0, a
// word, a topic and a grammar page.
void MakeTemplate() {
  static bool made = false;
  if (made) return;
  InfoManager store;
  store.SetGlobalFilePath(plat::ToWindowsPath(Template().string()));
  DataManager& global = store.GetGlobalDataManager();
  auto item = std::make_unique<CDATAGCourseItems>();
  item->m_iID = 1;
  item->m_strName = L"41";
  item->m_iLevelType = 1;
  global.FindList(L"CourseItems")->Add(std::move(item), 0);
  auto word = std::make_unique<CDATAGDictionary>();
  word->m_iID = 1;
  word->m_strText2 = L"apple";
  global.FindList(L"Dictionary")->Add(std::move(word), 1);
  auto topic = std::make_unique<CDATAGDictionaryTopics>();
  topic->m_iID = 7;
  topic->m_strName = L"Food";
  global.FindList(L"DictionaryTopics")->Add(std::move(topic), 7);
  auto page = std::make_unique<CDATAGGrammar>();
  page->m_iID = 1;
  page->m_strText3 = L"FILE:verbs";
  global.FindList(L"Grammar")->Add(std::move(page), 1);
  global.SaveAll();
  made = true;
}

// Every file or folder of the scratch folder lies inside the tree, or is the template or
// one of the folders above the tree.
void CheckNothingOutside() {
  const fs::path tree = Tree();
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(Scratch(), ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path path = it->path();
    if (path == Template()) continue;
    const auto [end, unused] = std::mismatch(tree.begin(), tree.end(), path.begin(), path.end());
    if (end == tree.end()) continue;  // inside the tree
    const auto [above, rest] = std::mismatch(path.begin(), path.end(), tree.begin(), tree.end());
    if (above == path.end() && fs::is_directory(path)) continue;  // a folder on the way to it
    std::fprintf(stderr, "written outside the course tree: %s\n", path.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static PackApp app;
  MakeTemplate();
  const fs::path tree = Tree();
  std::error_code ec;
  fs::remove_all(tree, ec);
  const fs::path import = tree / "Data" / "import";
  WriteFile(import / "Chapter41.orv", data, size);
  WriteFile(import / "chap41.trl", "trl", 3);
  WriteFile(import / "chap41_html" / "Page.html", "<p>", 3);
  WriteFile(import / "chap41_movie" / "CHAP41.MOV", "mov", 3);
  fs::create_directories(tree / "Data" / "TXT");
  fs::copy_file(Template(), tree / "Data" / "global.orv", ec);
  app.SetAppPath(plat::ToWindowsPath(tree.string()));
  const plat::MessageBoxRecorder boxes;
  {
    InfoManager store;
    store.SetGlobalFilePath(plat::ToWindowsPath((tree / "Data" / "global.orv").string()));
    store.SetTextFolder(plat::ToWindowsPath((tree / "Data").string()) + L"\\");
    store.GetGlobalDataManager().LoadAll();
    store.ImportLessons();
  }
  CheckNothingOutside();
  return 0;
}
