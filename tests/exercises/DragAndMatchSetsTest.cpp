// The drag-and-match pairs and sets from lists made here: pairs with a missing or foreign prompt
// skipped, sets wrapping round the pairs, the visited marks sized to each set, no pairs per set.
#include <gtest/gtest.h>

#include <memory>

#include "data/CDATACDragAndMatch.h"
#include "data/CDATACDragManager.h"
#include "data/CDATACDraggablePrompts.h"
#include "data/CDATACStaticPrompts.h"
#include "data/DataMap.h"
#include "data/OwningRecordList.h"
#include "exercises/DragAndMatchSets.h"
#include "platform/core/Random.h"

namespace {

// These tests build small course tables in memory and check how DragAndMatchPairs turns them into
// sets for a drag game. A Lists object owns the games, both kinds of prompt and the lines that
// join them, and a test passes pointers to all four into Load with an activity number and a number
// of pairs per set. ChooseSet then hands out one set after another from a start position kept in
// the pairs object, so each result depends on the calls before it. Every Lists is declared ahead
// of the pairs objects that read it and is therefore destroyed after them.
struct Lists {
  DataMap games;
  DataMap statics;
  DataMap draggables;
  OwningRecordList lines;

  // Loading activity 4 finds game 7 and its sound. Game 8 belongs to activity 5 and gives a prompt
  // a foreign owner.
  Lists() {
    auto game = std::make_unique<CDATACDragAndMatch>();
    game->m_iID = 7;
    game->m_iActivityID = 4;
    game->m_strSoundName = L"SND_INSTRUCTION";
    games.Add(7, std::move(game));
    auto other = std::make_unique<CDATACDragAndMatch>();
    other->m_iID = 8;
    other->m_iActivityID = 5;
    games.Add(8, std::move(other));
  }
  void Prompt(int id, int game) {
    auto s = std::make_unique<CDATACStaticPrompts>();
    s->m_iID = id;
    s->m_iDragAndMatchID = game;
    statics.Add(static_cast<DWORD>(id), std::move(s));
    auto d = std::make_unique<CDATACDraggablePrompts>();
    d->m_iID = id;
    d->m_iDragAndMatchID = game;
    draggables.Add(static_cast<DWORD>(id), std::move(d));
  }
  // The prompt numbers are not checked here, so a line can name an item such as 99 that was not
  // added.
  void Line(int id, int target, int item) {
    auto l = std::make_unique<CDATACDragManager>();
    l->m_iID = id;
    l->m_iStaticPromptID = target;
    l->m_iDraggablePromptID = item;
    lines.AddTail(std::move(l));
  }
};

TEST(DragAndMatchSets, PairsSkipMissingAndForeignPromptsAndSetsWrap) {
  Lists lists;
  for (int id = 1; id <= 5; ++id) lists.Prompt(id, 7);
  lists.Prompt(6, 8);      // another game's prompt
  lists.Line(1, 1, 1);
  lists.Line(2, 2, 2);
  lists.Line(3, 6, 6);     // foreign: skipped
  lists.Line(4, 3, 99);    // missing item: skipped
  lists.Line(5, 3, 3);
  lists.Line(6, 4, 4);
  lists.Line(7, 5, 5);
  DragAndMatchPairs pairs;
  pairs.Load(&lists.games, &lists.statics, &lists.draggables, &lists.lines, 4, 3);
  EXPECT_EQ(pairs.GetDragAndMatchID(), 7);
  EXPECT_EQ(pairs.GetInstructionSound(), L"SND_INSTRUCTION");
  ASSERT_EQ(pairs.Pairs().size(), 5u);
  // Sorting makes the comparison independent of the order in which a set holds its targets.
  auto ids = [](const DragSet& set) {
    std::vector<int> out;
    for (const auto& t : set.m_arrTargets) out.push_back(t.m_pPrompt->m_iID);
    std::sort(out.begin(), out.end());
    return out;
  };
  plat::srand(1);
  const DragSet first = pairs.ChooseSet(13);
  EXPECT_EQ(ids(first), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(first.m_iPairs, 3);
  EXPECT_EQ(first.m_arrVisited.size(), 3u);
  EXPECT_EQ(pairs.GetSetStart(), 3);
  const DragSet second = pairs.ChooseSet(13);
  EXPECT_EQ(ids(second), (std::vector<int>{1, 4, 5})) << "the pair after the last is the first";
  // From index 3, three pairs take indices 3, 4 and 0; the next start is (3 + 3) % 5 = 1.
  EXPECT_EQ(pairs.GetSetStart(), 1);
  // Type 17 keeps the targets in pair order.
  DragAndMatchPairs numbered;
  numbered.Load(&lists.games, &lists.statics, &lists.draggables, &lists.lines, 4, 5);
  const DragSet all = numbered.ChooseSet(17);
  ASSERT_EQ(all.m_arrTargets.size(), 5u);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(all.m_arrTargets[static_cast<std::size_t>(k)].m_pPrompt->m_iID, k + 1);
}

TEST(DragAndMatchSets, VisitedMarksFollowEachSetsTargets) {
  Lists lists;
  for (int id = 1; id <= 6; ++id) lists.Prompt(id, 7);
  // Two lines share target 1: the first set of three pairs has two targets, the next three.
  lists.Line(1, 1, 1);
  lists.Line(2, 1, 2);
  lists.Line(3, 2, 3);
  lists.Line(4, 3, 4);
  lists.Line(5, 4, 5);
  lists.Line(6, 5, 6);
  DragAndMatchPairs pairs;
  pairs.Load(&lists.games, &lists.statics, &lists.draggables, &lists.lines, 4, 3);
  // Pairs 1 to 3 have targets 1, 1 and 2, so two targets remain; pairs 4 to 6 have 3, 4 and 5.
  const DragSet first = pairs.ChooseSet(13);
  EXPECT_EQ(first.m_arrTargets.size(), 2u);
  EXPECT_EQ(first.m_arrVisited.size(), 2u);
  const DragSet second = pairs.ChooseSet(13);
  EXPECT_EQ(second.m_arrTargets.size(), 3u);
  EXPECT_EQ(second.m_arrVisited.size(), 3u) << "a larger set gets marks of its own size";
  // One target used by two pairs counts two uses.
  int uses = 0;
  for (const auto& t : first.m_arrTargets) uses = std::max(uses, t.m_iUses);
  EXPECT_EQ(uses, 2);
}

TEST(DragAndMatchSets, NoPairsPerSetOrNoPairsGiveEmptySets) {
  Lists lists;
  lists.Prompt(1, 7);
  lists.Line(1, 1, 1);
  DragAndMatchPairs pairs;
  // One valid pair is loaded, but 0 pairs per set must still come back as an empty set.
  pairs.Load(&lists.games, &lists.statics, &lists.draggables, &lists.lines, 4, 0);
  EXPECT_EQ(pairs.ChooseUsableSet(13).m_iPairs, 0);
  DragAndMatchPairs none;
  none.Load(&lists.games, &lists.statics, &lists.draggables, &lists.lines, 99, 3);
  EXPECT_TRUE(none.Pairs().empty());
  EXPECT_EQ(none.ChooseUsableSet(13).m_arrTargets.size(), 0u);
}

TEST(DragAndMatchSets, BlanksShowAsUnderscores) {
  EXPECT_EQ(BlankedText(L"I take the [bus] to work."), L"I take the ___ to work.");
  EXPECT_EQ(BlankedText(L"no blank"), L"no blank");
  // Without a closing bracket the text stays as it is.
  EXPECT_EQ(BlankedText(L"open [only"), L"open [only");
  EXPECT_EQ(BlankedText(L"[a] and [b]"), L"___ and [b]");
}

}  // namespace
