// The crossword screen as a learner reaches it: signed in at the home, then the frame's navigation
// to 641 as the games menu's crossword entry posts it. The puzzle is made again with a fixed seed
// where a test needs a known layout.
#include <map>
#include <set>

#include "data/CDATAGCrossword.h"
#include "data/DataManager.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "framework/controls/TButtonPush.h"
#include "platform/draw/GoldenImage.h"
#include "framework/controls/TOwnerDrawListBox.h"
#include "HomeFixture.h"
#include "screens/home/COptionButton.h"
#include "screens/home/crossword/CCanvasCrossword.h"
#include "screens/home/crossword/CCrosswordGrid.h"

namespace screens {
namespace {

class CrosswordScreenTest : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    ASSERT_NE(Home(), nullptr);
    Navigate(641);
    ASSERT_NE(Screen(), nullptr) << "the frame did not show the crossword";
    Command(CCanvasCrossword::kNewCommand);
  }
  CCanvasCrossword* Screen() const { return dynamic_cast<CCanvasCrossword*>(Current()); }
  CCrosswordGrid* Grid() const { return Screen()->GetGrid(); }
  // A button's command as its click posts it, with the seed fixed first.
  void Command(int id) const {
    Grid()->SetSeedSource([] { return 7u; });
    Screen()->PostMessage(WM_APP + 100, static_cast<WPARAM>(id), 0);
    Settle();
  }
  // The course's crossword records as (second text, third text).
  static std::vector<std::pair<std::wstring, std::wstring>> CoursePairs() {
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    OwningRecordList* list = GetInfoManager()->GetGlobalDataManager().GetObjectList(L"Crossword");
    for (const auto& record : list->Records())
      if (const auto* pair = dynamic_cast<const CDATAGCrossword*>(record.get()))
        pairs.emplace_back(pair->m_strText, pair->m_strText2);
    return pairs;
  }
  static std::vector<CCrosswordEntry*> Placed(const CCrosswordGrid& grid) {
    std::vector<CCrosswordEntry*> all = grid.GetAcrossList();
    all.insert(all.end(), grid.GetDownList().begin(), grid.GetDownList().end());
    return all;
  }
  // Runs the queue as the program's loop does: pre-translation first (the grid's keys).
  void Pump() const {
    plat::MSG msg;
    while (plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        plat::PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      if (!m_pApp->PreTranslateMessage(&msg)) {
        plat::TranslateMessage(&msg);
        plat::DispatchMessageW(&msg);
      }
    }
  }
  // Types an entry's answer from its first cell (the selection puts the caret there).
  void TypeAnswer(CCrosswordEntry* entry, const std::wstring& text) const {
    Grid()->SelectEntry(entry);
    Pump();
    for (wchar_t ch : text) plat::InjectChar(ch);
    Pump();
  }
  static std::wstring RowText(const TOwnerDrawListBox& list, int row) {
    ListBoxItem item;
    list.GetItemRecord(row, item);
    return item.m_strText;
  }
};

TEST_F(CrosswordScreenTest, AnswersFollowTheLanguageChoiceAndTheListsFollowTheGrid) {
  const auto pairs = CoursePairs();
  ASSERT_GT(pairs.size(), 30u);
  for (int native = 0; native < 2; ++native) {
    SCOPED_TRACE(native ? "native answers" : "foreign answers");
    if (native) Command(CCanvasCrossword::kNativeCommand);
    EXPECT_EQ(Screen()->IsForeignAnswer(), native == 0);
    // Which option is in force: checked and not clickable; the other the reverse.
    EXPECT_EQ(Screen()->GetForeignOption()->IsChecked() != 0, native == 0);
    EXPECT_EQ(Screen()->GetForeignOption()->IsClickable() != 0, native == 1);
    EXPECT_EQ(Screen()->GetNativeOption()->IsChecked() != 0, native == 1);
    EXPECT_EQ(Screen()->GetNativeOption()->IsClickable() != 0, native == 0);
    std::multimap<std::wstring, std::wstring> answers;  // answer (upper case) -> clue
    for (const auto& [second, third] : pairs) {
      std::wstring answer = native ? second : third;
      for (auto& ch : answer) ch = static_cast<wchar_t>(std::towupper(ch));
      answers.emplace(answer, native ? third : second);
    }
    const auto placed = Placed(*Grid());
    ASSERT_GT(placed.size(), 5u);
    for (const CCrosswordEntry* entry : placed) {
      std::wstring word = entry->m_strWord;
      for (auto& ch : word) ch = static_cast<wchar_t>(std::towupper(ch));
      bool found = false;
      for (auto [it, end] = answers.equal_range(word); it != end; ++it) found |= it->second == entry->m_strClue;
      EXPECT_TRUE(found) << "no course pair gives the answer " << plat::ToUtf8(entry->m_strWord) << " with its clue";
    }
    // Each list shows its direction's entries in number order, the row's data being the entry.
    for (int across = 0; across < 2; ++across) {
      const TOwnerDrawListBox& list = across ? *Screen()->GetAcrossList() : *Screen()->GetDownList();
      const auto& entries = across ? Grid()->GetAcrossList() : Grid()->GetDownList();
      ASSERT_EQ(list.GetCount(), static_cast<int>(entries.size()));
      for (int row = 0; row < list.GetCount(); ++row) {
        const CCrosswordEntry* entry = entries[static_cast<std::size_t>(row)];
        EXPECT_EQ(RowText(list, row), std::to_wstring(entry->m_iNumber) + L".  " + entry->m_strClue);
        EXPECT_EQ(list.GetItemData(row), reinterpret_cast<UINT_PTR>(entry));
        if (row > 0) {
          EXPECT_LT(entries[static_cast<std::size_t>(row) - 1]->m_iNumber, entry->m_iNumber);
        }
      }
    }
  }
}

TEST_F(CrosswordScreenTest, SelectionIsSharedBetweenTheListsAndTheGrid) {
  // A click on a cell of the first down word that no across word covers selects its clue row.
  const CCrosswordEntry* down = Grid()->GetDownList().front();
  int y = down->m_iY;
  for (const CCrosswordEntry* across : Grid()->GetAcrossList())
    if (across->Covers(down->m_iX, y)) ++y;
  ASSERT_LE(y, down->m_iEndY);
  Click(*Grid(), down->m_iX * 20 + 10, y * 20 + 10);
  EXPECT_EQ(Grid()->GetSelectedEntry(), down);
  EXPECT_EQ(Screen()->GetDownList()->GetCurSel(), 0);
  EXPECT_EQ(Screen()->GetAcrossList()->GetCurSel(), -1);
  // A clue row chosen in the across list selects its word in the grid and clears the down list.
  TOwnerDrawListBox* across = Screen()->GetAcrossList();
  const int last = across->GetCount() - 1;
  across->SetCurSel(last);
  Screen()->SendMessage(WM_COMMAND, MAKEWPARAM(CCanvasCrossword::kAcrossListId, plat::LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(across->m_hWnd));
  Settle();
  EXPECT_EQ(Grid()->GetSelectedEntry(), Grid()->GetAcrossList().back());
  const CCrosswordEntry* chosen = Grid()->GetAcrossList().back();
  EXPECT_EQ(Grid()->GetCaretCell().x, chosen->m_iX);
  EXPECT_EQ(Grid()->GetCaretCell().y, chosen->m_iY);
  EXPECT_EQ(Screen()->GetDownList()->GetCurSel(), -1);
}

TEST_F(CrosswordScreenTest, SizeSwitchKeepsTheCentreAndMakesANewPuzzle) {
  const RECT large = RectIn(*Grid(), *Screen());
  EXPECT_EQ(large.right - large.left, 15 * 20 + 1);
  Command(CCanvasCrossword::kSmallCommand);
  const RECT small = RectIn(*Grid(), *Screen());
  EXPECT_EQ(Grid()->GetSize(), 10);
  EXPECT_EQ(small.left, large.left + 50);
  EXPECT_EQ(small.top, large.top + 50);
  EXPECT_EQ(small.right - small.left, 10 * 20 + 1);
  EXPECT_TRUE(Screen()->GetSmallOption()->IsChecked());
  EXPECT_FALSE(Screen()->GetSmallOption()->IsClickable());
  EXPECT_TRUE(Screen()->GetLargeOption()->IsClickable());
  for (const CCrosswordEntry* entry : Placed(*Grid())) {
    EXPECT_LT(entry->m_iEndX, 10);
    EXPECT_LT(entry->m_iEndY, 10);
  }
  EXPECT_EQ(Screen()->GetAcrossList()->GetCount(), static_cast<int>(Grid()->GetAcrossList().size()));
  Command(CCanvasCrossword::kLargeCommand);
  const RECT back = RectIn(*Grid(), *Screen());
  EXPECT_EQ(back.left, large.left);
  EXPECT_EQ(back.top, large.top);
  EXPECT_EQ(Grid()->GetSize(), 15);
}

TEST_F(CrosswordScreenTest, SolveShowsTheAnswersAndGivesTheLettersBack) {
  CCrosswordEntry* entry = Grid()->GetAcrossList().front();
  TypeAnswer(entry, L"q");
  EXPECT_EQ(Grid()->GetEntryAt(entry->m_iX, entry->m_iY), L'q');
  Command(CCanvasCrossword::kSolveCommand);
  EXPECT_TRUE(Screen()->IsRevealed());
  EXPECT_FALSE(Screen()->GetCheckButton()->IsWindowVisible());
  EXPECT_FALSE(Screen()->GetHintButton()->IsWindowVisible());
  EXPECT_EQ(Screen()->GetSolveButton()->GetText(), GetAppString(L"CROSSWORD_UNSOLVE"));
  EXPECT_TRUE(Grid()->IsLocked());
  Command(CCanvasCrossword::kSolveCommand);
  EXPECT_FALSE(Screen()->IsRevealed());
  EXPECT_TRUE(Screen()->GetCheckButton()->IsWindowVisible());
  EXPECT_TRUE(Screen()->GetHintButton()->IsWindowVisible());
  EXPECT_EQ(Screen()->GetSolveButton()->GetText(), GetAppString(L"CROSSWORD_SOLVE"));
  EXPECT_EQ(Grid()->GetEntryAt(entry->m_iX, entry->m_iY), L'q');
  EXPECT_FALSE(Grid()->IsLocked());
}

TEST_F(CrosswordScreenTest, SolvedPuzzleLocksTheGridAndPraises) {
  m_boxes.Clear();
  for (CCrosswordEntry* entry : Placed(*Grid())) TypeAnswer(entry, entry->m_strWord);
  EXPECT_FALSE(Grid()->IsWindowEnabled());
  // One praise at most: a sound missing from the course is reported once by name.
  int praises = 0;
  for (const auto& box : m_boxes.Requests()) praises += box.text.find(L"SND_EX_PRAISE") != std::wstring::npos;
  EXPECT_LE(praises, 1);
  EXPECT_TRUE(Grid()->IsLocked());
  // New gives a playable grid again.
  Command(CCanvasCrossword::kNewCommand);
  EXPECT_TRUE(Grid()->IsWindowEnabled());
  EXPECT_FALSE(Grid()->IsLocked());
}

TEST_F(CrosswordScreenTest, CheckedWordShowsItsWrongLetterInRed) {
  // The first across answer typed with its last letter wrong, then Check.
  CCrosswordEntry* entry = Grid()->GetAcrossList().front();
  std::wstring typed = entry->m_strWord;
  typed.back() = typed.back() == L'Z' ? L'Y' : L'Z';
  TypeAnswer(entry, typed);
  Command(CCanvasCrossword::kCheckCommand);
  Pump();
  EXPECT_EQ(Grid()->GetEntryAt(entry->m_iEndX, entry->m_iEndY), typed.back());
  RECT client;
  Screen()->GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*Screen(), client), "crossword-screen-checked"));
}

TEST_F(CrosswordScreenTest, PraiseSoundForEachTick) {
  const std::pair<int, const wchar_t*> kCases[] = {
      {0, L"SND_EX_PRAISE4"}, {1, L"SND_EX_PRAISE3"}, {2, L"SND_EX_PRAISE2"}, {3, L"SND_EX_PRAISE1"}};
  for (const auto& [k, name] : kCases) EXPECT_STREQ(CCanvasCrossword::PraiseSound(k), name) << k;
}

TEST_F(CrosswordScreenTest, LeavingAndComingBackKeepsTheChoicesWithAFreshPuzzle) {
  Command(CCanvasCrossword::kNativeCommand);
  Command(CCanvasCrossword::kSmallCommand);
  Navigate(500);
  Navigate(641);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_FALSE(Screen()->IsForeignAnswer());
  EXPECT_EQ(Grid()->GetSize(), 10);
  EXPECT_FALSE(Placed(*Grid()).empty());
  EXPECT_EQ(Screen()->GetAcrossList()->GetCount(), static_cast<int>(Grid()->GetAcrossList().size()));
}

}  // namespace
}  // namespace screens
