// The crossword's layout generator, read back by a checker of its own: every reported word stands
// at its place between free cells, every run of two or more letters is a word of the list, and no
// letter lies outside the reported words.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "screens/home/crossword/CCrosswordLayout.h"

namespace {

// Runs the layout generator on word lists and examines both of its results: the string of cells
// and the words reported through the callback. Generate collects the two in a Layout, and Check
// then compares them with each other and with the word list, without asking the generator
// anything. The fixed cases state how many words must fit, while the later tests try many seeds
// and random lists. Direction 1 runs across along x and 0 runs down along y.
struct Placement {
  int x;
  int y;
  std::wstring word;
  int direction;
};

// The cells lie column by column: (x, y) is at x * size + y. An asterisk marks a cell without a
// letter.
struct Layout {
  std::wstring cells;
  std::vector<Placement> placed;
};

Layout Generate(const std::vector<std::wstring>& words, int size, unsigned seed = 7) {
  Layout out;
  // The callback reports each placed word while Generate runs, so placed is filled by the time the
  // cells are returned.
  CCrosswordLayout layout([&out](int x, int y, const std::wstring& word, int direction) {
    out.placed.push_back(Placement{x, y, word, direction});
  });
  layout.SetSeedSource([seed] { return seed; });
  for (const std::wstring& word : words) layout.AddWord(word);
  out.cells = layout.Generate(size);
  return out;
}

// Empty when the layout holds together, else what is wrong.
std::string Check(const Layout& layout, const std::vector<std::wstring>& words, int size) {
  if (layout.cells.size() != static_cast<std::size_t>(size * size)) return "wrong result size";
  auto at = [&](int x, int y) { return layout.cells[static_cast<std::size_t>(x * size + y)]; };
  // Everything outside the square counts as blocked, so a word may begin or end at the edge. The
  // range tests come first and keep at() within the string.
  auto blocked = [&](int x, int y) { return x < 0 || y < 0 || x >= size || y >= size || at(x, y) == L'*'; };
  std::map<std::wstring, int> available;
  for (const std::wstring& w : words) ++available[w];
  std::vector<std::vector<int>> covered(static_cast<std::size_t>(size), std::vector<int>(static_cast<std::size_t>(size)));
  std::set<std::tuple<int, int, int>> starts;
  for (const Placement& p : layout.placed) {
    // The count allows a word as many places as it has copies in the list. A word that is not
    // listed starts at zero, so its first placement already fails.
    if (--available[p.word] < 0) return "a word placed more often than listed";
    // An across and a down word may share a start, so the direction is part of the key.
    if (!starts.insert({p.x, p.y, p.direction}).second) return "two words at one start";
    const int dx = p.direction == 1 ? 1 : 0;
    const int dy = 1 - dx;
    // A letter directly before or after the word would make the run on the grid longer than the
    // word reported.
    if (!blocked(p.x - dx, p.y - dy)) return "a letter before a word";
    const int n = static_cast<int>(p.word.size());
    if (!blocked(p.x + n * dx, p.y + n * dy)) return "a letter after a word";
    for (int i = 0; i < n; ++i) {
      const int x = p.x + i * dx;
      const int y = p.y + i * dy;
      if (blocked(x, y) || at(x, y) != p.word[static_cast<std::size_t>(i)]) return "a word not where it was reported";
      ++covered[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }
  }
  const std::set<std::wstring> known(words.begin(), words.end());
  for (int d = 0; d < 2; ++d) {
    for (int line = 0; line < size; ++line) {
      std::wstring run;
      // The extra step at i == size acts as a blocked cell and closes a run that reaches the edge.
      for (int i = 0; i <= size; ++i) {
        const int x = d == 0 ? i : line;
        const int y = d == 0 ? line : i;
        if (i < size && !blocked(x, y)) {
          run.push_back(at(x, y));
          continue;
        }
        // A single letter is no run of its own: it is normally part of a word in the other
        // direction.
        if (run.size() >= 2 && !known.count(run)) return "a run that is no word of the list";
        run.clear();
      }
    }
  }
  // The runs say nothing about a lone letter, nor about a listed word that stands on the grid but
  // was never reported. Both show up here as cells that no placement covered.
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y)
      if (!blocked(x, y) && covered[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] == 0)
        return "a letter outside the placed words";
  return "";
}

struct Case {
  const char* name;
  std::vector<std::wstring> words;
  int size;
  int placed;                // how many words are reported
  std::vector<int> rows;     // the rows that hold letters, when given
};

// Each Case gives a word list, a side length and the number of words that must be placed; an empty
// rows list leaves the rows unchecked.
class CrosswordLayoutCases : public ::testing::TestWithParam<Case> {};

TEST_P(CrosswordLayoutCases, PlacesWhatFitsAndHoldsTogether) {
  const Case& c = GetParam();
  const Layout layout = Generate(c.words, c.size);
  EXPECT_EQ(Check(layout, c.words, c.size), "");
  EXPECT_EQ(static_cast<int>(layout.placed.size()), c.placed);
  if (!c.rows.empty()) {
    std::set<int> rows;
    for (int x = 0; x < c.size; ++x)
      for (int y = 0; y < c.size; ++y)
        if (layout.cells[static_cast<std::size_t>(x * c.size + y)] != L'*') rows.insert(y);
    EXPECT_EQ(std::vector<int>(rows.begin(), rows.end()), c.rows);
  }
}

// The case names become part of the test names, so they must be unique and may hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Lists, CrosswordLayoutCases,
    ::testing::Values(
        Case{"OneWordAcrossFromTheCorner", {L"CAT"}, 5, 1, {0}},
        Case{"AWordAsLongAsTheSide", {L"HOUSE"}, 5, 1, {0}},
        Case{"AWordLongerThanTheSide", {L"HOUSES"}, 5, 0, {}},
        Case{"SideOfTwoBlocksEveryStart", {L"AB", L"CD"}, 2, 0, {}},
        Case{"EmptyList", {}, 10, 0, {}},
        Case{"ARepeatedWordIsPlacedTwice", {L"TEN", L"TEN"}, 5, 2, {}},
        // A word beside the first would make two-letter runs that are no words.
        Case{"NoWordBesideAnother", {L"ABC", L"DEF", L"GHI"}, 3, 2, {0, 2}},
        Case{"AWordOfTwentyLettersOnTheLargestGrid", {std::wstring(20, L'Q')}, 20, 1, {0}},
        Case{"AWordLongerThanTheLargestGrid", {std::wstring(25, L'Q')}, 20, 0, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CrosswordLayout, OneWordStandsAcrossFromTheTopLeft) {
  const Layout layout = Generate({L"CAT"}, 5);
  ASSERT_EQ(layout.placed.size(), 1u);
  EXPECT_EQ(layout.placed[0].x, 0);
  EXPECT_EQ(layout.placed[0].y, 0);
  EXPECT_EQ(layout.placed[0].direction, 1);
  // With a side of 5, the cells (0, 0), (1, 0) and (2, 0) are at 0, 5 and 10. The other 25 - 3 =
  // 22 cells are blocked.
  EXPECT_EQ(layout.cells.substr(0, 1) + layout.cells.substr(5, 1) + layout.cells.substr(10, 1), L"CAT");
  EXPECT_EQ(std::count(layout.cells.begin(), layout.cells.end(), L'*'), 22);
}

TEST(CrosswordLayout, AddWordRefusesShortWordsFreeMarksAndTheHundredAndFirst) {
  CCrosswordLayout layout({});
  EXPECT_EQ(layout.AddWord(L""), 0);
  EXPECT_EQ(layout.AddWord(L"A"), 0);
  EXPECT_EQ(layout.AddWord(L"A*B"), 0);
  // The three refused words take up no room: 99 more and HUNDREDTH make exactly 100, and the next
  // one is turned away.
  for (int i = 0; i < 99; ++i) ASSERT_EQ(layout.AddWord(L"WORD"), 1);
  EXPECT_EQ(layout.AddWord(L"HUNDREDTH"), 1);
  EXPECT_EQ(layout.AddWord(L"ONEMORE"), 0);
  EXPECT_EQ(layout.GetWordCount(), 100);
}

TEST(CrosswordLayout, LettersCompareExactly) {
  // The seed changes the order in which the words are tried, so twenty seeds give the lower-case
  // word many chances to meet CAT.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    const Layout layout = Generate({L"CAT", L"tea", L"Tea"}, 5, seed);
    EXPECT_EQ(Check(layout, {L"CAT", L"tea", L"Tea"}, 5), "");
    for (const Placement& p : layout.placed) {
      if (p.word != L"tea") continue;
      // "tea" never shares its first letter with CAT's T.
      for (const Placement& q : layout.placed) {
        if (q.word == L"CAT" && q.direction != p.direction) {
          // Two words at right angles cross when the down word's x lies within the across word's
          // three columns and the across word's y within the down word's three rows.
          const bool crosses = p.direction == 0 ? (p.x >= q.x && p.x < q.x + 3 && q.y >= p.y && q.y < p.y + 3)
                                                : (q.x >= p.x && q.x < p.x + 3 && p.y >= q.y && p.y < q.y + 3);
          EXPECT_FALSE(crosses) << "seed " << seed;
        }
      }
    }
  }
}

TEST(CrosswordLayout, TheListIsEmptyAfterAGeneration) {
  int calls = 0;
  CCrosswordLayout layout([&calls](int, int, const std::wstring&, int) { ++calls; });
  layout.AddWord(L"CAT");
  layout.Generate(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(layout.GetWordCount(), 0);
  // The first generation used up the list, so the second returns 25 blocked cells and reports
  // nothing.
  EXPECT_EQ(layout.Generate(5), std::wstring(25, L'*'));
  EXPECT_EQ(calls, 1);
}

std::vector<std::wstring> CourseLikeWords(unsigned seed, int count, int shortest, int longest) {
  plat::srand(seed);
  std::vector<std::wstring> words;
  for (int i = 0; i < count; ++i) {
    // Both limits are included: 2 and 8 give 2 + (0 to 6). The letters come from A to H only, so
    // words often share one.
    const int length = shortest + plat::rand() % (longest - shortest + 1);
    std::wstring word;
    for (int k = 0; k < length; ++k) word.push_back(static_cast<wchar_t>(L'A' + plat::rand() % 8));
    words.push_back(word);
  }
  return words;
}

TEST(CrosswordLayout, TheSameSeedGivesTheSameLayout) {
  const auto words = CourseLikeWords(3, 40, 2, 8);
  const Layout first = Generate(words, 15, 1234);
  const Layout second = Generate(words, 15, 1234);
  EXPECT_EQ(first.cells, second.cells);
  ASSERT_EQ(first.placed.size(), second.placed.size());
  bool differs = false;
  // Two seeds may happen to give the same layout, so up to nine others are tried until one
  // differs.
  for (unsigned seed = 1; seed < 10 && !differs; ++seed) differs = Generate(words, 15, 1234 + seed).cells != first.cells;
  EXPECT_TRUE(differs);
}

// Small alphabets make many crossings and many runs beside letters; long words reach the memo's end.
TEST(CrosswordLayout, ManyListsHoldTogether) {
  int placed = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    const int size = seed % 2 ? 15 : 10;
    // Every third seed allows words of up to 30 letters, longer than either side, which the
    // generator has to leave out.
    auto words = CourseLikeWords(seed, 100, 2, seed % 3 ? 12 : 30);
    const Layout layout = Generate(words, size, seed);
    ASSERT_EQ(Check(layout, words, size), "") << "seed " << seed;
    placed += static_cast<int>(layout.placed.size());
  }
  // A grid without words would pass Check, so the total must also exceed 300, an average of more
  // than five words a layout.
  EXPECT_GT(placed, 60 * 5);
}

}  // namespace
