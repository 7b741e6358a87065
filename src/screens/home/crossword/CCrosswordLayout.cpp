/*
 * Builds a crossword by greedy search: Generate shuffles the added words, sweeps the grid for
 * start cells and keeps the first word that fits at each. A trial copies the row or column into
 * m_aSlot, writes the word into m_aCells, checks the runs it forms crosswise and then either marks
 * the word used and reports it or takes its letters out again. Tried flags bound the search, and
 * owned flags keep placed words from being lengthened or overlaid. Generate consumes the word
 * list, so it has to be filled again before the next call.
 */
#include "screens/home/crossword/CCrosswordLayout.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/core/Random.h"

namespace {

// Letters from 256 up have no row of the rejection memo.
constexpr wchar_t kMemoLetters = 256;

}  // namespace

CCrosswordLayout::CCrosswordLayout(TPlacement placement)
    : m_Placement(std::move(placement)),
      m_SeedSource([] { return static_cast<unsigned>(std::time(nullptr)); }) {
  // AddWord stops at kMaxWords, so neither list outgrows this reservation.
  m_aWords.reserve(kMaxWords);
  m_aSorted.reserve(kMaxWords);
}

int CCrosswordLayout::AddWord(const std::wstring& text) {
  // There is no upper limit on length: a word longer than the grid is accepted and simply fits no
  // slot later, so 1 does not promise a placement.
  if (text.size() < 2 || static_cast<int>(m_aWords.size()) >= kMaxWords) return 0;
  if (text.find(kFree) != std::wstring::npos) return 0;
  m_aWords.push_back(TWord{text, false});
  return 1;
}

void CCrosswordLayout::ClearWords() {
  m_aWords.clear();
  m_aSorted.clear();
}

std::wstring CCrosswordLayout::Generate(int size) {
  m_iSize = std::clamp(size, 0, kMaxSize);
  const auto n = static_cast<std::size_t>(m_iSize);
  std::wstring result(n * n, kFree);
  if (m_aWords.empty()) return result;
  // m_aSorted holds indexes into m_aWords, so the shuffle has to come first; swapping words after
  // the sort would break the binary search in IsKnownWord.
  Shuffle();
  SortWords();
  m_aAcrossTried = TFlags{};
  m_aDownTried = TFlags{};
  m_aAcrossOwned = TFlags{};
  m_aDownOwned = TFlags{};
  for (auto& column : m_aCells) column.fill(kFree);
  PassFromFree(kAcross);
  // Words through existing letters come first: the free passes run only when both letter sweeps
  // placed nothing, and one placement there leads back to the letters. Each visit that goes
  // further uses up a tried flag, so there are at most 2 x N x N trials.
  for (;;) {
    m_bChanged = false;
    PassFromLetters(kDown);
    PassFromLetters(kAcross);
    if (m_bChanged) continue;
    if (PassFromFree(kDown)) continue;
    if (PassFromFree(kAcross)) continue;
    break;
  }
  ClearWords();
  for (int x = 0; x < m_iSize; ++x)
    for (int y = 0; y < m_iSize; ++y) result[static_cast<std::size_t>(x * m_iSize + y)] = Cell(x, y);
  return result;
}

void CCrosswordLayout::Shuffle() {
  const int count = static_cast<int>(m_aWords.size());
  if (count < 2) return;
  plat::srand(m_SeedSource());
  for (int i = 0; i < count; ++i) {
    const int r = plat::rand();
    // Maps 0..kRandMax to 0..count - 1: with 5 words, r = 0 gives 0 and r = kRandMax gives 4. The
    // order matters because TryAt takes the first word that fits.
    const int j = (count - 1) * r / plat::kRandMax;
    std::swap(m_aWords[static_cast<std::size_t>(i)], m_aWords[static_cast<std::size_t>(j)]);
  }
}

void CCrosswordLayout::SortWords() {
  m_aSorted.clear();
  for (std::size_t i = 0; i < m_aWords.size(); ++i) m_aSorted.push_back(i);
  std::sort(m_aSorted.begin(), m_aSorted.end(),
            [this](std::size_t a, std::size_t b) { return m_aWords[a].m_strText < m_aWords[b].m_strText; });
}

bool& CCrosswordLayout::Tried(int x, int y, int direction) {
  TFlags& flags = direction == kAcross ? m_aAcrossTried : m_aDownTried;
  return flags[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

void CCrosswordLayout::PassFromLetters(int direction) {
  for (int x = 0; x < m_iSize; ++x)
    for (int y = 0; y < m_iSize; ++y)
      if (Cell(x, y) != kFree) VisitCell(x, y, direction);
}

bool CCrosswordLayout::PassFromFree(int direction) {
  for (int x = 0; x < m_iSize; ++x)
    for (int y = 0; y < m_iSize; ++y)
      if (Cell(x, y) == kFree && VisitCell(x, y, direction)) return true;
  return false;
}

bool CCrosswordLayout::VisitCell(int x, int y, int direction) {
  bool& tried = Tried(x, y, direction);
  if (tried) return false;
  // Set before the checks, so a start refused now is not tried again in this direction even if
  // letters around it change.
  tried = true;
  const bool across = direction == kAcross;
  // A letter just before the start would join the word's run. At least three cells must also
  // remain: with N = 20 the last start is 17, since 17 + 2 < 20 but 18 + 2 is not.
  const bool openBefore = across ? (x == 0 || Cell(x - 1, y) == kFree) : (y == 0 || Cell(x, y - 1) == kFree);
  const bool room = (across ? x : y) + 2 < m_iSize;
  return openBefore && room && TryAt(x, y, direction);
}

void CCrosswordLayout::ReadSlot(int x, int y, int direction) {
  // The slot reaches to the grid's edge, so x = 15 in a grid of 20 gives 5 cells. Write, Erase and
  // FailingCrossing use this copy to tell earlier letters from those of the word on trial.
  m_iSlotLength = 0;
  for (int i = direction == kAcross ? x : y; i < m_iSize; ++i)
    m_aSlot[static_cast<std::size_t>(m_iSlotLength++)] = direction == kAcross ? Cell(i, y) : Cell(x, i);
  m_aSlot[static_cast<std::size_t>(m_iSlotLength)] = 0;
}

bool CCrosswordLayout::TryAt(int x, int y, int direction) {
  ReadSlot(x, y, direction);
  // When the counter wraps to 0, old memo entries could match again, so the table is zeroed and
  // counting resumes at 1; 0 stays the value for never refused.
  if (++m_nAttempt == 0) {
    for (auto& row : m_aMemo) row.fill(0);
    m_nAttempt = 1;
  }
  m_bMemoUsed = false;
  const auto slot = static_cast<std::size_t>(m_iSlotLength);
  for (TWord& word : m_aWords) {
    // The cheap refusals first: most words fail at the slot's first letter; the memo spares the
    // writing and the crossing checks of words already known to fail.
    if (word.m_bUsed || word.m_strText.size() > slot || !Fits(x, y, direction, word.m_strText) ||
        (m_bMemoUsed && IsRejected(word.m_strText)))
      continue;
    // Written before the check, because CrossingRun reads the grid and must find the new letter
    // there.
    Write(x, y, direction, word.m_strText);
    const int failing = FailingCrossing(x, y, direction, word.m_strText);
    if (failing >= 0) {
      const wchar_t letter = word.m_strText[static_cast<std::size_t>(failing)];
      // With the grid around it unchanged, a crossing run depends only on the position and its
      // letter, so any other word with that letter at that position fails in this attempt too.
      if (letter < kMemoLetters) {
        m_aMemo[static_cast<std::size_t>(failing)][static_cast<std::size_t>(letter)] = m_nAttempt;
        m_bMemoUsed = true;
      }
      Erase(x, y, direction, word.m_strText.size());
      continue;
    }
    word.m_bUsed = true;
    MarkPlaced(x, y, direction, word.m_strText.size());
    m_bChanged = true;
    if (m_Placement) m_Placement(x, y, word.m_strText, direction);
    return true;
  }
  return false;
}

bool CCrosswordLayout::IsRejected(const std::wstring& word) const {
  // The memo has a row per slot position; a word longer than the grid fits no slot anyway.
  const std::size_t positions = std::min<std::size_t>(word.size(), kMaxSize);
  for (std::size_t k = 0; k < positions; ++k) {
    const wchar_t letter = word[k];
    if (letter < kMemoLetters && m_aMemo[k][static_cast<std::size_t>(letter)] == m_nAttempt) return true;
  }
  return false;
}

bool CCrosswordLayout::Fits(int x, int y, int direction, const std::wstring& word) const {
  const std::size_t length = static_cast<std::size_t>(m_iSlotLength);
  if (word.size() > length) return false;
  // A letter already there must be the same and must not belong to a word running the same way:
  // a word laid over another would swallow it.
  const TFlags& owned = Owned(direction);
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (m_aSlot[k] == kFree) continue;
    const auto cx = static_cast<std::size_t>(x) + (direction == kAcross ? k : 0);
    const auto cy = static_cast<std::size_t>(y) + (direction == kAcross ? 0 : k);
    if (m_aSlot[k] != word[k] || owned[cx][cy]) return false;
  }
  // The cell after the word must be free or past the edge: a slot starting C**S refuses CAT, which
  // would otherwise read CATS.
  return word.size() == length || m_aSlot[word.size()] == kFree;
}

void CCrosswordLayout::Write(int x, int y, int direction, const std::wstring& word) {
  for (std::size_t k = 0; k < word.size(); ++k) {
    const int i = static_cast<int>(k);
    wchar_t& cell = direction == kAcross ? Cell(x + i, y) : Cell(x, y + i);
    // Only cells that were free in the slot are filled, so Erase can take back exactly these and
    // leave the letters of crossing words alone.
    if (m_aSlot[k] == kFree) cell = word[k];
  }
}

void CCrosswordLayout::Erase(int x, int y, int direction, std::size_t length) {
  for (std::size_t k = 0; k < length; ++k) {
    const int i = static_cast<int>(k);
    if (m_aSlot[k] == kFree) (direction == kAcross ? Cell(x + i, y) : Cell(x, y + i)) = kFree;
  }
}

int CCrosswordLayout::FailingCrossing(int x, int y, int direction, const std::wstring& word) {
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (m_aSlot[k] != kFree) continue;
    const int i = static_cast<int>(k);
    const std::wstring_view run = direction == kAcross ? CrossingRun(x + i, y, direction) : CrossingRun(x, y + i, direction);
    // An empty run signals a placed word in the way, a single letter has no neighbour crosswise
    // and passes, and two or more letters must spell an unused word.
    if (run.empty() || (run.size() >= 2 && !IsKnownWord(run))) return i;
  }
  return -1;
}

std::wstring_view CCrosswordLayout::CrossingRun(int x, int y, int direction) {
  // Across words cross down runs and the other way round.
  const int dx = direction == kAcross ? 0 : 1;
  const int dy = direction == kAcross ? 1 : 0;
  int sx = x;
  int sy = y;
  // The cell asked for may lie in the middle or at the end of the run, so this walks back to its
  // first letter.
  while (sx - dx >= 0 && sy - dy >= 0 && Cell(sx - dx, sy - dy) != kFree) {
    sx -= dx;
    sy -= dy;
  }
  // A word reported earlier must stay a whole run: no letter may lengthen it.
  const TFlags& owned = Owned(direction == kAcross ? kDown : kAcross);
  std::size_t length = 0;
  for (; sx < m_iSize && sy < m_iSize && Cell(sx, sy) != kFree; sx += dx, sy += dy) {
    if (owned[static_cast<std::size_t>(sx)][static_cast<std::size_t>(sy)]) return {};
    m_aRun[length++] = Cell(sx, sy);
  }
  // The view points into m_aRun and holds only until the next call. It has at least the letter
  // just written, which leaves the empty view free to mean refusal.
  return std::wstring_view(m_aRun.data(), length);
}

void CCrosswordLayout::MarkPlaced(int x, int y, int direction, std::size_t length) {
  // Letters shared with a crossing word are marked too, so a cell can be owned in both directions.
  TFlags& owned = Owned(direction);
  for (std::size_t k = 0; k < length; ++k) {
    const auto i = static_cast<std::size_t>(direction == kAcross ? x : y) + k;
    (direction == kAcross ? owned[i][static_cast<std::size_t>(y)] : owned[static_cast<std::size_t>(x)][i]) = true;
  }
}

bool CCrosswordLayout::IsKnownWord(std::wstring_view run) const {
  // A run stands only as a word still to be placed; the used flag keeps the sorted order intact.
  const auto less = [this](std::size_t a, std::wstring_view b) { return std::wstring_view(m_aWords[a].m_strText) < b; };
  // Equal texts lie side by side in m_aSorted, so the scan goes on past a used copy to an unused
  // duplicate.
  for (auto it = std::lower_bound(m_aSorted.begin(), m_aSorted.end(), run, less);
       it != m_aSorted.end() && m_aWords[*it].m_strText == run; ++it) {
    if (!m_aWords[*it].m_bUsed) return true;
  }
  return false;
}
