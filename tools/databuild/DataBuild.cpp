// databuild: course data files from their text sources.
//
//   databuild global <source folder> <global.orv>
//   databuild chapter <source folder> <ChapterNN.orv> [--text <text folder>]
//   databuild --list <file>
//   databuild --media <file>
//   databuild learner <source file> <Name.usr>
//
// A source folder holds one file per list, "<list name>.txt" (Info.txt for the Info list).
// The lists are filled into the store's own managers, the Info cache is refreshed and the
// file saved as the program saves it. Any problem gives "file:line: reason", exit code 1
// and no output file. --list prints each list's name and record count; --media prints, one
// a line and tab-separated, the kind, name, voice and words of every sound and picture the
// file's records name (the chapter library's media list).
//
// The lists are checked before the save. A chapter with lessons fails on its activity and
// vocabulary checks (one without, a simulation's chapter, is not checked); with a text folder its how-do-you-say answers are filled from TXT\ there (a
// failure fails the build too) and its recogniser grammars written to Generated\. The
// global checks only report: their coverage of thirty chapters cannot hold for a small
// course. A learner's file is made from one source file (LearnerSource.h).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "LearnerSource.h"
#include "ListSource.h"
#include "MediaList.h"
#include "data/InfoManager.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: databuild global|chapter <source folder> <output file> [--text <text folder>]\n"
               "       databuild --list <file>\n"
               "       databuild --media <file>\n"
               "       databuild learner <source file> <Name.usr>\n");
  return 2;
}

DataManager& ManagerFor(InfoManager& store, bool global, const fs::path& file) {
  const std::wstring path = plat::ToWindowsPath(fs::absolute(file).string());
  if (global) {
    store.SetGlobalFilePath(path);
    return store.GetGlobalDataManager();
  }
  store.SetChapterFilePath(path);
  return store.GetChapterDataManager();
}

// While it lives, the store's log lines go to standard error, prefixed with the file.
class CheckReport {
 public:
  explicit CheckReport(const fs::path& output) {
    const std::string prefix = output.string() + ": ";
    plat::SetTraceResponder([prefix](plat::TraceChannel, std::wstring_view line) {
      std::fprintf(stderr, "%s%s", prefix.c_str(), plat::ToUtf8(line).c_str());
    });
  }
  ~CheckReport() { plat::SetTraceResponder({}); }
  CheckReport(const CheckReport&) = delete;
  CheckReport& operator=(const CheckReport&) = delete;
};

bool RunChecks(DataManager& manager, bool global, bool withText, const fs::path& output) {
  const CheckReport report(output);
  if (global) {
    for (int group : {5, 7, 8, 9, 13}) manager.CheckActivityListsValid(group);
    return true;
  }
  // A chapter without lessons holds only a simulation (the Basic simulation's chapter): the
  // lesson lists' checks do not apply to it.
  const DataListDesc* lessons = manager.FindList(L"ChapterActivitiesManager");
  if (!lessons || lessons->GetCount() == 0) return true;
  std::vector<int> groups = {23, 25};
  if (withText) groups.push_back(27);
  bool ok = true;
  for (int group : groups) {
    if (!manager.CheckActivityListsValid(group)) {
      std::fprintf(stderr, "%s:0: check of group %d failed\n", output.string().c_str(), group);
      ok = false;
    }
  }
  return ok;
}

int Build(bool global, const fs::path& sources, const fs::path& output, const std::string& textFolder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(sources, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  if (ec) {
    std::fprintf(stderr, "%s:0: %s\n", sources.string().c_str(), ec.message().c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());
  InfoManager store;
  if (!textFolder.empty()) store.SetTextFolder(plat::ToWindowsPath(fs::absolute(textFolder).string()) + L"\\");
  DataManager& manager = ManagerFor(store, global, output);
  for (const fs::path& file : files) {
    DataListDesc* desc = manager.FindList(plat::FromUtf8(file.stem().string()));
    if (!desc) {
      std::fprintf(stderr, "%s:1: unknown list %s\n", file.string().c_str(), file.stem().string().c_str());
      return 1;
    }
    std::string error;
    if (!ReadListSource(file.string(), *desc, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  manager.RefreshInfo(manager.FindList(L"Info"));
  if (!RunChecks(manager, global, !textFolder.empty(), output)) return 1;
  fs::remove(output, ec);
  if (!manager.SaveAll()) {
    std::fprintf(stderr, "%s:0: the file could not be written\n", output.string().c_str());
    fs::remove(output, ec);
    return 1;
  }
  return 0;
}

// Loads the file into the store's global or chapter manager (by its name); null when it did
// not load.
DataManager* Load(InfoManager& store, const fs::path& file) {
  std::string lower(file.filename().string());
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  DataManager& manager = ManagerFor(store, lower.find("global") != std::string::npos, file);
  if (!manager.LoadAll()) {
    std::fprintf(stderr, "%s:0: the file did not load\n", file.string().c_str());
    return nullptr;
  }
  return &manager;
}

int List(const fs::path& file) {
  InfoManager store;
  DataManager* manager = Load(store, file);
  if (!manager) return 1;
  std::printf("Info %zu\n", manager->FindList(L"Info")->GetCount());
  for (const auto& desc : manager->Lists())
    std::printf("%s %zu\n", plat::ToUtf8(desc->m_strListName).c_str(), desc->GetCount());
  return 0;
}

int Media(const fs::path& file) {
  InfoManager store;
  DataManager* manager = Load(store, file);
  if (!manager) return 1;
  std::vector<MediaItem> items;
  std::string error;
  if (!CollectMedia(*manager, items, error)) {
    std::fprintf(stderr, "%s:0: %s\n", file.string().c_str(), error.c_str());
    return 1;
  }
  for (const MediaItem& item : items)
    std::printf("%s\t%s\t%s\t%s\n", item.kind.c_str(), item.name.c_str(), item.voice.c_str(), item.text.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--list") return List(args[1]);
  if (args.size() == 2 && args[0] == "--media") return Media(args[1]);
  if (args.size() == 3 && args[0] == "learner") return BuildLearner(args[1], args[2]);
  const bool build = args.size() >= 3 && (args[0] == "global" || args[0] == "chapter");
  if (build && args.size() == 3) return Build(args[0] == "global", args[1], args[2], {});
  if (build && args.size() == 5 && args[3] == "--text") return Build(args[0] == "global", args[1], args[2], args[4]);
  return Usage();
}
