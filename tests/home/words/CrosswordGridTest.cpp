// The crossword grid on the program's display path: numbering, clicks, typing under the caret,
// check, solve, and the pictures of a grid in play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ScreenFixture.h"
#include "platform/window/CaretApi.h"
#include "platform/window/MessageApi.h"
#include "screens/home/crossword/CCrosswordGrid.h"

namespace {

using screentest::ControlFixture;

// Drives a crossword grid control with injected clicks and keys and judges it by its stored
// letters and caret cell, the messages its parent received and the pixels on the canvas. Each test
// begins with Make, which creates the grid and lays out a puzzle from a fixed seed, so that words
// land on known cells. The input helpers end with Pump, because injected input waits in the queue
// until then; direct calls such as CheckEntries need a Pump of their own before pixels are read.
// Positions are given in cells, x to the right and y down, and the helpers turn them into canvas
// pixels.
constexpr int kLeft = 440;
constexpr int kTop = 95;
constexpr COLORREF kLetter = RGB(74, 8, 206);
constexpr COLORREF kWrong = RGB(255, 0, 0);

class CrosswordGrid : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here
    // before going on.
    if (HasFatalFailure()) return;
    // A still message clock holds the caret's blink phase.
    plat::SetMessageClock([] { return DWORD{5000}; });
  }
  void TearDown() override {
    // The grid was created on m_pParent, so it goes before the base fixture takes its own things
    // down.
    m_pGrid.reset();
    ControlFixture::TearDown();
  }

  void Make(const std::vector<std::wstring>& words, int size = 15) {
    m_pGrid = std::make_unique<CCrosswordGrid>();
    ASSERT_TRUE(m_pGrid->Create(m_pParent, POINT{kLeft, kTop}, 1072, size));
    // The fixed seed must be in place before NewPuzzle lays out the words. With a changing one,
    // the cells named in the tests and the golden pictures would differ from run to run.
    m_pGrid->SetSeedSource([] { return 1u; });
    for (const std::wstring& w : words) m_pGrid->AddWordPair(w, L"clue of " + w);
    m_pGrid->NewPuzzle();
    Pump();
    // Messages sent while the puzzle was set up are dropped, so a test's counts start from zero.
    m_pParent->m_received.clear();
  }
  // Runs the queue as the program's loop does: pre-translation first.
  void Pump() {
    // Each round drains the queue and then moves the fake timers on, so messages caused by a timer
    // are handled in the next round.
    for (int round = 0; round < 3; ++round) {
      plat::MSG msg;
      while (plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
          // PM_REMOVE took the quit message out of the queue, so it is posted again for whoever
          // reads the queue next.
          plat::PostQuitMessage(static_cast<int>(msg.wParam));
          return;
        }
        if (!m_pApp->PreTranslateMessage(&msg)) {
          plat::TranslateMessage(&msg);
          plat::DispatchMessageW(&msg);
        }
      }
      ctl::FakeTimers::Advance(2);
    }
  }
  void ClickCell(int x, int y) {
    // Aims at the middle of a 20-pixel cell: cell (2, 0) is clicked at x = 440 + 40 + 10 = 490 and
    // y = 95 + 10 = 105.
    InjectClick(kLeft + x * 20 + 10, kTop + y * 20 + 10);
    Pump();
  }
  void Type(const std::wstring& text) {
    for (wchar_t ch : text) plat::InjectChar(ch);
    Pump();
  }
  void Key(UINT vk) {
    plat::InjectKey(vk, true);
    plat::InjectKey(vk, false);
    Pump();
  }
  // Direction 1 searches the across list and any other value the down list. The result is null
  // when the word was not placed that way.
  CCrosswordEntry* Entry(const std::wstring& word, int direction) const {
    for (CCrosswordEntry* e : direction == 1 ? m_pGrid->GetAcrossList() : m_pGrid->GetDownList())
      if (e->m_strWord == word) return e;
    return nullptr;
  }
  // Whether some pixel inside a cell has the colour.
  bool CellShows(int x, int y, COLORREF colour) const {
    // Pixels 2 to 18 leave out the cell's rim, so lines between cells and the colours of
    // neighbours do not count.
    for (int py = 2; py < 19; ++py)
      for (int px = 2; px < 19; ++px)
        if (Pixel(kLeft + x * 20 + px, kTop + y * 20 + py) == colour) return true;
    return false;
  }
  CCrosswordEntry* LastSelected() const {
    CCrosswordEntry* last = nullptr;
    // The message carries the entry's pointer in wParam. Later messages overwrite earlier ones,
    // and null means that nothing was selected since m_received was last cleared.
    for (const auto& r : m_pParent->m_received)
      if (r.msg == CCrosswordGrid::kEntrySelected) last = reinterpret_cast<CCrosswordEntry*>(r.wParam);
    return last;
  }

  std::unique_ptr<CCrosswordGrid> m_pGrid;
};

// Two words: the shuffle puts the second added first, across from the corner; TEN then goes
// down from CAT's T.
TEST_P(CrosswordGrid, NumbersRunInReadingOrderAndTheListsFollowThem) {
  Make({L"TEN", L"CAT"});
  CCrosswordEntry* cat = Entry(L"CAT", 1);
  CCrosswordEntry* ten = Entry(L"TEN", 0);
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(ten, nullptr);
  // CAT fills (0, 0) to (2, 0) and TEN fills (2, 0) to (2, 2). CAT's start is read first, so TEN
  // gets 2 although it was added first.
  EXPECT_EQ(cat->m_iNumber, 1);
  EXPECT_EQ(ten->m_iNumber, 2);
  EXPECT_EQ(ten->m_iX, 2);
  EXPECT_EQ(ten->m_iEndY, 2);
  EXPECT_EQ(m_pGrid->GetSolutionAt(2, 1), L'E');
  EXPECT_EQ(m_pGrid->GetSolutionAt(0, 1), L'*');
}

TEST_P(CrosswordGrid, TwoWordsFromOneCellShareANumber) {
  Make({L"COW", L"CAT"});
  ASSERT_NE(Entry(L"CAT", 1), nullptr);
  ASSERT_NE(Entry(L"COW", 0), nullptr);
  EXPECT_EQ(Entry(L"CAT", 1)->m_iNumber, 1);
  EXPECT_EQ(Entry(L"COW", 0)->m_iNumber, 1);
  EXPECT_TRUE(CellShows(0, 0, RGB(128, 0, 0)));  // the clue number
}

TEST_P(CrosswordGrid, ClicksOnACrossingAlternateAndADownWordsFirstCellChoosesItFirst) {
  Make({L"TEN", L"CAT"});
  CCrosswordEntry* cat = Entry(L"CAT", 1);
  CCrosswordEntry* ten = Entry(L"TEN", 0);
  // (2, 0) is CAT's last cell and TEN's first. TEN wins the first click, and each further click on
  // the same cell switches to the other word.
  ClickCell(2, 0);
  EXPECT_EQ(LastSelected(), ten);
  ClickCell(2, 0);
  EXPECT_EQ(LastSelected(), cat);
  ClickCell(2, 0);
  EXPECT_EQ(LastSelected(), ten);
  EXPECT_EQ(m_pGrid->GetCaretCell().x, 2);
  ClickCell(0, 0);
  EXPECT_EQ(LastSelected(), cat);
  m_pParent->m_received.clear();
  ClickCell(0, 2);  // blocked
  EXPECT_EQ(m_pParent->Count(CCrosswordGrid::kEntrySelected), 0);
  EXPECT_EQ(m_pGrid->GetSelectedEntry(), cat);
}

TEST_P(CrosswordGrid, TypingStopsAtTheWordsEndAndBackspaceErasesThenStepsBack) {
  Make({L"TEN", L"CAT"});
  ClickCell(0, 0);
  Type(L"ca");
  EXPECT_EQ(m_pGrid->GetCaretCell().x, 2);
  // The t fills the last cell and the caret stays there, so the x replaces it instead of running
  // on past CAT.
  Type(L"tx");
  EXPECT_EQ(m_pGrid->GetCaretCell().x, 2);
  EXPECT_EQ(m_pGrid->GetEntryAt(2, 0), L'x');
  EXPECT_EQ(m_pGrid->GetEntryAt(0, 0), L'c');
  EXPECT_TRUE(CellShows(0, 0, kLetter));
  // One press empties the caret's cell and then steps back: from the x in cell 2 to cell 1, then
  // from the a to cell 0.
  Key(VK_BACK);
  EXPECT_EQ(m_pGrid->GetEntryAt(2, 0), 0);
  EXPECT_EQ(m_pGrid->GetCaretCell().x, 1);
  Key(VK_BACK);
  EXPECT_EQ(m_pGrid->GetEntryAt(1, 0), 0);
  EXPECT_EQ(m_pGrid->GetCaretCell().x, 0);
  // At the word's first cell there is nowhere to step back to. The first of these presses erases
  // the c, the second finds nothing to do.
  Key(VK_BACK);
  Key(VK_BACK);
  EXPECT_EQ(m_pGrid->GetEntryAt(0, 0), 0);
  EXPECT_EQ(m_pGrid->GetCaretCell().x, 0);
  EXPECT_FALSE(CellShows(0, 0, kLetter));
}

TEST_P(CrosswordGrid, EnterAndTabGoToTheParentAndStoreNothing) {
  Make({L"TEN", L"CAT"});
  ClickCell(0, 0);
  Key(VK_RETURN);
  Key(VK_TAB);
  // Escape arrives as a character too and must not be stored as a letter.
  Type(std::wstring(1, L'\x1b'));
  EXPECT_EQ(m_pParent->Count(CCrosswordGrid::kEnterPressed), 1);
  EXPECT_EQ(m_pParent->Count(CCrosswordGrid::kTabPressed), 1);
  EXPECT_EQ(m_pGrid->GetEntryAt(0, 0), 0);
  EXPECT_EQ(m_pGrid->GetCaretCell().x, 0);
}

TEST_P(CrosswordGrid, CheckPaintsWrongLettersRedAndChangesNothing) {
  Make({L"TEN", L"CAT"});
  ClickCell(0, 0);
  Type(L"CUT");
  m_pGrid->CheckEntries();
  Pump();
  EXPECT_TRUE(CellShows(1, 0, kWrong));
  EXPECT_FALSE(CellShows(0, 0, kWrong));
  EXPECT_TRUE(CellShows(0, 0, kLetter));
  EXPECT_EQ(m_pGrid->GetEntryAt(1, 0), L'U');
  // The red belongs to the one painting that the check asked for. An ordinary repaint shows the
  // wrong U in the normal letter colour again.
  m_pGrid->Invalidate();
  Pump();
  EXPECT_FALSE(CellShows(1, 0, kWrong));
  EXPECT_TRUE(CellShows(1, 0, kLetter));
}

TEST_P(CrosswordGrid, LowerCaseSolvesOnceAndLocksButAnEmptyCellDoesNot) {
  Make({L"TEN", L"CAT"});
  ClickCell(0, 0);
  Type(L"cat");
  ClickCell(2, 0);  // TEN
  ClickCell(2, 2);
  // Only (2, 1) is still empty now. Every letter typed so far is right, yet the puzzle must not
  // count as solved.
  Type(L"n");
  EXPECT_FALSE(m_pGrid->IsLocked());
  EXPECT_EQ(m_pParent->Count(CCrosswordGrid::kSolved), 0);
  ClickCell(2, 1);
  Type(L"e");
  EXPECT_TRUE(m_pGrid->IsLocked());
  EXPECT_EQ(m_pParent->Count(CCrosswordGrid::kSolved), 1);
  EXPECT_FALSE(plat::IsCaretDrawn());
  m_pParent->m_received.clear();
  // A locked grid neither selects nor stores: the click sends the parent no message and the old c
  // stays.
  ClickCell(0, 0);
  Type(L"x");
  EXPECT_EQ(m_pParent->m_received.size(), 0u);
  EXPECT_EQ(m_pGrid->GetEntryAt(0, 0), L'c');
}

// Both copies of a repeated answer are placed; each must own its cells for the puzzle to be solvable.
TEST_P(CrosswordGrid, ARepeatedAnswerIsSolvable) {
  Make({L"TEN", L"TEN"});
  ASSERT_EQ(m_pGrid->GetAcrossList().size(), 1u);
  ASSERT_EQ(m_pGrid->GetDownList().size(), 1u);
  EXPECT_NE(m_pGrid->GetAcrossList()[0], m_pGrid->GetDownList()[0]);
  // (1, 0) lies only in the across TEN and (0, 1) only in the down one, so each click can choose
  // just one word. The shared T at (0, 0) comes last and completes both.
  ClickCell(1, 0);
  Type(L"EN");
  ClickCell(0, 1);
  Type(L"EN");
  ClickCell(0, 0);
  Type(L"T");
  EXPECT_TRUE(m_pGrid->IsLocked());
  EXPECT_EQ(m_pParent->Count(CCrosswordGrid::kSolved), 1);
}

TEST_P(CrosswordGrid, HintTypesTheSolutionAndRevealLocks) {
  Make({L"TEN", L"CAT"});
  m_pGrid->SelectEntry(Entry(L"TEN", 0));
  // Selecting TEN puts the caret on its first cell, so the hint enters T at (2, 0) and moves on to
  // y = 1, as a typed letter would.
  m_pGrid->Hint();
  Pump();
  EXPECT_EQ(m_pGrid->GetEntryAt(2, 0), L'T');
  EXPECT_EQ(m_pGrid->GetCaretCell().y, 1);
  m_pGrid->Reveal();
  Pump();
  EXPECT_TRUE(m_pGrid->IsLocked());
  EXPECT_TRUE(CellShows(1, 0, kLetter));
  // Reveal only paints the solution. The player's own entries stay as they were, which lets
  // ShowEntries bring them back.
  EXPECT_EQ(m_pGrid->GetEntryAt(1, 0), 0);
  m_pGrid->Hint();
  EXPECT_EQ(m_pGrid->GetEntryAt(2, 1), 0);
  EXPECT_FALSE(plat::IsCaretDrawn());
  // Repaints of the revealed grid reveal it again; the caret comes back once the letters do.
  for (int i = 0; i < 2; ++i) {
    m_pGrid->Invalidate();
    Pump();
  }
  EXPECT_FALSE(plat::IsCaretDrawn());
  m_pGrid->ShowEntries();
  Pump();
  EXPECT_FALSE(m_pGrid->IsLocked());
  EXPECT_FALSE(CellShows(1, 0, kLetter));
  EXPECT_TRUE(plat::IsCaretDrawn());
}

TEST_P(CrosswordGrid, NoPlacedWordLeavesOnlyBlockedCellsAndNoSelection) {
  // Sixteen letters cannot fit on a side of ten, so the layout places nothing.
  Make({L"ABCDEFGHIJKLMNOP"}, 10);
  EXPECT_TRUE(m_pGrid->GetAcrossList().empty());
  EXPECT_EQ(Pixel(kLeft + 10, kTop + 10), RGB(0, 0, 0));
  ClickCell(0, 0);
  EXPECT_EQ(m_pParent->Count(CCrosswordGrid::kEntrySelected), 0);
  EXPECT_EQ(m_pGrid->GetSelectedEntry(), nullptr);
}

TEST_P(CrosswordGrid, ResizeDropsThePuzzleAndTakesTheNewSquare) {
  Make({L"TEN", L"CAT"});
  m_pGrid->Resize(kLeft + 50, kTop + 50, 10);
  Pump();
  // Ten cells of 20 pixels and one closing line make 201.
  EXPECT_EQ(InCanvas(*m_pGrid).right - InCanvas(*m_pGrid).left, 201);
  EXPECT_TRUE(m_pGrid->GetAcrossList().empty());
  // Zero means that there is no puzzle at all, unlike a blocked cell, which holds an asterisk.
  EXPECT_EQ(m_pGrid->GetSolutionAt(0, 0), 0);
}

const std::vector<std::wstring>& SampleWords() {
  static const std::vector<std::wstring> words = {L"MAISON", L"CHAT", L"CHIEN", L"PAIN", L"ECOLE", L"LIVRE",
                                                  L"TABLE", L"PORTE", L"ROUGE", L"SOLEIL", L"TRAIN", L"VILLE"};
  return words;
}

TEST_P(CrosswordGrid, PictureOfTheLargeGridAfterAWordAndACheck) {
  Make(SampleWords(), 15);
  ASSERT_FALSE(m_pGrid->GetAcrossList().empty());
  CCrosswordEntry* first = m_pGrid->GetAcrossList()[0];
  ClickCell(first->m_iX, first->m_iY);
  std::wstring typed = first->m_strWord;
  // No sample word contains a Z, so the second letter is wrong whichever word comes first in the
  // across list.
  typed[1] = L'Z';
  Type(typed);
  m_pGrid->CheckEntries();
  Pump();
  EXPECT_TRUE(CellShows(first->m_iX + 1, first->m_iY, kWrong));
  EXPECT_TRUE(MatchesGolden(*Grab(InCanvas(*m_pGrid)), "crossword-15-checked"));
}

TEST_P(CrosswordGrid, PictureOfTheSmallGrid) {
  Make(SampleWords(), 10);
  EXPECT_TRUE(MatchesGolden(*Grab(InCanvas(*m_pGrid)), "crossword-10"));
}

INSTANTIATE_TEST_SUITE_P(Display, CrosswordGrid, ::testing::Values(false), screentest::DisplayName);

}  // namespace
