// Arranges a list of answer words into a square crossword of N x N cells (N at most 20) and
// reports each placed word. No window, no resources: the crossword grid hands it the answers of
// every new puzzle and asks for a layout of its size.
//
// Cells are (x, y), x the column and y the row from the top left; across runs toward larger x,
// down toward larger y. '*' marks a free cell while the layout is built and a blocked cell in the
// result. A word that finds no place is simply absent; nothing is reported for it.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CCrosswordLayout {
 public:
  static constexpr int kMaxSize = 20;
  static constexpr int kMaxWords = 100;
  static constexpr wchar_t kFree = L'*';
  static constexpr int kAcross = 1;
  static constexpr int kDown = 0;

  // Called for each placed word while the layout is built: start cell, text, kAcross or kDown.
  using TPlacement = std::function<void(int x, int y, const std::wstring& word, int direction)>;
  // Gives the shuffle's seed: the time in seconds unless a test sets its own.
  using TSeedSource = std::function<unsigned()>;

  explicit CCrosswordLayout(TPlacement placement);

  // 1 when added, 0 when refused: fewer than two letters, a '*' in it (that marks free cells),
  // or the list already full. The text is copied.
  int AddWord(const std::wstring& text);
  // Lays the words out on a grid of `size` cells a side (clamped to 0..20) and answers
  // size x size cells, cell (x, y) at index x * size + y. Every placement is reported before it
  // returns; the word list is empty afterwards.
  std::wstring Generate(int size);
  void ClearWords();
  int GetWordCount() const { return static_cast<int>(m_aWords.size()); }

  void SetSeedSource(TSeedSource source) { m_SeedSource = std::move(source); }

 private:
  // One answer of the list; a placed word is used and no longer offered.
  struct TWord {
    std::wstring m_strText;
    bool m_bUsed = false;
  };

  using TGrid = std::array<std::array<wchar_t, kMaxSize>, kMaxSize>;
  using TFlags = std::array<std::array<bool, kMaxSize>, kMaxSize>;

  void Shuffle();
  void SortWords();
  // The four sweeps, column by column. The free passes stop at their first placement; the
  // letter passes sweep on, so later cells see the letters placed earlier in the sweep.
  void PassFromLetters(int direction);
  bool PassFromFree(int direction);
  // Tries the cell as a start unless it was tried before in that direction; true when a word
  // was placed there.
  bool VisitCell(int x, int y, int direction);
  bool TryAt(int x, int y, int direction);
  void ReadSlot(int x, int y, int direction);
  bool IsRejected(const std::wstring& word) const;
  bool Fits(int x, int y, int direction, const std::wstring& word) const;
  // The first position of the word whose crossing run is no word of the list, or -1.
  int FailingCrossing(int x, int y, int direction, const std::wstring& word);
  void Write(int x, int y, int direction, const std::wstring& word);
  void Erase(int x, int y, int direction, std::size_t length);
  // The unbroken run of letters through a cell, perpendicular to `direction`, in m_aRun; empty
  // when a placed word of that perpendicular direction lies in it (the run would lengthen that word).
  std::wstring_view CrossingRun(int x, int y, int direction);
  void MarkPlaced(int x, int y, int direction, std::size_t length);
  bool IsKnownWord(std::wstring_view run) const;
  wchar_t& Cell(int x, int y) { return m_aCells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }
  wchar_t Cell(int x, int y) const { return m_aCells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }
  bool& Tried(int x, int y, int direction);
  TFlags& Owned(int direction) { return direction == kAcross ? m_aAcrossOwned : m_aDownOwned; }
  const TFlags& Owned(int direction) const { return direction == kAcross ? m_aAcrossOwned : m_aDownOwned; }

  TPlacement m_Placement;
  TSeedSource m_SeedSource;
  TGrid m_aCells{};
  TFlags m_aAcrossTried{};
  TFlags m_aDownTried{};
  TFlags m_aAcrossOwned{};  // the cell belongs to a placed across word
  TFlags m_aDownOwned{};
  // (position, letter) refused from the start being tried: it holds that attempt's number, so a new
  // attempt starts with an empty memo without clearing it.
  std::array<std::array<unsigned, 256>, kMaxSize> m_aMemo{};
  unsigned m_nAttempt = 0;
  bool m_bMemoUsed = false;  // something refused in this attempt
  std::array<wchar_t, kMaxSize + 1> m_aSlot{};
  std::array<wchar_t, kMaxSize> m_aRun{};
  int m_iSlotLength = 0;
  int m_iSize = 0;
  std::vector<TWord> m_aWords;
  std::vector<std::size_t> m_aSorted;  // indexes into m_aWords, by text
  bool m_bChanged = false;
};
