// The crossword's layout generator against the least work any generator that tries each start
// once must do: the same words copied and one fit test of every word at every cell of the grid,
// across and down (2 x N x N x words tests). Rows: 100 course-like words of 3 to 12 letters on
// the large grid, three hostile lists (no word fits, one word 100 times, words of 10,000
// letters), each with its own reference on the same words, and 5,000 word pairs through the
// screen's path (the grid's AddWordPair for every pair, then its NewPuzzle), against the pairs
// copied and the fit tests of the 100 words a puzzle takes.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "screens/home/crossword/CCrosswordGrid.h"
#include "screens/home/crossword/CCrosswordLayout.h"

namespace {

constexpr int kSize = 15;
constexpr int kWords = 100;
constexpr int kManyPairs = 5000;

std::vector<std::wstring> CourseLikeWords() {
  plat::srand(11);
  std::vector<std::wstring> words;
  for (int i = 0; i < kWords; ++i) {
    const int length = 3 + plat::rand() % 10;
    std::wstring word;
    for (int k = 0; k < length; ++k) word.push_back(static_cast<wchar_t>(L'A' + plat::rand() % 26));
    words.push_back(word);
  }
  return words;
}

std::vector<std::wstring> LongWords(int length) {
  std::vector<std::wstring> words;
  for (int i = 0; i < kWords; ++i) {
    std::wstring word(static_cast<std::size_t>(length), L'A');
    for (int k = 0; k < length; k += 7) word[static_cast<std::size_t>(k)] = static_cast<wchar_t>(L'A' + (i + k) % 26);
    words.push_back(word);
  }
  return words;
}

std::vector<std::wstring> OneWordRepeated() { return std::vector<std::wstring>(kWords, L"CROSSWORD"); }

// The grid one generation of these words gives, for the reference's fit tests.
std::wstring LaidOut(const std::vector<std::wstring>& words) {
  CCrosswordLayout layout({});
  layout.SetSeedSource([] { return 5u; });
  for (const std::wstring& w : words) layout.AddWord(w);
  return layout.Generate(kSize);
}

void Ours(benchmark::State& state, const std::vector<std::wstring>& words) {
  int placed = 0;
  CCrosswordLayout layout([&placed](int, int, const std::wstring&, int) { ++placed; });
  layout.SetSeedSource([] { return 5u; });
  for (auto _ : state) {
    for (const std::wstring& w : words) layout.AddWord(w);
    benchmark::DoNotOptimize(layout.Generate(kSize));
  }
  benchmark::DoNotOptimize(placed);
}

bool FitsAt(const std::wstring& grid, const std::wstring& word, int x, int y, int dx, int dy) {
  for (std::size_t k = 0; k < word.size(); ++k, x += dx, y += dy) {
    if (x >= kSize || y >= kSize) return false;
    const wchar_t cell = grid[static_cast<std::size_t>(x * kSize + y)];
    if (cell != L'*' && cell != word[k]) return false;
  }
  return true;
}

void Reference(benchmark::State& state, const std::vector<std::wstring>& words) {
  const std::wstring grid = LaidOut(words);
  for (auto _ : state) {
    std::vector<std::wstring> copies(words.begin(), words.end());
    int fits = 0;
    for (const std::wstring& word : copies)
      for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) fits += FitsAt(grid, word, x, y, 1, 0) + FitsAt(grid, word, x, y, 0, 1);
    benchmark::DoNotOptimize(fits);
  }
}

// Word pairs as the course's list holds them: an answer of 3 to 12 letters and a clue.
using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;
const Pairs& ManyPairs() {
  static const Pairs pairs = [] {
    plat::srand(13);
    Pairs out;
    for (int i = 0; i < kManyPairs; ++i) {
      const int length = 3 + plat::rand() % 10;
      std::wstring word;
      for (int k = 0; k < length; ++k) word.push_back(static_cast<wchar_t>(L'A' + plat::rand() % 26));
      out.emplace_back(word, L"clue " + std::to_wstring(i) + L" for " + word);
    }
    return out;
  }();
  return pairs;
}

// The screen's path without its windows: the pairs loaded (copied), then the grid's puzzle built
// as the grid window builds it before drawing (a grid without a window draws nothing).
void ManyPairsOurs(benchmark::State& state) {
  CCrosswordGrid grid;
  grid.SetSeedSource([] { return 5u; });
  grid.Resize(0, 0, kSize);
  for (auto _ : state) {
    const Pairs loaded(ManyPairs().begin(), ManyPairs().end());
    grid.Clear();
    for (const auto& [word, clue] : loaded) grid.AddWordPair(word, clue);
    grid.NewPuzzle();
    benchmark::DoNotOptimize(grid.GetAcrossList().size());
  }
}

// The pairs copied as the screen's list takes them, and the fit tests of the first 100 answers
// (the words a puzzle takes) on the grid they lay out.
void ManyPairsReference(benchmark::State& state) {
  std::vector<std::wstring> first(kWords);
  for (int i = 0; i < kWords; ++i) first[static_cast<std::size_t>(i)] = ManyPairs()[static_cast<std::size_t>(i)].first;
  const std::wstring grid = LaidOut(first);
  for (auto _ : state) {
    Pairs copies(ManyPairs().begin(), ManyPairs().end());
    int fits = 0;
    for (int i = 0; i < kWords; ++i) {
      const std::wstring& word = copies[static_cast<std::size_t>(i)].first;
      for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) fits += FitsAt(grid, word, x, y, 1, 0) + FitsAt(grid, word, x, y, 0, 1);
    }
    benchmark::DoNotOptimize(fits);
  }
}

const std::vector<std::wstring>& Course() {
  static const auto words = CourseLikeWords();
  return words;
}
const std::vector<std::wstring>& NoneFits() {
  static const auto words = LongWords(16);
  return words;
}
const std::vector<std::wstring>& Repeated() {
  static const auto words = OneWordRepeated();
  return words;
}
const std::vector<std::wstring>& Huge() {
  static const auto words = LongWords(10000);
  return words;
}

void CrosswordLayoutOurs(benchmark::State& s) { Ours(s, Course()); }
void CrosswordLayoutReference(benchmark::State& s) { Reference(s, Course()); }
void NoWordFitsOurs(benchmark::State& s) { Ours(s, NoneFits()); }
void NoWordFitsReference(benchmark::State& s) { Reference(s, NoneFits()); }
void OneWordRepeatedOurs(benchmark::State& s) { Ours(s, Repeated()); }
void OneWordRepeatedReference(benchmark::State& s) { Reference(s, Repeated()); }
void HugeWordsOurs(benchmark::State& s) { Ours(s, Huge()); }
void HugeWordsReference(benchmark::State& s) { Reference(s, Huge()); }

}  // namespace

BENCHMARK(CrosswordLayoutOurs)->Name("CrosswordLayout/ours");
BENCHMARK(CrosswordLayoutReference)->Name("CrosswordLayout/reference");
BENCHMARK(NoWordFitsOurs)->Name("CrosswordNoWordFits/ours");
BENCHMARK(NoWordFitsReference)->Name("CrosswordNoWordFits/reference");
BENCHMARK(OneWordRepeatedOurs)->Name("CrosswordOneWordRepeated/ours");
BENCHMARK(OneWordRepeatedReference)->Name("CrosswordOneWordRepeated/reference");
BENCHMARK(HugeWordsOurs)->Name("CrosswordHugeWords/ours");
BENCHMARK(HugeWordsReference)->Name("CrosswordHugeWords/reference");
BENCHMARK(ManyPairsOurs)->Name("CrosswordManyPairs/ours");
BENCHMARK(ManyPairsReference)->Name("CrosswordManyPairs/reference");

BENCHMARK_MAIN();
