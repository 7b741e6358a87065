// Course data files: saving and loading 200,000 records of several classes in eight data
// groups of one compound file, against reading the file's bytes alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/CDATACSimSTATE.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAUsrProgress.h"
#include "data/DataGroupFile.h"
#include "data/DataListDesc.h"
#include "data/TCompoundDoc.h"
#include "platform/core/Text.h"

namespace {

// 40 lists of 5,000 records, ID maps and ordered lists of four classes in turn, five lists
// to a data group, as a course file holds many lists of a few thousand records each.
constexpr int kLists = 40;
// Must divide kLists exactly: the loops run over kLists / kListsPerGroup = 40 / 5 = 8 groups, and
// with a remainder the last lists would be neither saved nor loaded while still being counted in
// kRecords.
constexpr int kListsPerGroup = 5;
constexpr int kRecordsPerList = 5000;
constexpr int kRecords = kLists * kRecordsPerList;

// Picks the record class from list % 4, in the same order as the table in ListClass. The two must
// change together, or a list would be declared for one class and filled with another. List 6, for
// example, gives 6 % 4 = 2, a CDATAGDictionary in both places.
std::unique_ptr<CDATABase> MakeRecord(int list, int i) {
  switch (list % 4) {
    case 0: {
      auto word = std::make_unique<CDATACVocabulary>();
      word->m_iID = i;
      word->m_strWord = L"palabra" + std::to_wstring(i);
      word->m_strText2 = L"word" + std::to_wstring(i);
      word->m_strSoundName = L"SND_01_CH01S" + std::to_wstring(i);
      return word;
    }
    case 1: {
      auto result = std::make_unique<CDATAUsrProgress>();
      result->m_strChapter = L"05";
      // Runs through 0 to 100 and starts again: record 100 scores 100, record 101 scores 0.
      result->m_iScore = i % 101;
      return result;
    }
    case 2: {
      auto entry = std::make_unique<CDATAGDictionary>();
      entry->m_iID = i;
      entry->m_strText2 = L"entrada" + std::to_wstring(i);
      return entry;
    }
    default: {
      auto state = std::make_unique<CDATACSimSTATE>();
      state->m_iSTATE_ID = i;
      state->m_strText1 = L"context";
      return state;
    }
  }
}

const plat::CRuntimeClass* ListClass(int list) {
  static const plat::CRuntimeClass* classes[] = {
      RUNTIME_CLASS(CDATACVocabulary), RUNTIME_CLASS(CDATAUsrProgress), RUNTIME_CLASS(CDATAGDictionary),
      RUNTIME_CLASS(CDATACSimSTATE)};
  return classes[list % 4];
}

struct Lists {
  std::vector<std::unique_ptr<DataListDesc>> lists;

  // The descriptors are held by unique_ptr, so a Lists can be moved but not copied. LoadOurs uses
  // the move assignment to drop a loaded set.
  Lists(Lists&&) = default;
  Lists& operator=(Lists&&) = default;
  // With filled false the lists have the same kinds and classes but no records, which is what a
  // load needs as its target. Kinds alternate by l % 2 and classes by l % 4, so the ID maps hold
  // CDATACVocabulary and CDATAGDictionary and the object lists hold the other two.
  explicit Lists(bool filled) {
    for (int l = 0; l < kLists; ++l) {
      const int kind = l % 2 == 0 ? DataListDesc::kIdMap : DataListDesc::kObjectList;
      lists.push_back(std::make_unique<DataListDesc>(kind, ListClass(l)));
      // The key is the record's index, unique within its list but repeated from list to list.
      if (filled)
        for (int i = 0; i < kRecordsPerList; ++i) lists.back()->Add(MakeRecord(l, i), static_cast<DWORD>(i));
    }
  }
  // The lists of group g, all in the stream named after it.
  std::vector<GroupListRef> Group(int g) const {
    // The references hold plain pointers into this object, so they are good only while it lives.
    // Group 2 covers lists 10 to 14, under the stream name "Group2".
    std::vector<GroupListRef> refs;
    for (int l = g * kListsPerGroup; l < (g + 1) * kListsPerGroup; ++l)
      refs.push_back({lists[l].get(), L"Group" + std::to_wstring(g)});
    return refs;
  }
};

// The process id in the name keeps two runs at the same time apart. The path is worked out once,
// so saving, loading and removing all meet at the same file.
std::wstring BenchFile() {
  static const std::string path = std::filesystem::temp_directory_path().string() + "/orv-bench-records-" +
                                  std::to_string(getpid()) + ".orv";
  return plat::FromUtf8(path);
}

// Writes all groups through one document and releases its streams after the last. Group numbers
// passed on start at 1 while stream names start at "Group0"; LoadOurs has to use the same pairing.
void SaveAll(const Lists& lists) {
  TCompoundDoc doc;
  std::vector<std::wstring> log;
  for (int g = 0; g < kLists / kListsPerGroup; ++g)
    if (!SaveActivityInternal(doc, BenchFile(), g + 1, lists.Group(g), TRUE, log))
      throw std::runtime_error("save failed");
  doc.ReleaseStreams();
}

void Save(benchmark::State& state) {
  // Built before the loop, so making the records is not timed.
  const Lists lists(true);
  for (auto _ : state) {
    // Each iteration writes a new file instead of going over the previous one; the removal itself
    // is inside the timing.
    std::filesystem::remove(plat::ToUtf8(BenchFile()));
    SaveAll(lists);
  }
  // The counter is multiplied by the iterations and divided by the time: at 100 ms an iteration,
  // 200,000 records give 2,000,000 a second.
  state.counters["records/s"] = benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
}

void LoadOurs(benchmark::State& state) {
  // Saves its own input, so this benchmark also works when it is run alone through a filter.
  SaveAll(Lists(true));
  for (auto _ : state) {
    Lists lists(false);
    TCompoundDoc doc;
    std::vector<std::wstring> log;
    for (int g = 0; g < kLists / kListsPerGroup; ++g)
      if (!LoadActivityInternal(doc, BenchFile(), g + 1, lists.Group(g), TRUE, log))
        state.SkipWithError("load failed");
    doc.ReleaseStreams();
    benchmark::DoNotOptimize(lists);
    state.PauseTiming();  // deleting the records is not loading them
    // The move assignment destroys the loaded records while the clock is stopped. What leaves
    // scope at the end of the iteration is then only the new, empty set.
    lists = Lists(false);
    state.ResumeTiming();
  }
  state.counters["records/s"] = benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
}

void LoadReference(benchmark::State& state) {
  SaveAll(Lists(true));
  for (auto _ : state) {
    std::ifstream in(plat::ToUtf8(BenchFile()), std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
  // Uses the record count although no record is made here, so that the figure compares directly
  // with Load/ours.
  state.counters["records/s"] = benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove(plat::ToUtf8(BenchFile()));
}

// One ID map of 50,000 dictionary entries in one stream: the shape of the largest global
// list, whose load time is bound by the ID map's inserts.
constexpr int kMapRecords = 50000;

std::wstring MapBenchFile() {
  static const std::string path = std::filesystem::temp_directory_path().string() + "/orv-bench-idmap-" +
                                  std::to_string(getpid()) + ".orv";
  return plat::FromUtf8(path);
}

// Passing 2 as the list number makes MakeRecord return dictionary entries, with IDs 0 to 49,999
// that equal their keys. Group 12 and the name "Dictionary" must match those in LoadIdMapOurs.
void SaveDictionary() {
  DataListDesc dictionary(DataListDesc::kIdMap, RUNTIME_CLASS(CDATAGDictionary));
  for (int i = 0; i < kMapRecords; ++i) dictionary.Add(MakeRecord(2, i), static_cast<DWORD>(i));
  std::filesystem::remove(plat::ToUtf8(MapBenchFile()));
  TCompoundDoc doc;
  std::vector<std::wstring> log;
  if (!SaveActivityInternal(doc, MapBenchFile(), 12, {{&dictionary, L"Dictionary"}}, FALSE, log))
    throw std::runtime_error("save failed");
}

void LoadIdMapOurs(benchmark::State& state) {
  SaveDictionary();
  for (auto _ : state) {
    // Held by pointer so that it can be destroyed at a chosen point, inside the pause below.
    auto dictionary = std::make_unique<DataListDesc>(DataListDesc::kIdMap, RUNTIME_CLASS(CDATAGDictionary));
    TCompoundDoc doc;
    std::vector<std::wstring> log;
    // The count is checked as well as the result, so a load that lost entries cannot pass as a
    // fast one.
    if (!LoadActivityInternal(doc, MapBenchFile(), 12, {{dictionary.get(), L"Dictionary"}}, FALSE, log) ||
        dictionary->m_pMap->GetCount() != static_cast<std::size_t>(kMapRecords))
      state.SkipWithError("load failed");
    benchmark::DoNotOptimize(dictionary);
    state.PauseTiming();
    dictionary.reset();
    state.ResumeTiming();
  }
  state.counters["records/s"] = benchmark::Counter(kMapRecords, benchmark::Counter::kIsIterationInvariantRate);
}

void LoadIdMapReference(benchmark::State& state) {
  SaveDictionary();
  for (auto _ : state) {
    std::ifstream in(plat::ToUtf8(MapBenchFile()), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["records/s"] = benchmark::Counter(kMapRecords, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove(plat::ToUtf8(MapBenchFile()));
}

}  // namespace

// Benchmarks run in the order they are registered. Each reference comes after its counterpart and
// removes the data file that both used.
BENCHMARK(Save)->Name("Save/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadOurs)->Name("Load/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadReference)->Name("Load/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadIdMapOurs)->Name("LoadIdMap/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadIdMapReference)->Name("LoadIdMap/reference")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
