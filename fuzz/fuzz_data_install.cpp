// The input as a downloaded chapter file, installed into a small global data file: the
// checks, merges, moves and grammar files must take any chapter file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/CDATAGCourseItems.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/CDATAGLessonType.h"
#include "data/CDATAGVerb.h"
#include "data/InfoManager.h"
#include "fuzz_scratch.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"

namespace {

namespace fs = std::filesystem;

// Installs the input as chapter 41 into a fresh copy of a small global data file. The global file
// is built and saved once per process, then copied for each input, so no input sees what an
// earlier one installed. The working folders Data and import are rebuilt every time, while the
// template lies beside them and survives.
const fs::path& Folder() {
  static const fs::path folder = FuzzScratchFolder("install");
  return folder;
}

// Creates the missing parent folders first, since opening a file for writing does not, and
// replaces any earlier content.
void WriteFile(const fs::path& path, const void* data, std::size_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A level, a course item, a dictionary word with its topic and a verb.
void FillGlobal(DataManager& global) {
  auto level = std::make_unique<CDATAGLessonType>();
  level->m_iID = 1;
  level->m_strName = L"Beginner";
  global.FindList(L"LessonLevels")->Add(std::move(level), 0);
  auto item = std::make_unique<CDATAGCourseItems>();
  item->m_iID = 1;
  item->m_strName = L"41";
  item->m_iItemVersion = 0;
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
  auto verb = std::make_unique<CDATAGVerb>();
  verb->m_iID = 1;
  verb->m_strInfinitive = L"go";
  global.FindList(L"Verbs")->Add(std::move(verb), 0);
}

// The global file every input starts from, written once.
const fs::path& GlobalTemplate() {
  // The initializer runs at the first call only. Its store is gone when it returns, so later
  // inputs share the saved file and no records in memory.
  static const fs::path path = [] {
    const fs::path file = Folder() / "global-template.orv";
    InfoManager store;
    store.SetGlobalFilePath(plat::ToWindowsPath(file.string()));
    FillGlobal(store.GetGlobalDataManager());
    store.GetGlobalDataManager().SaveAll();
    return file;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = Folder();
  std::error_code ec;
  // With the error code form, a folder that does not exist yet, as on the first input, raises
  // nothing.
  fs::remove_all(folder / "Data", ec);
  fs::remove_all(folder / "import", ec);
  WriteFile(folder / "import" / "Chapter41.orv", data, size);
  // Only the chapter file comes from the input; this file and the page are fixed three-byte
  // companions.
  WriteFile(folder / "import" / "chap41.trl", "trl", 3);
  WriteFile(folder / "import" / "chap41_html" / "Page.html", "<p>", 3);
  // Must come before the copy, which does not create the Data folder removed above.
  fs::create_directories(folder / "Data" / "TXT");
  fs::copy_file(GlobalTemplate(), folder / "Data" / "global.orv", ec);
  const std::wstring dataFolder = plat::ToWindowsPath((folder / "Data").string());
  const plat::MessageBoxRecorder boxes;
  InfoManager store;
  // The store is new for each input and gets its paths before LoadAll, which reads the copied
  // global file.
  store.SetGlobalFilePath(dataFolder + L"\\global.orv");
  store.SetTextFolder(dataFolder + L"\\");
  store.GetGlobalDataManager().LoadAll();
  store.InstallChapter(plat::ToWindowsPath((folder / "import" / "Chapter41.orv").string()), dataFolder);
  return 0;
}
