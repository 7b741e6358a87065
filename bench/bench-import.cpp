// Installing a lesson pack of 32,000 words into a global file that holds 4,000 words and
// 4,000 phrases, against loading the same pack and global file and writing the global file
// once: the reading and writing no installation can do without.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "data/CDATACActivitiesManager.h"
#include "data/CDATACHeadings.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/CDATAInfo.h"
#include "data/CDATAPhrase.h"
#include "data/InfoManager.h"
#include "platform/core/PathMap.h"

namespace {

namespace fs = std::filesystem;

// The pack is numbered 1 to 32,000: entries 1 to 24,000 are plain words and the last 8,000 are
// phrases.
constexpr int kPackWords = 32000;
constexpr int kPackPhrases = kPackWords / 4;  // of the pack's words, these are phrases
// This counts the global file's words and also its phrases, so that file holds 8,000 entries.
constexpr int kGlobalWords = 4000;             // the pack's first words are known already

// The run's scratch folder, removed when the program ends whichever benchmarks ran.
class ScratchFolder {
 public:
  // The process id keeps runs at the same time apart. Only the path is put together here;
  // MakeSources and MakeTree create the folders.
  ScratchFolder() : m_path(fs::temp_directory_path() / ("orv-bench-import-" + std::to_string(getpid()))) {}
  ~ScratchFolder() {
    // With an error code remove_all reports a failed removal instead of throwing, which in a
    // destructor would end the program.
    std::error_code error;
    fs::remove_all(m_path, error);
  }
  // A copy would remove the same folder a second time, perhaps while it is still in use.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

const fs::path& Root() {
  // Made at the first call and destroyed at normal program exit, so the returned reference holds
  // for every benchmark.
  static const ScratchFolder folder;
  return folder.Path();
}
fs::path SourceGlobal() { return Root() / "source" / "global.orv"; }
fs::path SourcePack() { return Root() / "source" / "Chapter41.orv"; }
fs::path Data() { return Root() / "tree" / "Data"; }
std::wstring Win(const fs::path& path) { return plat::ToWindowsPath(path.string()); }

std::wstring WordText(int i) { return L"word" + std::to_wstring(i); }

// The id is one above the number: number 3 is stored with id 4 and value 3.
void AddInfo(DataManager& chapter, int number, const wchar_t* first, const wchar_t* second) {
  auto info = std::make_unique<CDATAInfo>();
  info->m_iID = number + 1;
  info->m_iValue = number;
  info->m_strText = first;
  info->m_strText2 = second;
  chapter.GetObjectList(L"Info")->AddTail(std::move(info));
}

// The source files, made once: the global file and the pack's chapter file.
void MakeSources() {
  // Set only after both files are saved, so a call that throws does not count as done.
  static bool made = false;
  if (made) return;
  fs::create_directories(Root() / "source");
  InfoManager store;
  store.SetGlobalFilePath(Win(SourceGlobal()));
  DataManager& global = store.GetGlobalDataManager();
  for (int t = 1; t <= 3; ++t) {
    auto topic = std::make_unique<CDATAGDictionaryTopics>();
    topic->m_iID = t;
    topic->m_strName = L"topic" + std::to_wstring(t);
    global.FindList(L"DictionaryTopics")->Add(std::move(topic), static_cast<DWORD>(t));
  }
  for (int i = 1; i <= kGlobalWords; ++i) {
    auto word = std::make_unique<CDATAGDictionary>();
    word->m_iID = i;
    word->m_strText2 = WordText(i);
    word->m_strText4 = WordText(i) + L"-fr";
    word->m_strText5 = L"01|";
    global.FindList(L"Dictionary")->Add(std::move(word), static_cast<DWORD>(i));
    auto phrase = std::make_unique<CDATAPhrase>();
    // The text is one string here, while the pack splits it: "the phrase1" stands there as article
    // "the" and word "phrase1".
    phrase->m_iID = i;
    phrase->m_strText = L"the phrase" + std::to_wstring(i);
    phrase->m_strText2 = L"la phrase" + std::to_wstring(i);
    global.FindList(L"Phrases")->Add(std::move(phrase), static_cast<DWORD>(i));
  }
  if (global.SaveAll() != 1) throw std::runtime_error("the global file was not written");

  store.SetChapterFilePath(Win(SourcePack()));
  DataManager& chapter = store.GetChapterDataManager();
  AddInfo(chapter, 0, L"FR", L"EN");
  AddInfo(chapter, 3, L"Anglais", L"American English");
  AddInfo(chapter, 6, L"", L"A large lesson");
  AddInfo(chapter, 7, L"", L"1");
  AddInfo(chapter, 8, L"", L"1");
  AddInfo(chapter, 9, L"", L"Words");
  AddInfo(chapter, 12, L"", L"Beginner");
  for (int h = 1; h <= 40; ++h) {
    auto heading = std::make_unique<CDATACHeadings>();
    heading->m_iID = h;
    // Odd headings are plain, even ones begin with a bracketed number: 1 gives "heading1", 2 gives
    // "(12) numbered".
    heading->m_strName = h % 2 ? L"heading" + std::to_wstring(h) : L"(" + std::to_wstring(h + 10) + L") numbered";
    chapter.FindList(L"Headings")->Add(std::move(heading), static_cast<DWORD>(h));
  }
  for (int i = 1; i <= kPackWords; ++i) {
    auto word = std::make_unique<CDATACVocabulary>();
    word->m_iID = i;
    word->m_iOrder = i;
    // Runs through 2, 3, 1, so it stays within the ids 1 to 3 of the global file's topics.
    word->m_iValue = 1 + i % 3;
    // True from entry 24,001 on. The phrases are numbered from 1 again, so 24,001 is "phrase1" and
    // 32,000 is "phrase8000"; the first 4,000 of them have the same numbers as the global file's
    // phrases.
    const bool phrase = i > kPackWords - kPackPhrases;
    word->m_iValue2 = phrase ? 0 : 1;
    word->m_strArticle = phrase ? L"the" : L"";
    word->m_strWord = phrase ? L"phrase" + std::to_wstring(i - (kPackWords - kPackPhrases)) : WordText(i);
    word->m_strText = phrase ? L"la" : L"";
    // Must be spelled as in the global file, "word1-fr" for word 1, or the first 4,000 words would
    // no longer match those stored there.
    word->m_strText2 = phrase ? L"phrase" + std::to_wstring(i - (kPackWords - kPackPhrases)) : WordText(i) + L"-fr";
    // Two numbers from 1 to 40, the range of the heading ids. Entry 7 gives "8,2", entry 40 gives
    // "1,6"; both can be the same, as entry 46 gives "7,7".
    word->m_strText3 = std::to_wstring(1 + i % 40) + L"," + std::to_wstring(1 + (i / 7) % 40);
    word->m_strSoundName = L"SND_41_" + std::to_wstring(i);
    chapter.FindList(L"Vocabulary")->Add(std::move(word), static_cast<DWORD>(i));
  }
  for (int a = 1; a <= 20; ++a) {
    auto activity = std::make_unique<CDATACActivitiesManager>();
    activity->m_iID = a;
    activity->m_iOrder = a;
    activity->m_strName = L"activity" + std::to_wstring(a);
    chapter.FindList(L"ChapterActivitiesManager")->Add(std::move(activity), static_cast<DWORD>(a));
  }
  if (chapter.SaveAll() != 1) throw std::runtime_error("the pack was not written");
  made = true;
}

// A fresh course tree: the global file in Data\, the pack in Data\import\.
void MakeTree() {
  // A missing tree is no error, so the first iteration passes too. Later ones need the removal,
  // since copy_file fails when its target exists and the last run has changed the tree.
  fs::remove_all(Root() / "tree");
  fs::create_directories(Data() / "import");
  fs::copy_file(SourceGlobal(), Data() / "global.orv");
  fs::copy_file(SourcePack(), Data() / "import" / "Chapter41.orv");
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // timing goes on.
  std::ofstream(Data() / "import" / "chap41.trl") << "library";
}

void ImportOurs(benchmark::State& state) {
  MakeSources();
  // Declared outside the loop so that each store outlives its timed part and is destroyed while
  // timing is paused.
  std::unique_ptr<InfoManager> store;
  for (auto _ : state) {
    state.PauseTiming();  // ending the last store and making the tree are not installing
    // The old store goes before MakeTree removes the files it worked on.
    store.reset();
    MakeTree();
    state.ResumeTiming();
    store = std::make_unique<InfoManager>();
    store->SetGlobalFilePath(Win(Data() / "global.orv"));
    store->SetTextFolder(Win(Data()) + L"\\");
    // The global file has to load first; if it does not, the installation is not tried.
    if (store->GetGlobalDataManager().LoadAll() != 1 ||
        store->InstallChapter(Win(Data() / "import" / "Chapter41.orv"), Win(Data())) != 1)
      state.SkipWithError("the pack was not installed");
  }
  // Timing has stopped with the loop, so ending the last store is not counted.
  store.reset();
  // The rate is the pack's words times the iterations over the measured time: three iterations
  // count as 96,000 words.
  state.counters["words/s"] = benchmark::Counter(kPackWords, benchmark::Counter::kIsIterationInvariantRate);
}

void ImportReference(benchmark::State& state) {
  MakeSources();
  std::unique_ptr<InfoManager> store;
  for (auto _ : state) {
    state.PauseTiming();
    store.reset();
    MakeTree();
    state.ResumeTiming();
    store = std::make_unique<InfoManager>();
    store->SetGlobalFilePath(Win(Data() / "global.orv"));
    // The pack is opened as the chapter file where it lies, with no installation.
    store->SetChapterFilePath(Win(Data() / "import" / "Chapter41.orv"));
    if (store->GetGlobalDataManager().LoadAll() != 1 || store->GetChapterDataManager().LoadAll() != 1)
      state.SkipWithError("the files did not load");
    // Nothing was merged, so this writes only the 8,000 entries that were loaded.
    if (store->GetGlobalDataManager().SaveAll() != 1) state.SkipWithError("the global file was not written");
  }
  store.reset();
  // Counted in the pack's words as for ImportOurs, so the two rates can be compared directly.
  state.counters["words/s"] = benchmark::Counter(kPackWords, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// The count is fixed because every iteration also rebuilds the tree, untimed work that a count
// chosen by measured time would not take into account.
BENCHMARK(ImportOurs)->Name("Import32k/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportReference)->Name("Import32k/reference")->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
